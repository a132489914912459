#include "simulation/Box2dPhysicsWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "simulation/PhysicsWrapperCollisionListener.h"
#include "tests/simulation/support/TestLevel.h"

namespace Tavrino {
namespace {

constexpr float STEP = 1.0f / 60;
/// The ball's vertical speed changes by this much per step in free fall (units per second).
constexpr float GRAVITY_PER_STEP = STEP * Box2dPhysicsWrapper::GRAVITY_SCALE * -Box2dPhysicsWrapper::DEFAULT_GRAVITY;

/// A level built into a physics world the way a game populates it, with the ball added last.
class BallInLevel {
public:
    BallInLevel(const std::vector<std::string>& rows, engine::Vec2 ballPosition,
                BallHandler::Size size = BallHandler::SMALL, float gravity = 1) {
        level = test::levelFromRows(rows);
        physics.init();
        physics.setWorldSize(level->getMapSize());
        for (const BlockData& block : level->getMap()) {
            if (block.getId() != 0) physics.addBlock(block, level->categorizeBlock(block));
        }
        ball.setPosition(ballPosition);
        ball.setSize(size);
        ball.setGravityMultiplier(gravity);
        physics.addBall(ball);
    }

    void step(int count = 1) {
        for (int i = 0; i < count; ++i) physics.update(STEP);
    }
    void press(BallHandler::Direction direction) { physics.fireBallDirectionEvent(direction); }
    void release(BallHandler::Direction direction) { physics.freezeBallDirectionEvent(direction); }

    engine::RefPtr<LevelData> level;
    Box2dPhysicsWrapper physics;
    BallHandler ball;
};

/// A floor of wall blocks under three free rows; the ball rests on it at x = 2.
const std::vector<std::string> FLAT = {
    "..........",
    "..........",
    "..........",
    "##########",
};
/// Where a small ball comes to rest on FLAT's floor: its top edge is y = 3.
constexpr float RESTING_Y = 2.5f;

}  // namespace
}  // namespace Tavrino
