#pragma once

#include <string>

#include "tests/support/RunCommand.h"

namespace Tavrino::testing {

/// Runs the game with the arguments (shell-quoted by the caller) and returns its exit code;
/// `environment` holds words put before the command (VAR=value, or `env -u VAR`). Without a
/// --data-dir the game keeps its progress in a default data folder of its own, removed after.
int runGame(const std::string& arguments, const std::string& environment = "");

/// What the game run as `runGame` does printed, stdout and stderr together, and its exit code.
CommandOutput runGameForOutput(const std::string& arguments, const std::string& environment = "");

}  // namespace Tavrino::testing
