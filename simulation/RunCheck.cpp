#include "simulation/RunCheck.h"

#include <fmt/format.h>

#include "simulation/GameEvents.h"
#include "simulation/HeadlessRun.h"
#include "simulation/LevelData.h"
#include "simulation/LevelHash.h"

namespace Tavrino {

engine::Result<> RunCheck::check(LevelData& level, const Replay& replay, int claimedSteps) {
    if (replay.getLevelHash() != level.getContentHash()) {
        return engine::fail(fmt::format("the level has changed since the run (recorded on {}, the level is now {})",
                                        LevelHash::toHex(replay.getLevelHash()), LevelHash::toHex(level.getContentHash())));
    }
    HeadlessRun::Options options;
    // One step past the claim tells a slower win from a run that stops short.
    options.maxSteps = claimedSteps + 1;
    // The player neither hears the check nor has its bubbles and distance counted.
    const GameEvents::Muted muted;
    const HeadlessRun::Result result = HeadlessRun::play(level, &replay, options);
    if (!result.state.passed) {
        if (result.finished || result.steps <= claimedSteps) return engine::fail("the run does not win the level");
        return engine::fail(fmt::format("the run has not won by the {} steps it claims", claimedSteps));
    }
    if (result.steps != claimedSteps) {
        return engine::fail(fmt::format("the run wins in {} steps, not the {} it claims", result.steps, claimedSteps));
    }
    return {};
}

}  // namespace Tavrino
