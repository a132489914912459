#include "tools/tavrino-sim/SimProgram.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Result.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/ScratchFolder.h"
#include "progress/JSONPackInfoParser.h"
#include "progress/PackInfo.h"
#include "simulation/Assists.h"
#include "simulation/ClearCheck.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelFormat.h"
#include "simulation/LevelHash.h"
#include "simulation/LevelInfo.h"
#include "simulation/Replay.h"
#include "simulation/RunCheck.h"
#include "simulation/RunFile.h"
#include "simulation/ShareFile.h"
#include "simulation/HeadlessRun.h"
#include "tools/tavrino-sim/SimCommandLine.h"

namespace Tavrino {

namespace {

namespace fs = std::filesystem;

using engine::fail;
using engine::Result;

constexpr int DONE = 0;
constexpr int BAD_INPUT = 1;
// Also the status when the data folder cannot be made or opened, because RunStore reports both as
// std::invalid_argument.
constexpr int BAD_ARGUMENTS = 2;

/// A fault in one of the files, as the simulator reports it: "FILE: fault".
engine::Failure failOn(const std::string& file, const std::string& fault) { return fail(file + ": " + fault); }

/// The file whole; one larger than its kind may be (`maxSize` bytes) is refused unread.
Result<std::string> readWhole(const std::string& path, std::uint64_t maxSize = engine::FileUtils::MAX_FILE_SIZE) {
    return engine::FileUtils::getInstance().readUserFile(path, maxSize);
}

/// The game's store in a folder of its own for the run: the given one, or a fresh scratch
/// folder that is removed afterwards, so a run never touches the player's progress.
class RunStore {
public:
    static Result<std::unique_ptr<RunStore>> open(const std::string& folder) {
        std::optional<engine::ScratchFolder> scratch;
        if (folder.empty()) {
            Result<engine::ScratchFolder> made = engine::ScratchFolder::make("tavrino-sim");
            if (!made) return fail("cannot make a temporary data folder");
            scratch.emplace(std::move(*made));
        }
        engine::Result<> opened = engine::KeyValueStore::setDataDirectory(scratch ? scratch->path().string() : folder);
        if (!opened.ok()) return fail(opened.error());
        return std::unique_ptr<RunStore>(new RunStore(std::move(scratch)));
    }
    // The store lets go of its file before the folder goes.
    ~RunStore() { engine::KeyValueStore::getInstance().close(); }
    RunStore(const RunStore&) = delete;
    RunStore& operator=(const RunStore&) = delete;

private:
    explicit RunStore(std::optional<engine::ScratchFolder> scratch) : scratch_(std::move(scratch)) {}
    std::optional<engine::ScratchFolder> scratch_;
};

struct LoadedLevel {
    std::string path;
    engine::RefPtr<LevelData> level;
    /// The catalogue the level's entry lives in; holds the entry for the run.
    engine::RefPtr<PackInfo> pack;
    // Used for a plain level file; a pack level takes its entry from pack instead.
    LevelInfo freshEntry;
};

Result<> loadLevel(LoadedLevel& loaded) {
    Result<std::string> text = readWhole(loaded.path, LevelFormat::MAX_FILE_SIZE);
    if (!text) return fail(text.error());
    Result<LevelData*> level = JSONLevelParser::fromData(*text);
    if (!level) return failOn(loaded.path, level.error());
    loaded.level = *level;
    return {};
}

Result<> loadFromPack(LoadedLevel& loaded, const std::string& folder, int id) {
    std::string specPath = (fs::path(folder) / JSONPackInfoParser::PACK_SPEC_FILE).string();
    Result<std::string> catalogue = readWhole(specPath);
    if (!catalogue) return fail(catalogue.error());
    const engine::Result<JSONPackInfoParser::Reading> reading = JSONPackInfoParser().fromData(catalogue->c_str());
    loaded.pack = reading ? reading->pack : PackInfo::create();
    LevelInfo* entry = loaded.pack->getLevel(id);
    if (!entry) return failOn(specPath, fmt::format("no level with id {}", id));
    std::string fileName = entry->getFileName().empty() ? entry->getLevelName() : entry->getFileName();
    loaded.path = (fs::path(folder) / (fileName + ".json")).string();
    if (Result<> level = loadLevel(loaded); !level) return level;
    loaded.level->setLevelInfo(entry);
    return {};
}

Result<Replay> loadReplay(const std::string& path, const LoadedLevel& loaded) {
    Result<std::string> text = readWhole(path, Replay::MAX_BYTES);
    if (!text) return fail(text.error());
    Result<Replay> replay = Replay::fromText(*text);
    if (!replay) return failOn(path, replay.error());
    if (Result<> usable = ClearCheck::matches(*replay, *loaded.level, loaded.path); !usable) {
        return failOn(path, usable.error());
    }
    // The speed changes only how fast a game runs on screen; an assist changes its rules, so one
    // the game does not have would play a different game.
    if (Result<Assists> assists = Assists::fromNames(replay->getAssists()); !assists) {
        return failOn(path, "played with an assist the game does not have: " + assists.error());
    }
    return replay;
}

/// The result line; the speed and the assists are the replay's (100 and none without one).
std::string resultLine(const LoadedLevel& loaded, const HeadlessRun::Result& result, const Replay* replay) {
    const GameProcessor::State& state = result.state;
    std::string assists;
    if (replay) {
        for (const std::string& name : replay->getAssists()) assists += (assists.empty() ? "\"" : ",\"") + name + "\"";
    }
    return fmt::format(
        "{{\"level\":\"{}\",\"finished\":{},\"passed\":{},\"score\":{},\"stars\":{},\"lives\":{},\"rings\":{},"
        "\"checkpoints\":{},\"reward\":{},\"steps\":{},\"x\":{:.9g},\"y\":{:.9g},\"speed\":{},\"assists\":[{}],"
        "\"hash\":\"{}\"}}",
        LevelHash::toHex(loaded.level->getContentHash()), result.finished, state.passed, state.score, state.stars, state.lives, state.rings,
        state.checkpoints, result.reward, result.steps, result.ballPosition.x, result.ballPosition.y,
        replay ? replay->getSpeedPercent() : Replay::NORMAL_SPEED, assists, LevelHash::toHex(result.stateHash));
}

/// The pack's level with that id, or the level file, as the command line names them.
Result<> loadNamedLevel(LoadedLevel& loaded, const SimCommandLine& line, int packLevelId) {
    if (line.levelFile.empty()) return loadFromPack(loaded, line.packFolder, packLevelId);
    loaded.path = line.levelFile;
    if (Result<> level = loadLevel(loaded); !level) return level;
    loaded.level->setLevelInfo(&loaded.freshEntry);
    return {};
}

/// Checks the run file on the level it names, or on the level file; the line saying it holds.
Result<std::string> check(const SimCommandLine& line) {
    Result<std::string> text = readWhole(line.checkFile, RunFile::MAX_BYTES);
    if (!text) return fail(text.error());
    Result<RunFile> run = RunFile::fromText(*text);
    if (!run) return failOn(line.checkFile, run.error());
    if (line.levelId && *line.levelId != run->getLevelId()) {
        return failOn(line.checkFile, fmt::format("a run of level {}, not of level {}", run->getLevelId(), *line.levelId));
    }
    LoadedLevel loaded;
    if (Result<> level = loadNamedLevel(loaded, line, run->getLevelId()); !level) return fail(level.error());
    if (loaded.pack && loaded.pack->getInternalName() != run->getPack()) {
        return failOn(line.checkFile, fmt::format("a run of the pack {}, not of {} ({})", run->getPack(),
                                                  loaded.pack->getInternalName(), line.packFolder));
    }
    if (Result<> held = RunCheck::check(*loaded.level, run->getReplay(), run->getClaimedSteps()); !held) {
        return failOn(line.checkFile, held.error());
    }
    return fmt::format("{}: holds: level {} of {} won in {} steps, as it claims", line.checkFile, run->getLevelId(),
                       run->getPack(), run->getClaimedSteps());
}

/// The share file's proof played on its level: the result line of a win, or why it is refused.
Result<std::string> confirmShare(const std::string& path) {
    Result<std::string> text = readWhole(path, ShareFile::MAX_BYTES);
    if (!text) return fail(text.error());
    Result<ShareFile> share = ShareFile::fromText(*text);
    if (!share) return failOn(path, share.error());
    LoadedLevel loaded;
    loaded.path = path;
    Result<LevelData*> level = JSONLevelParser::fromData(share->level);
    if (!level) return failOn(path, "the level cannot be played: " + level.error());
    loaded.level = *level;
    loaded.level->setLevelInfo(&loaded.freshEntry);
    Result<HeadlessRun::Result> beaten = ClearCheck::confirm(*loaded.level, share->proof, share->name);
    if (!beaten) return failOn(path, beaten.error());
    return resultLine(loaded, *beaten, nullptr);
}

/// Plays the level the command line names and gives the result line, or the fault of a file.
Result<std::string> play(const SimCommandLine& line, std::ostream& trace) {
    if (!line.checkFile.empty()) return check(line);
    if (!line.shareFile.empty()) return confirmShare(line.shareFile);
    LoadedLevel loaded;
    if (Result<> level = loadNamedLevel(loaded, line, line.levelId.value_or(0)); !level) return fail(level.error());
    std::optional<Replay> replay;
    if (!line.replayFile.empty()) {
        Result<Replay> read = loadReplay(line.replayFile, loaded);
        if (!read) return fail(read.error());
        replay = std::move(*read);
    }

    HeadlessRun::Options options;
    options.maxSteps = line.maxSteps;
    options.trace = line.trace ? &trace : nullptr;
    HeadlessRun::Result result = HeadlessRun::play(*loaded.level, replay ? &*replay : nullptr, options);
    return resultLine(loaded, result, replay ? &*replay : nullptr);
}

/// The run in a store of its own; gives the exit status.
int playInRunStore(const SimCommandLine& line, std::ostream& out, std::ostream& err) {
    Result<std::unique_ptr<RunStore>> store = RunStore::open(line.dataDirectory);
    if (!store) {
        err << "tavrino-sim: " << store.error() << '\n';
        return BAD_ARGUMENTS;
    }
    Result<std::string> result = play(line, err);
    if (!result) {
        err << result.error() << '\n';
        return BAD_INPUT;
    }
    out << *result << '\n';
    return DONE;
}

}  // namespace

int runSimulator(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    Result<SimCommandLine> line = SimCommandLine::parse(arguments);
    if (!line) {
        err << "tavrino-sim: " << line.error() << " (see --help)\n";
        return BAD_ARGUMENTS;
    }
    if (line->showHelp) {
        out << SimCommandLine::HELP;
        return DONE;
    }
    const int status = playInRunStore(*line, out, err);
    engine::AutoreleasePool::getInstance().drain();
    return status;
}

}  // namespace Tavrino
