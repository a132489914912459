#pragma once

#include <string>

#include "simulation/Replay.h"

namespace Tavrino {

/// A replay played in the whole game (`--replay` without `--level`, for recorded end-to-end
/// runs): it drives the first game of the level it was recorded for that is started from the
/// menu, as if its keys were pressed, and no other game.
class GameReplay {
public:
    /// Reads the replay; false with `error` set to one line when it cannot be read.
    bool load(const std::string& path, std::string& error);
    /// Puts the replay's feed into the running scene and listens for the games the menu starts.
    void attach();

private:
    Replay replay;
    bool played = false;
};

}  // namespace Tavrino
