/*
 * Checks blocks that report an effect to a listener when the ball touches them. A contact arms the
 * effect, and the next notify() delivers it once; ending the contact or resetting the block before
 * that cancels it. The same rules are run over three kinds of block from one table. The last test
 * replaces the hand-made contacts with a real physics world to show that a resting ball also gets
 * a single effect.
 */
#include "simulation/BallEffectChanger.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/Helium.h"
#include "simulation/Levitation.h"
#include "simulation/SpeedChanger.h"
#include "tests/simulation/support/ObjectTestDoubles.h"
#include "tests/simulation/support/TestLevel.h"

namespace Tavrino {
namespace {

using engine::Vec2;
using test::ballAt;

// The code serves twice: it is the block's id and also the code found in its report to the
// listener.
struct Kind {
    const char* name;
    int code;
    std::function<std::unique_ptr<BallEffectChanger>(Vec2)> make;
};

const Kind KINDS[] = {
    {"levitation", 5, [](Vec2 cell) { return std::make_unique<Levitation>(cell, BallHandler::NONE); }},
    {"speed", 6, [](Vec2 cell) { return std::make_unique<SpeedChanger>(cell, BallHandler::NONE); }},
    {"helium", 7, [](Vec2 cell) { return std::make_unique<Helium>(cell, BallHandler::NONE); }},
};

TEST(BallEffectChanger, StartsItsEffectOncePerNewTouch) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        auto block = kind.make(Vec2(3, 5));
        EXPECT_EQ(block->getId(), kind.code);
        EXPECT_EQ(block->getBodyRect(), engine::Rect(3, 5, 1, 1));
        test::RecordingStateReceiver rules;
        block->setListener(&rules);
        BallHandler ball = ballAt(Vec2(3.5f, 4.5f));

        // The y axis points down: a ball at 4.5 with radius 0.5 reaches 5, the top edge of the
        // block.
        block->contact(Vec2(3.5f, 5));
        // The first call uses up the armed effect; the other 59 find nothing pending although the
        // touch goes on.
        for (int step = 0; step < 60; ++step) block->notify(ball);
        ASSERT_EQ(rules.reports.size(), 1u) << "a long touch gives one effect";
        EXPECT_EQ(rules.reports[0].code, kind.code);
        EXPECT_EQ(rules.reports[0].b, 1);
        EXPECT_EQ(rules.reports[0].point, Vec2(0, 0));

        block->contact(Vec2(3.5f, 5));  // a second fixture of the ball while still touching
        block->notify(ball);
        EXPECT_EQ(rules.reports.size(), 1u);

        // Ending the contact lets the next one count as new. Over the two notify() calls that
        // follow, exactly one more report arrives.
        block->endContact(Vec2());
        block->notify(ball);
        block->contact(Vec2(3.5f, 5));
        block->notify(ball);
        EXPECT_EQ(rules.reports.size(), 2u) << "leaving and touching again gives a fresh effect";
    }
}

TEST(BallEffectChanger, TouchBetweenTwoStepsGivesNoEffect) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        auto block = kind.make(Vec2(0, 0));
        test::RecordingStateReceiver rules;
        block->setListener(&rules);
        block->contact(Vec2());
        // The contact ends before any notify(), which withdraws the pending effect.
        block->endContact(Vec2());
        BallHandler ball = ballAt(Vec2(0.5f, -0.5f));
        block->notify(ball);
        EXPECT_TRUE(rules.reports.empty());
    }
}

TEST(BallEffectChanger, TouchAfterARestartArmsTheEffectAgain) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        auto block = kind.make(Vec2(0, 0));
        test::RecordingStateReceiver rules;
        block->setListener(&rules);
        block->contact(Vec2());
        // A restart has to clear the contact as well as the pending effect: with the contact left
        // set, the next touch would count as a continued one and arm nothing.
        block->reset();
        EXPECT_FALSE(block->isEffectPending());
        EXPECT_FALSE(block->isInContact());
        BallHandler ball = ballAt(Vec2(0.5f, -0.5f));
        block->notify(ball);
        EXPECT_TRUE(rules.reports.empty()) << "the touch before the restart is gone";
        block->contact(Vec2());
        block->notify(ball);
        EXPECT_EQ(rules.reports.size(), 1u);
    }
}

TEST(BallEffectChanger, MakesANewDrawingOnEveryRequest) {
    for (const Kind& kind : KINDS) {
        SCOPED_TRACE(kind.name);
        auto block = kind.make(Vec2(0, 0));
        // Holding both nodes keeps the first from being freed, so its address cannot be reused and
        // the comparison is meaningful.
        engine::RefPtr<engine::Node> first = block->toNode();
        engine::RefPtr<engine::Node> second = block->toNode();
        ASSERT_TRUE(first && second);
        EXPECT_NE(first.get(), second.get());
    }
}

TEST(BallEffectChanger, BallRestingOnALevitationBlockGetsOneEffectAndCanStandOnIt) {
    // The block sits on the floor in the middle of the level; the ball is set down on it.
    engine::RefPtr<LevelData> level = test::levelFromRows({
        ".....",
        ".....",
        ".....",
        ".....",
        "#####",
    });
    Box2dPhysicsWrapper physics;
    physics.init();
    physics.setWorldSize(level->getMapSize());
    for (const BlockData& block : level->getMap()) {
        // Cells with id 0 get no body in the world; the rest of the map, here the floor row, does.
        if (block.getId() != 0) physics.addBlock(block, level->categorizeBlock(block));
    }
    // Declared after the physics wrapper, the block is destroyed before the wrapper whose address
    // it is given.
    Levitation levitation(Vec2(2, 3), BallHandler::NONE);
    test::RecordingStateReceiver rules;
    levitation.setListener(&rules);
    levitation.setPhysicsWrapper(&physics);
    // The block's top edge is at y = 3, so a centre at 2.49 with radius 0.5 starts the ball 0.01
    // above it.
    BallHandler ball = ballAt(Vec2(2.5f, 2.49f));
    physics.addBall(ball);
    for (int step = 0; step < 120; ++step) {
        // Each of the 120 steps, two seconds in total, moves the world first, then copies the new
        // position to the ball, and then lets the block act on it.
        physics.update(1.0f / 60);
        ball.setPosition(physics.getBallPosition());
        levitation.notify(ball);
    }
    EXPECT_EQ(rules.codes(), std::vector<int>{5});
    // Resting means 3 - 0.5 = 2.5; the tolerance allows for the slight overlap or gap the solver
    // leaves.
    EXPECT_NEAR(ball.getPosition().y, 2.5f, 0.05f) << "the ball rests on the block";
    EXPECT_EQ(ball.getPositionState(), 0) << "the block is ground to the ball";
}

}  // namespace
}  // namespace Tavrino
