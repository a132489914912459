#include "GameProcess.h"

#include <sys/wait.h>

#include <cstdio>

#include "tests/host/ScratchFolder.h"

namespace Tavrino::testing {

namespace {

/// The words that start a game's command line with `home` as its default data folder: only one
/// game may write a data folder, so games that tests start side by side on one folder would wait
/// for each other.
std::string withDataHome(const ScratchFolder& home) {
    return home.path().empty() ? "" : "XDG_DATA_HOME='" + home.path().string() + "' ";
}

}  // namespace

int runGame(const std::string& arguments, const std::string& environment) {
    return runGameForOutput(arguments, environment).exitCode;
}

GameOutput runGameForOutput(const std::string& arguments, const std::string& environment) {
    const ScratchFolder home;
    return runCommand(withDataHome(home) + environment + " '" + TAVRINO_EXECUTABLE + "' " + arguments);
}

GameOutput runCommand(const std::string& command) {
    GameOutput output;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, count);
    int status = ::pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

}  // namespace Tavrino::testing
