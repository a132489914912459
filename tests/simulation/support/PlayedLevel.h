#pragma once

#include <functional>
#include <string>

#include "engine/core/RefPtr.h"
#include "simulation/GameInstance.h"
#include "simulation/LevelData.h"
#include "tests/simulation/support/GameDoubles.h"

namespace Tavrino::test {

/// A level file's text played with the real rules and the real physics, drawn by nothing.
class PlayedLevel {
public:
    explicit PlayedLevel(const std::string& levelText);

    /// Holds the input and runs frames of 1/60 s until `done` holds or the game stops
    /// running, at most `maxFrames`; whether `done` held.
    bool holdUntil(BallHandler::Direction input, const std::function<bool(const BallHandler&)>& done,
                   int maxFrames = 600);

    engine::RefPtr<LevelData> level;
    FakeRenderer renderer;
    ManualScheduler scheduler;
    engine::RefPtr<GameInstance> game;
};

}  // namespace Tavrino::test
