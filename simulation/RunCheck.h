#pragma once

#include "engine/core/Result.h"
#include "simulation/Replay.h"

namespace Tavrino {

class LevelData;

/// Whether a kept or handed-on run holds: recorded on this very level (the same content hash),
/// its replay wins it, and it wins in the time it claims.
class RunCheck {
public:
    /// Plays the replay on the level (its catalogue entry attached; its objects are used up:
    /// give a fresh copy) and fails with one line naming the first fault: "the level has
    /// changed since the run (...)", "the run does not win the level", "the run has not won by
    /// the M steps it claims", or "the run wins in N steps, not the M it claims".
    static engine::Result<> check(LevelData& level, const Replay& replay, int claimedSteps);
};

}  // namespace Tavrino
