#include "simulation/NearbyObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "simulation/Bubble.h"
#include "simulation/Ring.h"
#include "simulation/Spider.h"
#include "simulation/Spike.h"
#include "tests/simulation/support/ObjectTestDoubles.h"

namespace Tavrino {
namespace {

using engine::Vec2;

/// A level row: spikes every ten cells along y = 6, a ring and a bubble among them, and a
/// spider, which walks every step and so is always looked at.
class NearbyObjectsTest : public testing::Test {
protected:
    NearbyObjectsTest() {
        for (int x = 0; x < 100; x += 10) objects.push_back(std::make_unique<Spike>(Vec2(x, 6), BallHandler::TOP, Spike::SMALL));
        objects.push_back(std::make_unique<Ring>(Vec2(31, 5), BallHandler::TOP, Ring::SMALL));
        objects.push_back(std::make_unique<Bubble>(Vec2(72, 5), BallHandler::NONE));
        objects.push_back(std::make_unique<Spider>());
        nearby.build(objects);
    }

    static Circle ballAt(Vec2 centre) { return test::ballAt(centre).getBallCircle(); }

    std::vector<std::unique_ptr<BallListenerCastableToNode>> objects;
    NearbyObjects nearby;
};

TEST_F(NearbyObjectsTest, TheFirstStepAfterABuildLooksAtEveryObject) {
    EXPECT_EQ(nearby.near(ballAt(Vec2(500, 500))).size(), objects.size());
}

TEST_F(NearbyObjectsTest, AStepLooksOnlyAtObjectsNearTheBallAndThoseThatActEverywhere) {
    nearby.near(ballAt(Vec2(500, 500)));
    const std::size_t spider = objects.size() - 1;
    EXPECT_EQ(nearby.near(ballAt(Vec2(500, 500))), (std::vector<std::size_t>{spider}));
    // Above the spike at x 20, far from every other reach.
    EXPECT_EQ(nearby.near(ballAt(Vec2(20.5f, 5.5f))), (std::vector<std::size_t>{2, spider}));
    // Over the spike at 30 and the ring beside it: both, in the level's order, and the spike at
    // 20 once more, which the ball has just left.
    EXPECT_EQ(nearby.near(ballAt(Vec2(30.5f, 5.5f))), (std::vector<std::size_t>{2, 3, 10, spider}));
}

TEST_F(NearbyObjectsTest, AnObjectNearTheBallLastStepIsLookedAtOnceMoreToSeeItLeave) {
    nearby.near(ballAt(Vec2(500, 500)));
    nearby.near(ballAt(Vec2(40.5f, 5.5f)));
    const std::size_t spider = objects.size() - 1;
    EXPECT_EQ(nearby.near(ballAt(Vec2(500, 500))), (std::vector<std::size_t>{4, spider}));
    EXPECT_EQ(nearby.near(ballAt(Vec2(500, 500))), (std::vector<std::size_t>{spider}));
}

TEST_F(NearbyObjectsTest, ASpikeLeftAndMetAgainHurtsAgain) {
    test::RecordingStateReceiver rules;
    for (const auto& object : objects) object->setListener(&rules);
    BallHandler ball = test::ballAt(Vec2(60.5f, 5.8f));
    const std::vector<Vec2> path = {{60.5f, 5.8f}, {60.5f, 5.8f}, {70.5f, 2}, {60.5f, 5.8f}};
    for (Vec2 centre : path) {
        ball.setPosition(centre);
        for (std::size_t index : nearby.near(ball.getBallCircle())) {
            if (index != objects.size() - 1) objects[index]->notify(ball);
        }
    }
    EXPECT_EQ(rules.reports.size(), 2u);
}

TEST(NearbyObjects, FarFlungObjectsAndABallAtNoPlaceKeepTheGridSmallAndSound) {
    std::vector<std::unique_ptr<BallListenerCastableToNode>> objects;
    objects.push_back(std::make_unique<Spike>(Vec2(2, 6), BallHandler::TOP, Spike::SMALL));
    objects.push_back(std::make_unique<Spike>(Vec2(500000, 500000), BallHandler::TOP, Spike::SMALL));
    objects.push_back(std::make_unique<Spike>(Vec2(1e9f, 0), BallHandler::TOP, Spike::SMALL));
    NearbyObjects nearby;
    nearby.build(objects);
    nearby.near(test::ballAt(Vec2(-50, -50)).getBallCircle());
    // Beyond any level's size: always looked at.
    EXPECT_EQ(nearby.near(test::ballAt(Vec2(-50, -50)).getBallCircle()), (std::vector<std::size_t>{2}));
    EXPECT_EQ(nearby.near(test::ballAt(Vec2(500000.5f, 499999.8f)).getBallCircle()), (std::vector<std::size_t>{1, 2}));
    const float nowhere = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::size_t>& chosen = nearby.near(Circle{nowhere, nowhere, 0.5f});
    EXPECT_TRUE(std::is_sorted(chosen.begin(), chosen.end()));
    EXPECT_NE(std::find(chosen.begin(), chosen.end(), 2u), chosen.end());
}

}  // namespace
}  // namespace Tavrino
