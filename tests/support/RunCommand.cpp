/*
 * Runs a command through the shell and collects its output until the pipe closes, then its exit
 * status.
 */
#include "tests/support/RunCommand.h"

#include <sys/wait.h>

#include <cstdio>

namespace Tavrino::testing {

CommandOutput runCommand(const std::string& command) {
    CommandOutput output;
    std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return output;
    char buffer[4096];
    std::size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.text.append(buffer, count);
    // Waits for the shell to end; a shell killed by a signal gives -1.
    int status = ::pclose(pipe);
    output.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return output;
}

}  // namespace Tavrino::testing
