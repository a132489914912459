#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Application.h"
#include "engine/core/Result.h"
#include "host/HostSettings.h"

namespace Tavrino {

/// What the player or a test asked for on the command line.
struct CommandLineOptions {
    engine::RunOptions run;
    std::string inputScriptPath;
    std::string dataDir;
    std::string assetDir;
    std::string language;  ///< two lower-case letters, or empty for the locale's
    HostSettings host;
    /// The settings given with --set for this run, as (name, value) in written form, in order.
    std::vector<std::pair<std::string, std::string>> settings;
    bool verbose = false;
    bool help = false;
    /// Direct play: a level of the base pack by its id, or a level file with a fresh catalogue
    /// entry under `catalogueId`. With neither (and no gallery) the whole game starts.
    std::optional<int> levelId;
    std::string levelFile;
    int catalogueId = 1;
    /// A replay (tavrino-sim's format) played on the level given with --level.
    std::string replayPath;

    /// The level editor on this level file (a new level when it does not exist yet).
    std::string editFile;

    /// The engine's gallery of pictures and widgets instead of a level.
    bool gallery = false;
    /// A window of the gallery (one of WindowGallery::WINDOWS) opened at the start.
    std::string galleryWindow;
    /// With the gallery: one of the game's screens ("store" or "achievements") instead, on a
    /// scratch data folder unless `dataDir` is given; empty for the engine's gallery.
    std::string galleryScreen;
    /// The coins a scratch data folder starts with.
    int scratchMoney = 30000;

    bool isDirectPlay() const { return levelId || !levelFile.empty(); }
    bool isEditing() const { return !editFile.empty(); }
};

/// Reads the arguments (without the program name). Fails with one line naming a bad argument
/// or two options that do not go together; the input script is only named here, not read.
engine::Result<CommandLineOptions> parseCommandLine(const std::vector<std::string>& arguments);

/// The text of `--help`.
std::string commandLineHelp();

}  // namespace Tavrino
