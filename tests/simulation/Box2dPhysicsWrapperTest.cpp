#include "simulation/Box2dPhysicsWrapper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "simulation/BuiltInIds.h"
#include "simulation/PhysicsWrapperCollisionListener.h"
#include "tests/simulation/support/TestLevel.h"

namespace Tavrino {
namespace {

// The step counts and per-step speeds expected below belong to this step length.
constexpr float STEP = 1.0f / 60;
/// The ball's vertical speed changes by this much per step in free fall (units per second).
constexpr float GRAVITY_PER_STEP = STEP * Box2dPhysicsWrapper::GRAVITY_SCALE * -Box2dPhysicsWrapper::DEFAULT_GRAVITY;

/// A level built into a physics world the way a game populates it, with the ball added last.
class BallInLevel {
public:
    // Position, size and gravity are set before addBall, so the body starts out with them. A later
    // change of size has to be followed by updateBallData(true), as the rebuild test does.
    BallInLevel(const std::vector<std::string>& rows, engine::Vec2 ballPosition,
                BallHandler::Size size = BallHandler::SMALL, float gravity = 1) {
        level = test::levelFromRows(rows);
        physics.init();
        physics.setWorldSize(level->getMapSize());
        for (const BlockData& block : level->getMap()) {
            // Blocks with id 0, the default, get no fixture. The category passed along is computed
            // from the level and describes the block's surroundings.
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
    // The wrapper goes on updating this very object after addBall, which is why tests read the
    // position and ground state from it. A built world must therefore stay where it is and not be
    // copied or moved.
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

// Looks the body up afresh on every call, so the result stays right after the ball has been
// rebuilt. It relies on the ball being the one dynamic body. With none it returns null, which
// bodyVelocity does not check, so the ball must already be in the world.
b2Body* ballBody(const Box2dPhysicsWrapper& physics) {
    for (b2Body* body = physics.getWorld()->GetBodyList(); body; body = body->GetNext()) {
        if (body->GetType() == b2_dynamicBody) return body;
    }
    return nullptr;
}

/// The velocity the wrapper gave the ball's body at the end of its last step, in physics
/// coordinates (y up).
b2Vec2 bodyVelocity(const BallInLevel& world) { return ballBody(world.physics)->GetLinearVelocity(); }

/// Half-extents and centre of the box fixture whose block id is blockId and whose centre lies in
/// column x.
struct BoxShape {
    float halfWidth;
    float halfHeight;
    float centreX;
};

// Searches the fixtures of all bodies and returns the first match. The row is not compared, so a
// column should hold just one block with the wanted id.
BoxShape blockShapeInColumn(const Box2dPhysicsWrapper& physics, int blockId, int x) {
    for (b2Body* body = physics.getWorld()->GetBodyList(); body; body = body->GetNext()) {
        for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
            // The user data holds the block id itself as an integer, not an address.
            if (static_cast<int>(fixture->GetUserData().pointer) != blockId) continue;
            auto* polygon = static_cast<b2PolygonShape*>(fixture->GetShape());
            b2AABB box;
            polygon->ComputeAABB(&box, body->GetTransform(), 0);
            b2Vec2 centre = box.GetCenter();
            if (static_cast<int>(std::floor(centre.x)) != x) continue;
            // The box includes the polygon's skin.
            b2Vec2 extents = box.GetExtents() - b2Vec2(polygon->m_radius, polygon->m_radius);
            return {extents.x, extents.y, centre.x};
        }
    }
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded and a zeroed shape is returned.
    ADD_FAILURE() << "no block " << blockId << " in column " << x;
    return {};
}

TEST(Box2dPhysicsWrapper, ShapesFullBlocksByWhatLiesBesideThem) {
    struct Case {
        const char* row;
        int column;
        float halfWidth;
        float centreX;
    };
    // The block under test is the wall block in the given column.
    const Case cases[] = {
        {".#.", 1, 0.49f, 1.5f},     // open on both sides
        {"###", 1, 0.5f, 1.5f},      // between two wall blocks
        {"#..", 0, 0.495f, 0.495f},  // at the level's left edge, open to the right
        {"..#", 2, 0.495f, 2.505f},  // at the right edge, open to the left
        {".#o", 1, 0.495f, 1.505f},  // a full bounce block beside it closes that side
        {".#A", 1, 0.49f, 1.5f},     // a bounce half block leaves it open
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // The empty row above leaves room for the ball, which every BallInLevel contains.
        BallInLevel world({"...", c.row}, engine::Vec2(1.5f, 0.5f));
        BoxShape shape = blockShapeInColumn(world.physics, 1, c.column);
        EXPECT_NEAR(shape.halfWidth, c.halfWidth, 1e-5);
        EXPECT_NEAR(shape.halfHeight, 0.5f, 1e-5);
        EXPECT_NEAR(shape.centreX, c.centreX, 1e-5);
    }
}

TEST(Box2dPhysicsWrapper, AcceleratesToTopSpeedAndBrakesToRest) {
    for (float multiplier : {1.0f, 1.5f}) {
        SCOPED_TRACE(multiplier);
        BallInLevel world(FLAT, engine::Vec2(1, RESTING_Y));
        world.ball.setSpeedMultiplier(multiplier);
        world.press(BallHandler::RIGHT);
        // Speed grows by 0.4 a step, reaching 6.8 after 17 steps. The 18th would give 7.2 and is
        // capped at 7. A multiplier of 1.5 scales both numbers, to 0.6 and 10.5, so the step count
        // stays the same.
        for (int step = 1; step <= 17; ++step) {
            world.step();
            EXPECT_NEAR(bodyVelocity(world).x, 0.4f * multiplier * step, 1e-4) << "step " << step;
        }
        world.step();
        EXPECT_NEAR(bodyVelocity(world).x, 7 * multiplier, 1e-4);
        world.step();
        EXPECT_NEAR(bodyVelocity(world).x, 7 * multiplier, 1e-4);

        world.release(BallHandler::RIGHT);
        // Braking takes 14 steps at either multiplier. The speed must then be exactly zero and
        // stay there, so the last braking step may not overshoot into the other direction.
        world.step(13);
        EXPECT_GT(bodyVelocity(world).x, 0);
        world.step();
        EXPECT_EQ(bodyVelocity(world).x, 0);
        world.step(5);
        EXPECT_EQ(bodyVelocity(world).x, 0);
    }
}

TEST(Box2dPhysicsWrapper, TurningRoundStartsAgainFromRest) {
    BallInLevel world(FLAT, engine::Vec2(1, RESTING_Y));
    world.press(BallHandler::RIGHT);
    world.step(13);
    ASSERT_NEAR(bodyVelocity(world).x, 5.2f, 1e-4);
    // Right is never released, so the new press has to replace it. The 5.2 reached so far is
    // dropped at once: the next step gives -0.4, not 4.8.
    world.press(BallHandler::LEFT);
    world.step();
    EXPECT_NEAR(bodyVelocity(world).x, -0.4f, 1e-4);
}

TEST(Box2dPhysicsWrapper, KeepsAHeldJumpWhenTheHorizontalInputChanges) {
    BallInLevel world(FLAT, engine::Vec2(5, RESTING_Y));
    world.step(30);  // settle on the floor
    world.press(BallHandler::LEFT);
    world.press(BallHandler::TOP);
    world.step();
    EXPECT_LT(bodyVelocity(world).x, 0) << "the jump must keep left held";
    EXPECT_GT(bodyVelocity(world).y, 0) << "the ball jumps";

    world.press(BallHandler::RIGHT);
    world.step();
    EXPECT_GT(bodyVelocity(world).x, 0) << "right replaces left";
    world.release(BallHandler::LEFT);
    world.step();
    // Two steps to the right from rest make 0.8. Had the release stopped the ball, it would be
    // braking instead.
    EXPECT_NEAR(bodyVelocity(world).x, 0.8f, 1e-4) << "releasing left, which is no longer held, changes nothing";

    // The jump is still held: back on the floor the ball jumps again by itself.
    bool jumpedAgain = false;
    float lastVertical = bodyVelocity(world).y;
    for (int step = 0; step < 200 && !jumpedAgain; ++step) {
        world.step();
        // A landing followed by a jump shows as falling in one step and rising faster than 10 in
        // the next. The small ball jumps at 13.8, so the threshold leaves out slight bumps.
        jumpedAgain = lastVertical < 0 && bodyVelocity(world).y > 10;
        lastVertical = bodyVelocity(world).y;
    }
    EXPECT_TRUE(jumpedAgain);
}

TEST(Box2dPhysicsWrapper, JumpsAtTheSpeedOfItsSizeAndGravity) {
    struct Case {
        BallHandler::Size size;
        float gravity;
        float expected;
    };
    // A big ball jumps 1.2 times as fast as a small one: 13.8 * 1.2 = 16.56. Reversed gravity
    // flips the sign, because the jump then leads down from the ceiling.
    const Case cases[] = {
        {BallHandler::SMALL, 1, 13.8f},
        {BallHandler::BIG, 1, 16.56f},
        {BallHandler::SMALL, -1, -13.8f},
        {BallHandler::BIG, -1, -16.56f},
    };
    // Under helium the ball rests against the ceiling of this level.
    const std::vector<std::string> box = {"##########", "..........", "..........", "##########"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        float radius = c.size == BallHandler::BIG ? 0.675f : 0.5f;
        // Places the ball touching its ground: the floor's top is y 3 and the ceiling's underside
        // is y 1, so a big ball starts at 2.325 or at 1.675.
        float y = c.gravity > 0 ? 3 - radius : 1 + radius;
        BallInLevel world(box, engine::Vec2(5, y), c.size, c.gravity);
        world.step(30);
        // State 0 means the ball is on the ground, which here can also be the ceiling. The jump is
        // pressed after that is certain.
        ASSERT_EQ(world.ball.getPositionState(), 0);
        world.press(BallHandler::TOP);
        world.step();
        EXPECT_NEAR(bodyVelocity(world).y, c.expected, 1e-4);
    }
}

TEST(Box2dPhysicsWrapper, AddsAQueuedVelocityChangeOnceAtTheEndOfTheNextStep) {
    for (int pushes : {1, 2}) {
        SCOPED_TRACE(pushes);
        // Starting at y 0.5, two units above its resting place, the ball is still in free fall for
        // all three steps, so gravity is the only other change in its speed.
        BallInLevel world(FLAT, engine::Vec2(5, 0.5f));
        world.step();
        float before = bodyVelocity(world).y;
        // The argument is in level coordinates, so a negative y pushes up and adds 0.8 to the
        // body's upward speed. Two pushes before one step add up to 1.6.
        for (int i = 0; i < pushes; ++i) world.physics.applyForceToBall(engine::Vec2(0, -0.8f));
        world.step();
        EXPECT_NEAR(bodyVelocity(world).y, before - GRAVITY_PER_STEP + 0.8f * pushes, 1e-4);
        // Another step takes off gravity alone, which shows that the push was not applied a second
        // time.
        world.step();
        EXPECT_NEAR(bodyVelocity(world).y, before - 2 * GRAVITY_PER_STEP + 0.8f * pushes, 1e-4);
    }
}

TEST(Box2dPhysicsWrapper, ARebuiltBallLosesItsOldContactsAndFindsTheGroundAgain) {
    BallInLevel world(FLAT, engine::Vec2(5, RESTING_Y));
    world.step(10);
    ASSERT_EQ(world.ball.getPositionState(), 0);

    world.ball.setSize(BallHandler::BIG);
    // The centre moves up from 2.5 to 2.325 so that the larger ball still just touches the floor
    // at y 3.
    world.ball.setPosition(engine::Vec2(5, 3 - 0.675f));
    // Destroying the old body ends its contacts immediately, but Box2D finds those of the new body
    // during a step. Until then the ball counts as being off the ground.
    world.physics.updateBallData(true);
    EXPECT_EQ(world.ball.getPositionState(), 1) << "the old body's contacts ended";
    world.step();
    EXPECT_EQ(world.ball.getPositionState(), 0) << "the new body's sensor touches the floor";
}

TEST(Box2dPhysicsWrapper, KeepsAFlyingBallInsideTheWallsAndUnderTheCeiling) {
    BallInLevel world({"..", ".."}, engine::Vec2(1, 1));
    world.physics.setBallSpeed(engine::Vec2(-50, -60));
    float highest = world.ball.getPosition().y;
    float leftmost = world.ball.getPosition().x;
    for (int step = 0; step < 120; ++step) {
        world.step();
        // Up is towards smaller y, so the highest point is the minimum.
        highest = std::min(highest, world.ball.getPosition().y);
        leftmost = std::min(leftmost, world.ball.getPosition().x);
    }
    EXPECT_GE(highest, -20.0f) << "the ceiling hangs 20 blocks above the level's top";
    EXPECT_LT(highest, -15.0f) << "nothing stopped the ball below the ceiling";
    EXPECT_GE(leftmost, 0.49f) << "the left wall stops the ball";
}

TEST(Box2dPhysicsWrapper, ReportsTouchesOfObjectBodiesInLevelCoordinates) {
    struct Recorder : PhysicsWrapperCollisionListener {
        void contact(engine::Vec2 point) override { begun.push_back(point); }
        void endContact(engine::Vec2) override { ++ended; }
        std::vector<engine::Vec2> begun;
        int ended = 0;
    } recorder;
    // The recorder is declared before the world and so outlives it, which keeps the listener
    // pointer valid for as long as the box exists.
    BallInLevel world(FLAT, engine::Vec2(5, 0.5f));
    // The rectangle covers x 4 to 6 and y 2 to 3, standing on the floor right under the falling
    // ball.
    PhysicsWrapper::Body* box = world.physics.addStaticRectangle(
        engine::Rect(4, 2, 2, 1), &recorder);
    world.step(90);
    ASSERT_FALSE(recorder.begun.empty());
    EXPECT_NEAR(recorder.begun[0].x, 5, 0.05);
    EXPECT_NEAR(recorder.begun[0].y, 2, 0.05) << "the box's top face, y down";
    EXPECT_EQ(world.ball.getPositionState(), 0) << "an object body is ground too";

    // No step follows the removal: the end of the touch and the loss of ground must be reported
    // during removeBody itself.
    world.physics.removeBody(box);
    EXPECT_EQ(recorder.ended, static_cast<int>(recorder.begun.size())) << "removing the box ends the touch";
    EXPECT_EQ(world.ball.getPositionState(), 1);
}

/// Moves every block fixture onto a static body of its own, as a world with one body per block
/// would hold them.
void giveEachBlockItsOwnBody(b2World& world) {
    b2Body* blocks = nullptr;
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
        int fixtures = 0;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) ++fixtures;
        // The shared block body is recognised as the static body with more than one fixture. The
        // loop keeps the last match, so it expects just one such body.
        if (body->GetType() == b2_staticBody && fixtures > 1) blocks = body;
    }
    ASSERT_NE(blocks, nullptr);
    for (b2Fixture* fixture = blocks->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        auto* polygon = static_cast<b2PolygonShape*>(fixture->GetShape());
        // The centroid serves directly as a world position, which holds because the shared body
        // sits unrotated at the origin. The vertices are shifted by it so that each new body can
        // stand at its block's centre.
        b2Vec2 centre = polygon->m_centroid;
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (int i = 0; i < polygon->m_count; ++i) vertices[i] = polygon->m_vertices[i] - centre;
        b2PolygonShape local;
        local.Set(vertices, polygon->m_count);
        b2BodyDef bodyDef;
        bodyDef.position = centre;
        b2FixtureDef fixtureDef;
        fixtureDef.shape = &local;
        fixtureDef.density = fixture->GetDensity();
        fixtureDef.friction = fixture->GetFriction();
        fixtureDef.restitution = fixture->GetRestitution();
        fixtureDef.userData = fixture->GetUserData();
        // CreateFixture clones the shape, so the local polygon may go out of scope after each
        // round.
        world.CreateBody(&bodyDef)->CreateFixture(&fixtureDef);
    }
    // Destroyed after the loop, which is still walking this body's fixture list.
    world.DestroyBody(blocks);
}

TEST(Box2dPhysicsWrapper, MovesTheBallByHandOnlyWhereItIsNotAlready) {
    struct Case {
        const char* name;
        engine::Vec2 shift;
    };
    const Case cases[] = {{"where the step left it", {0, 0}}, {"put elsewhere", {1.5f, -0.5f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallInLevel world(FLAT, engine::Vec2(2, 0.5f));
        world.press(BallHandler::RIGHT);
        world.step(3);
        b2Body* body = ballBody(world.physics);
        const b2Fixture* circle = body->GetFixtureList();
        while (circle->GetType() != b2Shape::e_circle) circle = circle->GetNext();
        // Box2D files a moving ball under a box stretched along its way; moving it by hand
        // files it anew under a box of its shape alone.
        const b2AABB filed = circle->GetAABB(0);
        const engine::Vec2 wanted = world.ball.getPosition() + c.shift;
        world.ball.setPosition(wanted);
        world.physics.updateBallData(false);
        EXPECT_NEAR(world.physics.getBallPosition().x, wanted.x, 1e-5f);
        EXPECT_NEAR(world.physics.getBallPosition().y, wanted.y, 1e-5f);
        const bool refiled = circle->GetAABB(0).lowerBound != filed.lowerBound ||
                             circle->GetAABB(0).upperBound != filed.upperBound;
        EXPECT_EQ(refiled, c.shift != engine::Vec2(0, 0));
    }
}

TEST(Box2dPhysicsWrapper, ABallAsleepOnTheCeilingFallsWhenItsGravityTurnsBack) {
    BallInLevel world({"##########", "..........", "..........", "##########"}, engine::Vec2(2, 1.5f),
                      BallHandler::SMALL, BuiltInIds::REVERSED_GRAVITY);
    world.step(120);
    ASSERT_FALSE(ballBody(world.physics)->IsAwake()) << "resting on the ceiling, the ball sleeps";
    const float onCeiling = world.ball.getPosition().y;
    EXPECT_NEAR(onCeiling, 1.5f, 0.02f);

    // The end of helium, with no input at all.
    world.ball.setGravityMultiplier(BuiltInIds::DEFAULT_GRAVITY);
    world.physics.updateBallData(false);
    world.step(60);
    EXPECT_NEAR(world.ball.getPosition().y, RESTING_Y, 0.02f) << "the ball fell to the floor";
}

TEST(Box2dPhysicsWrapper, AHeldJumpOnBounceBlocksClimbsOneStepPerGroundedStep) {
    // The jump is held from rest on a floor of bounce blocks. Box2D finds a sensor's contacts
    // before it moves the ball, so the bottom sensor still touches the block in the step after
    // a jump, and a held jump jumps again in every grounded step; every jump after the first
    // landing raises the multiplier. A landing thus climbs by one step per grounded step, two
    // here, not one as in a chain of single jumps. The levels' replays are recorded with this.
    BallInLevel world({"..........", "..........", "..........", "..........", "..........", "oooooooooo"},
                      engine::Vec2(2, 4.5f));
    world.step(60);
    world.press(BallHandler::TOP);
    struct Landing {
        int groundedSteps = 0;
        float multiplier = 0;
    };
    std::vector<Landing> landings(1);
    for (int step = 0; step < 600 && landings.size() < 5; ++step) {
        world.step();
        if (world.ball.getPositionState() == 0) {
            landings.back().groundedSteps += 1;
        } else if (landings.back().groundedSteps > 0) {
            landings.back().multiplier = world.ball.getJumpEffectMultiplier();
            landings.emplace_back();
        }
    }
    ASSERT_EQ(landings.size(), 5u);
    EXPECT_FLOAT_EQ(landings[0].multiplier, 1.0f) << "the first jump, from rest, is not raised";
    float expected = 1.0f;
    for (std::size_t i = 1; i + 1 < landings.size(); ++i) {
        SCOPED_TRACE(i);
        expected += BuiltInIds::POSSIBLE_THRESHOLD * static_cast<float>(landings[i].groundedSteps);
        EXPECT_NEAR(landings[i].multiplier, expected, 1e-4f);
        EXPECT_GE(landings[i].groundedSteps, 1);
    }
    EXPECT_GT(landings[1].groundedSteps, 1) << "the sensor outlasts the jump's own step";
}

TEST(Box2dPhysicsWrapper, BlocksOnOneBodyBehaveAsOneBodyPerBlock) {
    // Slopes, bounce blocks, steps and a pit, crossed with the jump held.
    const std::vector<std::string> course = {
        "....................",
        "....................",
        "..........#.........",
        ".......d..##...o....",
        "......d#..###.......",
        "###..##########Aoo##",
    };
    auto makeWorld = [&](bool separateBodies) {
        auto world = std::make_unique<BallInLevel>(course, engine::Vec2(1, 4.5f));
        if (separateBodies) {
            // The ball goes last, as in a game, so rebuild it after the blocks.
            giveEachBlockItsOwnBody(*world->physics.getWorld());
            world->physics.updateBallData(true);
        }
        return world;
    };
    auto grouped = makeWorld(false);
    auto separate = makeWorld(true);
    // Both worlds get identical input before their first step, so any difference comes from how
    // the blocks are held.
    for (auto* world : {grouped.get(), separate.get()}) {
        world->press(BallHandler::RIGHT);
        world->press(BallHandler::TOP);
    }
    int groundedSteps = 0;
    for (int step = 0; step < 300; ++step) {
        grouped->step();
        separate->step();
        // Comparing after every step, and stopping at the first mismatch, names the step where the
        // two worlds part.
        ASSERT_NEAR(grouped->ball.getPosition().x, separate->ball.getPosition().x, 1e-3) << "step " << step;
        ASSERT_NEAR(grouped->ball.getPosition().y, separate->ball.getPosition().y, 1e-3) << "step " << step;
        ASSERT_EQ(grouped->ball.getPositionState(), separate->ball.getPositionState()) << "step " << step;
        ASSERT_FLOAT_EQ(grouped->ball.getJumpEffectMultiplier(), separate->ball.getJumpEffectMultiplier());
        groundedSteps += grouped->ball.getPositionState() == 0;
    }
    // These two checks keep the comparison meaningful: the ball must have got past most of the 20
    // columns and touched ground on the way, not hung against an obstacle or in the air.
    EXPECT_GT(grouped->ball.getPosition().x, 15) << "the ball crossed the course";
    EXPECT_GT(groundedSteps, 3);
}

}  // namespace
}  // namespace Tavrino
