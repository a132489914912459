/*
 * Runs the game through the shell with its output discarded and unpacks the wait status into an
 * exit code, giving -1 when the shell itself did not exit normally.
 */
#include "GameProcess.h"

#include <sys/wait.h>

#include <cstdlib>

namespace Tavrino::testing {

int runGame(const std::string& arguments, const std::string& environment) {
    std::string command = environment + " '" + TAVRINO_EXECUTABLE + "' " + arguments + " >/dev/null 2>&1";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace Tavrino::testing
