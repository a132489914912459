#pragma once

#include "simulation/GameProcessor.h"

namespace Tavrino {

class LevelData;
class Perk;

/// The game screen as the heads-up display, the result screens and the level layer reach it.
class PauseSwitch {
public:
    virtual ~PauseSwitch() = default;
    virtual void enablePause() = 0;
    virtual void disablePause() = 0;
    virtual void restartGame() = 0;
    /// Finishes the level as won with the given stars.
    virtual void forceWinGame(int stars) = 0;
    virtual void quitGame() = 0;
    /// The rules have ended the game with this result.
    virtual void finishGame(const GameProcessor::State& state) = 0;
    /// Uses a perk in the running game; false when it cannot be used now.
    virtual bool activatePerk(Perk* perk) = 0;
    /// Replaces the level being played (not owned; the screen retains it).
    virtual void updateLevelData(LevelData* level) = 0;
    /// Moves on to the next level after a win.
    virtual void requestChangeNext() = 0;
};

}  // namespace Tavrino
