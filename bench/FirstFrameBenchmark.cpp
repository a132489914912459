// From process start to the first presented frame: the game's splash (`tavrino --headless
// --frames 1`, a fresh data folder each run) against a bare SDL program that opens a window
// and a renderer and presents one frame. Both are started as new processes, one after the
// other, for every round, and timed from the spawn to their exit; it prints the median of
// each, their ratio (goal: at most 3) and, when valgrind is there, the instructions each
// process runs (callgrind's total, the steadier figure on a noisy machine).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

/// Runs the command (no shell) with its output dropped; seconds until it exited, or a
/// negative number when it failed.
double timeRun(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

/// The instructions the command runs under callgrind, or 0 without valgrind.
long long instructions(const std::vector<std::string>& command, const fs::path& scratch) {
    const fs::path out = scratch / "callgrind.out";
    std::vector<std::string> traced = {"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=" + out.string()};
    traced.insert(traced.end(), command.begin(), command.end());
    if (!fs::exists(traced[0]) || timeRun(traced) < 0) return 0;
    std::ifstream file(out);
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("summary:", 0) == 0) return std::stoll(line.substr(8));
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 15;
    if (argc > 2 && std::string(argv[1]) == "--rounds") rounds = std::max(1, std::atoi(argv[2]));
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    const fs::path folder = fs::canonical("/proc/self/exe").parent_path();
    char pattern[] = "/tmp/tavrino-first-frame-XXXXXX";
    if (!mkdtemp(pattern)) return 1;
    const fs::path scratch = pattern;

    auto gameCommand = [&](int round) {
        return std::vector<std::string>{(folder / "tavrino").string(), "--headless", "--frames", "1", "--data-dir",
                                        (scratch / ("data-" + std::to_string(round))).string()};
    };
    const std::vector<std::string> bare = {(folder / "first_frame_bare").string()};
    std::vector<double> game, baseline;
    for (int round = 0; round < rounds; ++round) {
        const double g = timeRun(gameCommand(round));
        const double b = timeRun(bare);
        if (g < 0 || b < 0) {
            std::fprintf(stderr, "first_frame_benchmark: a run failed (round %d)\n", round);
            fs::remove_all(scratch);
            return 1;
        }
        game.push_back(g);
        baseline.push_back(b);
    }
    const double gameMedian = median(game), bareMedian = median(baseline);
    std::printf("rounds: %d\n", rounds);
    std::printf("game to its splash's first frame: %.1f ms (median)\n", gameMedian * 1000);
    std::printf("bare SDL window's first frame:    %.1f ms (median)\n", bareMedian * 1000);
    std::printf("ratio game / bare: %.2f (goal <= 3)\n", gameMedian / bareMedian);
    const long long gameInstructions = instructions(gameCommand(rounds), scratch);
    const long long bareInstructions = instructions(bare, scratch);
    if (gameInstructions > 0 && bareInstructions > 0) {
        std::printf("instructions: game %lld, bare %lld, ratio %.2f\n", gameInstructions, bareInstructions,
                    static_cast<double>(gameInstructions) / static_cast<double>(bareInstructions));
    }
    fs::remove_all(scratch);
    return 0;
}
