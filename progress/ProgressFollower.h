#pragma once

namespace Tavrino {

class Achievement;

/// What follows the player's progress from outside it: the game's services (the sound
/// switches kept in the player's data, the host's record of achievements), connected at
/// start-up through `GameProcessManager::setFollower`.
class ProgressFollower {
public:
    /// The player's stored data was restored: the follower reads its own part back.
    virtual void userDataRestored() = 0;
    /// An achievement became got, after it was stored and its banner shown.
    virtual void achievementGot(Achievement& achievement) = 0;

protected:
    ~ProgressFollower() = default;
};

}  // namespace Tavrino
