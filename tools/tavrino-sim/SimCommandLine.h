#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Tavrino {

/// What `tavrino-sim` was asked to do.
class SimCommandLine {
public:
    /// The text of `--help`: the usage, the replay format and the keys of the result line.
    static const char* const HELP;

    /// Reads the arguments after the program name; fails with a one-line message for a wrong
    /// command line.
    static engine::Result<SimCommandLine> parse(const std::vector<std::string>& arguments);

    bool showHelp = false;
    /// A level file played with a fresh catalogue entry.
    std::string levelFile;
    /// Or a level of a pack folder, by its id.
    std::string packFolder;
    std::optional<int> levelId;
    std::string replayFile;
    /// A run file to check instead of a game to play: on its pack's level (--pack, the id from
    /// the run unless --id names it) or on a level file.
    std::string checkFile;
    /// Or a shared level, its proof played on it.
    std::string shareFile;
    int maxSteps = 60 * 60 * 10;
    /// Empty: a fresh temporary folder, removed afterwards.
    std::string dataDirectory;
    bool trace = false;
};

}  // namespace Tavrino
