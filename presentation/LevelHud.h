#pragma once

namespace Tavrino {

class Effect;

/// What the level layer shows on the heads-up display as the rules signal it; the game
/// screen's HUD implements it.
class LevelHud {
public:
    /// Shows the lives; with `animate`, a gain flashes the number green and a loss red.
    virtual void setLifeAmount(int lives, bool animate) = 0;
    /// Shows n of the level's rings passed.
    virtual void setRingPassedAmount(int n) = 0;
    /// Counts the score up to the new value.
    virtual void setScore(int score) = 0;
    /// Shows the effect's badge until the effect's time is over.
    virtual void effectEnabled(const Effect& effect) = 0;
    /// Takes the badge away: the effect was cancelled by a lost life.
    virtual void disableEffect() = 0;

protected:
    ~LevelHud() = default;
};

}  // namespace Tavrino
