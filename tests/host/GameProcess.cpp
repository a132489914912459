#include "GameProcess.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace Tavrino::testing {

int runGame(const std::string& arguments, const std::string& environment) {
    std::string command = environment + " '" + TAVRINO_EXECUTABLE + "' " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

GameOutput runGameForOutput(const std::string& arguments, const std::string& environment) {
    return runCommand(environment + " '" + TAVRINO_EXECUTABLE + "' " + arguments);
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
