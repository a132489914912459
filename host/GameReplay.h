#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Result.h"
#include "simulation/Replay.h"

namespace Tavrino {

/// A replay played in the whole game (`--replay` without `--level`, for recorded end-to-end
/// runs): it drives the first game of the level it was recorded for that is started from the
/// menu, as if its keys were pressed, and no other game.
class GameReplay {
public:
    /// Reads the replay at `path`; fails with one line when it cannot be read. The menu's
    /// listener holds on to it once attached, so it stays where it was made.
    static engine::Result<std::unique_ptr<GameReplay>> load(const std::string& path);
    /// Puts the replay's feed into the running scene and listens for the games the menu starts.
    void attach();

private:
    explicit GameReplay(Replay replay) : replay(std::move(replay)) {}

    Replay replay;
    bool played = false;
};

}  // namespace Tavrino
