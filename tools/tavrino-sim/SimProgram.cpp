#include "tools/tavrino-sim/SimProgram.h"

#include <fmt/format.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "progress/JSONPackInfoParser.h"
#include "progress/PackInfo.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelHash.h"
#include "simulation/LevelInfo.h"
#include "simulation/Replay.h"
#include "simulation/UnknownLevelObjectError.h"
#include "tools/tavrino-sim/HeadlessRun.h"
#include "tools/tavrino-sim/SimCommandLine.h"

namespace Tavrino {

namespace {

namespace fs = std::filesystem;

constexpr int DONE = 0;
constexpr int BAD_INPUT = 1;
constexpr int BAD_ARGUMENTS = 2;

/// A fault in one of the files, reported as "FILE: fault".
struct FileFault {
    std::string message;
};

[[noreturn]] void failOn(const std::string& file, const std::string& fault) { throw FileFault{file + ": " + fault}; }

std::string readWhole(const std::string& path) {
    engine::Result<std::string> text = engine::FileUtils::getInstance().readUserFile(path);
    if (!text) throw FileFault{text.error()};
    return std::move(*text);
}

/// The game's store in a folder of its own for the run: the given one, or a fresh temporary
/// one that is removed afterwards, so a run never touches the player's progress.
class RunStore {
public:
    explicit RunStore(const std::string& folder) {
        std::string chosen = folder;
        if (chosen.empty()) {
            std::string pattern = (fs::temp_directory_path() / "tavrino-sim-XXXXXX").string();
            if (!mkdtemp(pattern.data())) throw std::invalid_argument("cannot make a temporary data folder");
            temporary = pattern;
            chosen = pattern;
        }
        engine::KeyValueStore::Result opened = engine::KeyValueStore::setDataDirectory(chosen);
        if (!opened.ok()) {
            removeTemporary();
            throw std::invalid_argument(opened.error);
        }
    }
    ~RunStore() {
        engine::KeyValueStore::getInstance().close();
        removeTemporary();
    }
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

private:
    void removeTemporary() {
        std::error_code ignored;
        if (!temporary.empty()) fs::remove_all(temporary, ignored);
    }
    std::string temporary;
};

struct LoadedLevel {
    std::string path;
    std::uint64_t hash = 0;
    engine::RefPtr<LevelData> level;
    /// The catalogue the level's entry lives in; holds the entry for the run.
    engine::RefPtr<PackInfo> pack;
    LevelInfo freshEntry;
};

void loadLevel(LoadedLevel& loaded) {
    std::string text = readWhole(loaded.path);
    try {
        loaded.level = JSONLevelParser::fromData(text);
        loaded.hash = LevelHash::ofText(text);
    } catch (const UnknownLevelObjectError& fault) {
        failOn(loaded.path, fault.describe());
    } catch (const std::exception& fault) {
        failOn(loaded.path, fault.what());
    }
}

void loadFromPack(LoadedLevel& loaded, const std::string& folder, int id) {
    std::string specPath = (fs::path(folder) / JSONPackInfoParser::PACK_SPEC_FILE).string();
    std::string catalogue = readWhole(specPath);
    const engine::Result<JSONPackInfoParser::Reading> reading = JSONPackInfoParser().fromData(catalogue.c_str());
    loaded.pack = reading ? reading->pack : PackInfo::create();
    LevelInfo* entry = loaded.pack->getLevel(id);
    if (!entry) failOn(specPath, fmt::format("no level with id {}", id));
    std::string fileName = entry->getFileName().empty() ? entry->getLevelName() : entry->getFileName();
    loaded.path = (fs::path(folder) / (fileName + ".json")).string();
    loadLevel(loaded);
    loaded.level->setLevelInfo(entry);
}

Replay loadReplay(const std::string& path, const LoadedLevel& loaded) {
    std::string text = readWhole(path);
    Replay replay;
    try {
        replay = Replay::fromText(text);
    } catch (const std::exception& fault) {
        failOn(path, fault.what());
    }
    if (replay.getLevelHash() != loaded.hash) {
        failOn(path, fmt::format("recorded for the level {}, not for {} ({})", LevelHash::toHex(replay.getLevelHash()),
                                 loaded.path, LevelHash::toHex(loaded.hash)));
    }
    return replay;
}

std::string resultLine(const LoadedLevel& loaded, const HeadlessRun::Result& result) {
    const GameProcessor::State& state = result.state;
    return fmt::format(
        "{{\"level\":\"{}\",\"finished\":{},\"passed\":{},\"score\":{},\"stars\":{},\"lives\":{},\"rings\":{},"
        "\"checkpoints\":{},\"reward\":{},\"steps\":{},\"x\":{:.9g},\"y\":{:.9g},\"hash\":\"{}\"}}",
        LevelHash::toHex(loaded.hash), result.finished, state.passed, state.score, state.stars, state.lives, state.rings,
        state.checkpoints, result.reward, result.steps, result.ballPosition.x, result.ballPosition.y,
        LevelHash::toHex(result.stateHash));
}

int play(const SimCommandLine& line, std::ostream& out, std::ostream& err) {
    RunStore store(line.dataDirectory);
    LoadedLevel loaded;
    if (line.levelFile.empty()) {
        loadFromPack(loaded, line.packFolder, *line.levelId);
    } else {
        loaded.path = line.levelFile;
        loadLevel(loaded);
        loaded.level->setLevelInfo(&loaded.freshEntry);
    }
    std::optional<Replay> replay;
    if (!line.replayFile.empty()) replay = loadReplay(line.replayFile, loaded);

    HeadlessRun::Options options;
    options.maxSteps = line.maxSteps;
    options.trace = line.trace ? &err : nullptr;
    HeadlessRun::Result result = HeadlessRun::play(*loaded.level, replay ? &*replay : nullptr, options);
    out << resultLine(loaded, result) << '\n';
    return DONE;
}

}  // namespace

int runSimulator(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    SimCommandLine line;
    try {
        line = SimCommandLine::parse(arguments);
    } catch (const std::invalid_argument& fault) {
        err << "tavrino-sim: " << fault.what() << " (see --help)\n";
        return BAD_ARGUMENTS;
    }
    if (line.showHelp) {
        out << SimCommandLine::HELP;
        return DONE;
    }
    int status = DONE;
    try {
        status = play(line, out, err);
    } catch (const FileFault& fault) {
        err << fault.message << '\n';
        status = BAD_INPUT;
    } catch (const std::invalid_argument& fault) {
        err << "tavrino-sim: " << fault.what() << '\n';
        status = BAD_ARGUMENTS;
    }
    engine::AutoreleasePool::getInstance().drain();
    return status;
}

}  // namespace Tavrino
