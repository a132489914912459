#pragma once

#include "simulation/Assists.h"

namespace Tavrino {

/// The help the player has chosen for the games they start, as the settings have it
/// (`Settings::GAME_SPEED`, `Settings::ASSISTS`): how fast the game's clock runs and which
/// assists are on. Read at each call, so a level started after a change follows it; a game
/// keeps what it started with.
class GameHelp {
public:
    /// In percent: 50 to 100.
    static int getSpeedPercent();
    static Assists getAssists();
};

}  // namespace Tavrino
