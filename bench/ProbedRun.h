#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

/// The machine's steady clock, for the moments the first-present probe writes.
inline long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

/// Runs the command (no shell, output dropped) with first_present_probe preloaded, writing its
/// moment into `presentFile`, over the span of presents "FROM:TO" (empty: the first present);
/// the run's peak resident size in kilobytes, none when it did not run to a clean exit.
inline std::optional<long> runProbed(const std::vector<std::string>& command, const std::filesystem::path& probe,
                                     const std::filesystem::path& presentFile, const std::string& span = "") {
    std::vector<std::string> environment = {"LD_PRELOAD=" + probe.string(),
                                            "TAVRINO_FIRST_PRESENT_FILE=" + presentFile.string()};
    if (!span.empty()) environment.push_back("TAVRINO_PRESENT_SPAN=" + span);
    for (char** entry = environ; *entry; ++entry) {
        const std::string variable = *entry;
        if (variable.rfind("LD_PRELOAD=", 0) != 0 && variable.rfind("TAVRINO_FIRST_PRESENT_FILE=", 0) != 0 &&
            variable.rfind("TAVRINO_PRESENT_SPAN=", 0) != 0)
            environment.push_back(variable);
    }
    std::vector<char*> argv, envp;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    for (const std::string& variable : environment) envp.push_back(const_cast<char*>(variable.c_str()));
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (failed) return {};
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    return usage.ru_maxrss;
}

}  // namespace bench
