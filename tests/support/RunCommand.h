#pragma once

#include <string>

namespace Tavrino::testing {

/// What a command printed, stdout and stderr together, and its exit code (-1 when it did not
/// exit by itself).
struct CommandOutput {
    std::string text;
    int exitCode = -1;
};

/// Runs a shell command (quoted by the caller) to its end.
CommandOutput runCommand(const std::string& command);

}  // namespace Tavrino::testing
