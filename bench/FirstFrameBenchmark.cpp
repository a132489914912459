// From process start to the first presented frame: the game's splash (`tavrino --frames 1`, a
// fresh data folder each run) against a bare SDL program that opens a window and a renderer
// and presents one frame. Both are started as new processes, in turns, round by round, with
// first_present_probe preloaded, which notes the moment of each one's first SDL_RenderPresent;
// it prints the median of each, their ratio and, when valgrind is there, the instructions each
// process ran until that moment (callgrind's count, the steadier figure on a noisy machine).
//
//     first_frame_benchmark [--rounds N] [--windowed]
//
// Offscreen by default (SDL's offscreen driver, the software renderer: what tests and CI see);
// --windowed opens real windows on the X display in DISPLAY (xvfb-run gives one), each
// program with the renderer it chooses there.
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
#include "engine/platform/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

/// Milliseconds from the spawn to the command's first presented frame; none when it failed or
/// presented nothing.
std::optional<double> timeToFirstPresent(const std::vector<std::string>& command, const fs::path& probe,
                                         const fs::path& scratch) {
    const fs::path presentFile = scratch / "present";
    fs::remove(presentFile);
    const long long start = bench::monotonicNanoseconds();
    if (!bench::runProbed(command, probe, presentFile)) return {};
    long long presented = 0;
    if (!(std::ifstream(presentFile) >> presented) || presented < start) return {};
    return static_cast<double>(presented - start) / 1e6;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// The instructions a forked child ran of its own. Callgrind's counts go with the fork, so the
/// child's total also holds what its parent ran before; the child's own work is the inclusive
/// count of the function that forked it (the game's RendererChoice, whose fork returns at once
/// in the parent), or the whole total, too high, when that function is not found.
long long forkedChildsOwn(const fs::path& dump) {
    const long long whole = static_cast<long long>(bench::InstructionCount::totalOf(dump.string()));
    const std::string command = "callgrind_annotate --inclusive=yes --threshold=100 '" + dump.string() + "' 2>/dev/null";
    std::FILE* listing = popen(command.c_str(), "r");
    if (!listing) return whole;
    long long own = 0;
    char line[4096];
    while (std::fgets(line, sizeof line, listing)) {
        const std::string text = line;
        if (own == 0 && text.find(":engine::RendererChoice::RendererChoice(") != std::string::npos) {
            std::string digits;
            for (char c : text.substr(0, text.find('('))) {
                if (c >= '0' && c <= '9') digits += c;
            }
            if (!digits.empty()) own = std::stoll(digits);
        }
    }
    pclose(listing);
    return own > 0 ? own : whole;
}

/// The instructions the command runs until its first present (the probe's dump under
/// callgrind), or 0 without valgrind. A child process it waited for before that (the game's
/// question to the display about its OpenGL) counts whole.
long long instructionsToFirstPresent(const std::vector<std::string>& command, const fs::path& probe,
                                     const fs::path& scratch) {
    const fs::path dumps = scratch / "callgrind";
    fs::remove_all(dumps);
    fs::create_directories(dumps);
    // Each process of the run dumps into files of its own: callgrind.PID, and callgrind.PID.1 at
    // the first present.
    std::vector<std::string> traced = {"/usr/bin/valgrind", "--tool=callgrind",
                                       "--callgrind-out-file=" + (dumps / "callgrind.%p").string()};
    traced.insert(traced.end(), command.begin(), command.end());
    if (!fs::exists(traced[0]) || !bench::runProbed(traced, probe, scratch / "present")) return 0;
    std::vector<std::string> presented, ended;
    for (const fs::directory_entry& entry : fs::directory_iterator(dumps)) {
        const std::string name = entry.path().filename().string();
        (name.size() > 2 && name.compare(name.size() - 2, 2, ".1") == 0 ? presented : ended).push_back(name);
    }
    long long total = 0;
    for (const std::string& name : presented) total += static_cast<long long>(bench::InstructionCount::totalOf((dumps / name).string()));
    for (const std::string& name : ended) {
        // A process that presented ran on after its dump; what came after is not counted.
        if (std::find(presented.begin(), presented.end(), name + ".1") == presented.end()) {
            total += forkedChildsOwn(dumps / name);
        }
    }
    return presented.empty() ? 0 : total;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    bool windowed = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--rounds" && i + 1 < argc) {
            rounds = std::max(1, std::atoi(argv[++i]));
        } else if (option == "--windowed") {
            windowed = true;
        } else {
            std::fprintf(stderr, "usage: first_frame_benchmark [--rounds N] [--windowed]\n");
            return 2;
        }
    }
    if (windowed && !std::getenv("DISPLAY")) {
        std::fprintf(stderr, "first_frame_benchmark: --windowed needs an X display (run it under xvfb-run)\n");
        return 2;
    }
    setenv("SDL_VIDEODRIVER", windowed ? "x11" : "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (windowed) {
        unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    } else {
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    }
    const fs::path folder = fs::canonical("/proc/self/exe").parent_path();
    const fs::path probe = folder / "first_present_probe.so";
    engine::Result<engine::ScratchFolder> scratchFolder = engine::ScratchFolder::make("tavrino-first-frame");
    if (!scratchFolder) {
        std::fprintf(stderr, "first_frame_benchmark: %s\n", scratchFolder.error().c_str());
        return 1;
    }
    const fs::path& scratch = scratchFolder->path();

    auto gameCommand = [&](int round) {
        std::vector<std::string> command = {(folder / "tavrino").string(), "--frames", "1", "--window", "960x540",
                                            "--data-dir", (scratch / ("data-" + std::to_string(round))).string()};
        if (!windowed) command.insert(command.begin() + 1, "--headless");
        return command;
    };
    const std::vector<std::string> bare = {(folder / "first_frame_bare").string()};
    std::vector<double> game, baseline;
    for (int round = 0; round < rounds; ++round) {
        const std::optional<double> g = timeToFirstPresent(gameCommand(round), probe, scratch);
        const std::optional<double> b = timeToFirstPresent(bare, probe, scratch);
        if (!g || !b) {
            std::fprintf(stderr, "first_frame_benchmark: a run failed or presented nothing (round %d)\n", round);
            return 1;
        }
        game.push_back(*g);
        baseline.push_back(*b);
    }
    const double gameMedian = median(game), bareMedian = median(baseline);
    std::printf("rounds: %d, %s\n", rounds, windowed ? "windowed" : "offscreen");
    std::printf("game to its splash's first frame: %.1f ms (median)\n", gameMedian);
    std::printf("bare SDL window's first frame:    %.1f ms (median)\n", bareMedian);
    // Offscreen the bare program's frame costs next to nothing, so the game's own start weighs
    // more there than in a real window, where opening the window takes most of the time.
    std::printf("ratio game / bare: %.2f (goal <= %s)\n", gameMedian / bareMedian, windowed ? "1.5" : "3");
    const long long gameInstructions = instructionsToFirstPresent(gameCommand(rounds), probe, scratch);
    const long long bareInstructions = instructionsToFirstPresent(bare, probe, scratch);
    if (gameInstructions > 0 && bareInstructions > 0) {
        std::printf("instructions: game %lld, bare %lld, ratio %.2f\n", gameInstructions, bareInstructions,
                    static_cast<double>(gameInstructions) / static_cast<double>(bareInstructions));
    }
    return 0;
}
