// From the press on a level's tile to the level's first frame, against a bare SDL program's
// first frame. The game runs as a player starts it (`tavrino --headless`, a fresh copy of a data
// folder in which every level of the base pack is open): the splash, a tap on the intro, the
// main menu with the keys on the last level's tile, Enter to show where the keys are and Enter
// again to choose it. first_present_probe, preloaded, marks the present before that second
// Enter reaches the game and the present of the level's first frame; the bare program is
// marked at its one present. Both are started in turns, round by round; under callgrind (when
// valgrind is there) each runs once more for its instructions over the same stretch.
//
//     level_start_benchmark [--rounds N] [--window WxH]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "bench/InstructionCount.h"
#include "bench/ProbedRun.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/platform/ScratchFolder.h"
#include "progress/GameProcessManager.h"
#include "progress/PackInfo.h"
#include "progress/UserDataHandler.h"
#include "simulation/LevelInfo.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* BASE_PACK = "data/levels/brastelin.standard";
constexpr double GOAL_MILLISECONDS = 150;
/// The frames of the player's road: the intro is tapped once the splash has gone, the menu has
/// slid in by the first Enter, which shows the keys' focus on the last opened tile; the second
/// Enter chooses it when released. The release reaches the game before the update of its
/// frame, so the stretch starts at the present before it; the menu draws its loading screen
/// once, and the frame after that is the level's first.
constexpr int INTRO_TAP_FRAME = 90;
constexpr int FIRST_ENTER_FRAME = 200;
constexpr int CHOSEN_FRAME = 211;
constexpr int LEVEL_FIRST_FRAME = CHOSEN_FRAME + 1;

struct SpanRun {
    double milliseconds;
    long peakKilobytes;
};

/// Milliseconds over the span, from the spawn (no span) or from the span's first present to its
/// last, and the run's peak resident size; none when the run failed or did not present that far.
std::optional<SpanRun> timeOfSpan(const std::vector<std::string>& command, const fs::path& probe,
                                  const fs::path& scratch, const std::string& span) {
    const fs::path presentFile = scratch / "present";
    fs::remove(presentFile);
    const long long spawned = bench::monotonicNanoseconds();
    const std::optional<long> peak = bench::runProbed(command, probe, presentFile, span);
    if (!peak) return {};
    std::ifstream moments(presentFile);
    long long to = 0, from = spawned;
    if (!(moments >> to) || (!span.empty() && !(moments >> from)) || to < from) return {};
    return SpanRun{static_cast<double>(to - from) / 1e6, *peak};
}

/// The instructions over the same span (the probe zeroes callgrind's counts at its start and
/// dumps them at its end), or 0 without valgrind.
long long instructionsOfSpan(const std::vector<std::string>& command, const fs::path& probe, const fs::path& scratch,
                             const std::string& span) {
    const fs::path out = scratch / "callgrind.out";
    std::vector<std::string> traced = {"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.string()};
    // The probe switches the instrumentation on at the span's start.
    if (!span.empty()) traced.push_back("--instr-atstart=no");
    traced.insert(traced.end(), command.begin(), command.end());
    if (!fs::exists(traced[0]) || !bench::runProbed(traced, probe, scratch / "present", span)) return 0;
    return static_cast<long long>(bench::InstructionCount::totalOf(out.string() + ".1"));
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// A data folder in which every level of the base pack is open, written through the game's
/// own store; the id of the pack's last level.
engine::Result<int> openEveryLevel(const fs::path& assets, const fs::path& data) {
    engine::FileUtils::getInstance().setAssetRoot(assets.string());
    if (engine::Result<> opened = engine::KeyValueStore::setDataDirectory(data.string()); !opened) return engine::fail(opened.error());
    engine::RefPtr<Tavrino::PackInfo> pack = Tavrino::GameProcessManager::getInstance().loadPackSpec(BASE_PACK);
    if (!pack || pack->getLevels().empty()) return engine::fail(std::string("no levels in ") + BASE_PACK);
    int last = 0;
    for (auto& [id, level] : pack->getLevels()) {
        Tavrino::UserDataHandler::getInstance().openLevel(level, false);
        last = std::max(last, id);
    }
    Tavrino::UserDataHandler::getInstance().flush();
    engine::KeyValueStore::getInstance().close();
    engine::AutoreleasePool::getInstance().drain();
    return last;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    std::string window = "1920x1080";
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--window" && i + 1 < argc) {
            window = argv[++i];
        } else {
            std::fprintf(stderr, "usage: level_start_benchmark [--rounds N] [--window WxH]\n");
            return 2;
        }
    }
    const auto x = window.find('x');
    const int width = x == std::string::npos ? 0 : std::atoi(window.c_str());
    const int height = x == std::string::npos ? 0 : std::atoi(window.c_str() + x + 1);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "level_start_benchmark: --window takes WxH\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    const fs::path folder = fs::canonical("/proc/self/exe").parent_path();
    const fs::path probe = folder / "first_present_probe.so";
    engine::Result<engine::ScratchFolder> scratchFolder = engine::ScratchFolder::make("tavrino-level-start");
    if (!scratchFolder) {
        std::fprintf(stderr, "level_start_benchmark: %s\n", scratchFolder.error().c_str());
        return 1;
    }
    const fs::path& scratch = scratchFolder->path();
    const fs::path opened = scratch / "opened";
    const engine::Result<int> lastLevel = openEveryLevel(folder / "assets", opened);
    if (!lastLevel) {
        std::fprintf(stderr, "level_start_benchmark: %s\n", lastLevel.error().c_str());
        return 1;
    }
    const fs::path script = scratch / "choose-last-level.input";
    std::ofstream(script) << INTRO_TAP_FRAME << " down " << width / 2 << ' ' << height / 2 << '\n'
                          << INTRO_TAP_FRAME + 1 << " up " << width / 2 << ' ' << height / 2 << '\n'
                          << FIRST_ENTER_FRAME << " press ENTER\n"
                          << FIRST_ENTER_FRAME + 1 << " release ENTER\n"
                          << CHOSEN_FRAME - 1 << " press ENTER\n"
                          << CHOSEN_FRAME << " release ENTER\n";

    auto gameCommand = [&](int round) {
        const fs::path data = scratch / ("data-" + std::to_string(round));
        fs::copy(opened, data, fs::copy_options::recursive);
        return std::vector<std::string>{(folder / "tavrino").string(), "--headless", "--window", window,
                                        "--data-dir", data.string(), "--input", script.string(),
                                        "--frames", std::to_string(LEVEL_FIRST_FRAME)};
    };
    const std::string levelSpan = std::to_string(CHOSEN_FRAME - 1) + ":" + std::to_string(LEVEL_FIRST_FRAME);
    const std::vector<std::string> bare = {(folder / "first_frame_bare").string()};
    std::vector<double> game, baseline, gamePeak;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<SpanRun> g = timeOfSpan(gameCommand(round), probe, scratch, levelSpan);
        const std::optional<SpanRun> b = timeOfSpan(bare, probe, scratch, "");
        if (!g || !b) {
            std::fprintf(stderr, "level_start_benchmark: a run failed or presented too little (round %d)\n", round);
            return 1;
        }
        game.push_back(g->milliseconds);
        gamePeak.push_back(static_cast<double>(g->peakKilobytes) / 1024);
        baseline.push_back(b->milliseconds);
    }
    const double gameMedian = median(game), bareMedian = median(baseline);
    std::printf("rounds: %d, offscreen %s, level %d\n", rounds, window.c_str(), *lastLevel);
    std::printf("level %d from its tile to its first frame: %.1f ms (median)\n", *lastLevel, gameMedian);
    std::printf("bare SDL window's first frame:          %.1f ms (median)\n", bareMedian);
    std::printf("ratio level start / bare: %.2f\n", gameMedian / bareMedian);
    std::printf("peak RSS of the game's run: %.1f MB (median)\n", median(gamePeak));
    const long long gameInstructions = instructionsOfSpan(gameCommand(rounds), probe, scratch, levelSpan);
    const long long bareInstructions = instructionsOfSpan(bare, probe, scratch, "");
    if (gameInstructions > 0 && bareInstructions > 0) {
        std::printf("instructions: level start %lld, bare %lld, ratio %.2f\n", gameInstructions, bareInstructions,
                    static_cast<double>(gameInstructions) / static_cast<double>(bareInstructions));
    }
    std::printf("goal: level start <= %.0f ms (times): %s\n", GOAL_MILLISECONDS,
                gameMedian <= GOAL_MILLISECONDS ? "met" : "NOT met");
    return 0;
}
