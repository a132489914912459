#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Application.h"

namespace Tavrino {

/// What the player or a test asked for on the command line.
struct CommandLineOptions {
    engine::RunOptions run;
    std::string inputScriptPath;
    std::string dataDir;
    std::string assetDir;
    std::string language;  ///< two lower-case letters, or empty for the locale's
    bool verbose = false;
    bool help = false;
};

/// Reads the arguments (without the program name). On a bad argument, returns nothing and
/// sets `error` to one line naming it; the input script is only named here, not read.
std::optional<CommandLineOptions> parseCommandLine(const std::vector<std::string>& arguments, std::string& error);

/// The text of `--help`.
std::string commandLineHelp();

}  // namespace Tavrino
