#include "presentation/Camera2D.h"

#include <gtest/gtest.h>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace Tavrino {
namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;

/// A camera over a level of the given size with a view of the given size and a dead zone of
/// 2 × 2 blocks, as the level layer sets it up.
Camera2D& setUp(Camera2D& camera, Size level, Size frame, Size deadZone = {2, 2}) {
    camera.setLevelSize(level);
    camera.setFrameSize(frame);
    camera.setElementRect(Rect(Vec2(123, 456), deadZone));
    return camera;
}

TEST(Camera, FollowsTheBallOnlyOnceItLeavesTheDeadZoneAndStopsAtTheLevelsEdges) {
    // One axis at a time: a level 40 wide with a view 10 wide; y stays pinned (level lower than
    // the view). Each step is the ball's x after the previous ones, and the expected view origin.
    const struct Step {
        float ballX;
        float viewOrigin;
    } steps[] = {
        {5, 1},      // t = 0 lies in the fresh zone 0..2, whose centre is the view origin
        {6, 1},      // t = 1: still inside
        {8, 2},      // t = 3 overshoots the zone's end by 1: the view moves by exactly that
        {7.5f, 2},   // back within the zone (1..3): the view stays
        {6, 2},      // t = 1, on the zone's lower end: still inside
        {5, 1},      // t = 0 undershoots by 1
        {0, 0},      // t = -5: clamped at the left edge; the zone becomes -1..1
        {5.5f, 0},   // t = 0.5 inside the re-centred zone: no move off the edge yet
        {7, 1},      // t = 2 leaves it by 1
        {100, 30},   // far beyond the right end: L − F
        {34, 30},    // t = 29, inside the zone re-centred on 30 (29..31)
        {33, 29},    // t = 28 leaves it downwards by 1
    };
    Camera2D camera;
    setUp(camera, {40, 5}, {10, 8});
    for (const Step& step : steps) {
        SCOPED_TRACE(step.ballX);
        camera.setCurrentPosition({step.ballX, 3});
        EXPECT_EQ(camera.getPosition(), Vec2(-step.viewOrigin, 0));
    }
}

TEST(Camera, EdgeCasesOfTheFollowRule) {
    const struct Case {
        const char* name;
        Size level;
        Size frame;
        Size deadZone;
        Vec2 ball;
        Vec2 position;
    } cases[] = {
        {"a level narrower than the view is pinned left", {6, 40}, {10, 8}, {2, 2}, {5, 20}, {0, -15}},
        {"a level lower than the view is pinned to the bottom", {40, 4}, {10, 8}, {2, 2}, {20, 3}, {-14, 0}},
        {"a frame as wide as the level", {10, 8}, {10, 8}, {2, 2}, {9, 7}, {0, 0}},
        {"far beyond the level's end", {40, 30}, {10, 8}, {2, 2}, {1000, 1000}, {-30, -22}},
        {"far before the level's start", {40, 30}, {10, 8}, {2, 2}, {-1000, -1000}, {0, 0}},
        {"no dead zone yet: the ball is centred", {40, 30}, {10, 8}, {0, 0}, {17, 13}, {-12, -9}},
        {"no dead zone, clamped at the end", {40, 30}, {10, 8}, {0, 0}, {39, 29}, {-30, -22}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Camera2D camera;
        setUp(camera, each.level, each.frame, each.deadZone);
        camera.setCurrentPosition(each.ball);
        // The zone of a fresh camera sits at 0 (the rectangle's own origin is ignored): the
        // first call catches up with the ball.
        camera.getPosition();
        EXPECT_EQ(camera.getPosition(), each.position);
    }
}

TEST(Camera, RepeatedCallsAndTheFrameAgree) {
    Camera2D camera;
    setUp(camera, {40, 30}, {10, 8});
    camera.setCurrentPosition({20, 15});
    const Vec2 first = camera.getPosition();
    EXPECT_EQ(camera.getPosition(), first);
    const Rect frame = camera.getFrame();
    EXPECT_EQ(frame, Rect(-first, Size(10, 8)));
    EXPECT_EQ(camera.getFrame(), frame);
}

TEST(Camera, TheOneAxisStepMovesTheZoneByTheOvershootAndClamps) {
    const struct Case {
        float point, origin, size, frame, level, centre;
    } cases[] = {
        {10, 4, 2, 10, 40, 5},    // t = 5 inside 4..6: the zone stays, centre 5
        {13, 4, 2, 10, 40, 7},    // t = 8 beyond 6 by 2
        {5, 4, 2, 10, 40, 1},     // t = 0, 4 below the zone: it moves to 0..2
        {45, 30, 2, 10, 40, 30},  // clamped at L − F
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.point);
        const float centre = Camera2D::getCoord(each.point, each.origin, each.size, each.origin,
                                                each.origin + each.size, each.frame, each.level);
        EXPECT_FLOAT_EQ(centre, each.centre);
    }
}

TEST(Camera, ABottomInsetKeepsTheLevelAboveItWhereTheViewStopsAtTheBottom) {
    struct Case {
        float inset;
        float ballY;
        float viewY;  ///< the view origin's y: negative shows what lies under the level
    };
    // A level 13 blocks high under a view of 8; the ball near the floor, in the middle and at the top.
    const Case cases[] = {
        {0, 2.5f, 0},    {1.5f, 2.5f, -1.5f}, {2, 1.5f, -2},
        {1.5f, 8, 2.25f}, {1.5f, 12, 5},        {0, 12, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "inset " << c.inset << ", ball at " << c.ballY);
        Camera2D camera;
        setUp(camera, Size(100, 13), Size(14, 8));
        camera.setBottomInset(c.inset);
        camera.restartFollowing();
        camera.setCurrentPosition(Vec2(3, c.ballY));
        for (int settle = 0; settle < 20; ++settle) camera.getPosition();
        const Rect frame = camera.getFrame();
        EXPECT_FLOAT_EQ(frame.origin.y, c.viewY);
        EXPECT_GE(c.ballY - 0.5f, frame.origin.y + c.inset) << "the ball above the inset";
        EXPECT_LE(frame.getMaxY(), 13) << "never above the level's top";
    }
}

TEST(Camera, MovingAPlainNodeByThePositionShowsTheBallInTheView) {
    Camera2D camera;
    setUp(camera, {40, 30}, {10, 8});
    engine::RefPtr<engine::Node> level = engine::Node::create();
    for (Vec2 ball : {Vec2(3, 3), Vec2(12, 9), Vec2(25, 14), Vec2(39, 29)}) {
        SCOPED_TRACE(ball.x);
        camera.setCurrentPosition(ball);
        level->setPosition(camera.getPosition());
        const Vec2 onScreen = level->getPosition() + ball;
        EXPECT_GE(onScreen.x, 0);
        EXPECT_LE(onScreen.x, 10);
        EXPECT_GE(onScreen.y, 0);
        EXPECT_LE(onScreen.y, 8);
    }
}

TEST(Camera, RestartedOnANewFrameShowsWhatANewCameraOfThatFrameShows) {
    struct Case {
        const char* name;
        Vec2 ball;
    };
    const Case cases[] = {
        {"ball by the left edge", {1.5f, 2}},
        {"ball a little way in", {3.5f, 2}},
        {"ball mid-level", {25, 12}},
        {"ball by the far edge", {39, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Followed at 16:9 from the level's corner to the ball, then the window turns upright.
        Camera2D resized;
        setUp(resized, Size(40, 30), Size(14.2f, 8));
        resized.getPosition();
        resized.setCurrentPosition(c.ball);
        resized.getPosition();
        resized.setFrameSize(Size(4.5f, 8));
        resized.restartFollowing();

        // Made upright: shown from the corner before the first step, then the ball.
        Camera2D fresh;
        setUp(fresh, Size(40, 30), Size(4.5f, 8));
        fresh.getPosition();
        fresh.setCurrentPosition(c.ball);
        EXPECT_EQ(resized.getPosition(), fresh.getPosition());
    }
}

}  // namespace
}  // namespace Tavrino
