#pragma once

#include <string>

namespace Tavrino::testing {

/// Runs the game with the arguments (shell-quoted by the caller) and returns its exit code;
/// `environment` holds words put before the command (VAR=value, or `env -u VAR`).
int runGame(const std::string& arguments, const std::string& environment = "");

}  // namespace Tavrino::testing
