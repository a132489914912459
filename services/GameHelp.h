#pragma once

#include "engine/core/Result.h"
#include "simulation/Assists.h"

namespace Tavrino {

class Replay;

/// The help the player has chosen for the games they start, as the settings have it
/// (`Settings::GAME_SPEED`, `Settings::ASSISTS`): how fast the game's clock runs and which
/// assists are on. Read at each call, so a level started after a change follows it; a game
/// keeps what it started with.
class GameHelp {
public:
    /// In percent: 50 to 100.
    static int getSpeedPercent();
    static Assists getAssists();
    /// The replay's speed and assists for this run's games (`Settings::setForRun`), so that a
    /// replay played on the game screen plays the game it recorded. Fails, changing nothing, for
    /// a speed the setting does not take or an assist the game does not have.
    static engine::Result<> setForRun(const Replay& replay);
};

}  // namespace Tavrino
