/*
 * Checks where a level's teaching signs are put and how many there are. Each test draws a fixture
 * level, lets placeIn add signs to its content layer, and then collects them from that layer's
 * children. Restarting the game removes the signs, so they have to be placed again afterwards,
 * while placing twice without a restart must not double them.
 */
#include "presentation/TeachingSign.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/I18N.h"
#include "services/TextBundles.h"
#include "tests/presentation/support/DrawnLevel.h"
#include "tests/support/FixtureText.h"

namespace Tavrino {
namespace {

using testing::DrawnLevel;
using testing::LevelStage;

// Keeps the order of the layer's children, which the tests rely on when they take the rings' sign
// as the first and the exit's as the second.
std::vector<TeachingSign*> signsIn(LevelLayer& layer) {
    std::vector<TeachingSign*> signs;
    for (engine::Node* child : layer.getContentLayer()->getChildren()) {
        if (auto* sign = dynamic_cast<TeachingSign*>(child)) signs.push_back(sign);
    }
    return signs;
}

class TeachingSignTest : public ::testing::Test {
protected:
    void SetUp() override { loadTextBundles(Loc::I18N::getInstance(), "en"); }
    LevelStage stage{960, 540};
};

// Level rows count down from the top while the scene's y counts up, so in this level of height 8 a
// floor line at row 7.5 becomes y = 0.5. Across, each sign stands DISTANCE left of a point one
// block past the object's x: 7 for the ring at 6, 13 for the exit at 12.
TEST_F(TeachingSignTest, StandsBeforeTheFirstRingAndBeforeTheExitOnTheirFloorLines) {
    // A 16 x 8 level: a ring at (6, 5.5), the exit at (12, 5).
    DrawnLevel drawn(stage, ::test::fixtureText("levels/ring-then-exit.json"));
    TeachingSign::placeIn(*drawn.layer, *drawn.level);
    const std::vector<TeachingSign*> signs = signsIn(*drawn.layer);
    ASSERT_EQ(signs.size(), 2u);
    EXPECT_EQ(signs[0]->getSubject(), TeachingSign::Subject::RINGS);
    EXPECT_FLOAT_EQ(signs[0]->getPosition().x, 7 - TeachingSign::DISTANCE);
    EXPECT_FLOAT_EQ(signs[0]->getPosition().y, 8 - 7.5f);
    EXPECT_EQ(signs[1]->getSubject(), TeachingSign::Subject::EXIT);
    EXPECT_FLOAT_EQ(signs[1]->getPosition().x, 13 - TeachingSign::DISTANCE);
    EXPECT_FLOAT_EQ(signs[1]->getPosition().y, 1);
    // Drawn behind the ball, at its size in blocks.
    EXPECT_LT(signs[0]->getLocalZOrder(), 0);
    // The picture keeps its own pixel size, so only content size times scale gives the width in
    // blocks.
    EXPECT_NEAR(signs[0]->getContentSize().width * signs[0]->getScale(), TeachingSign::WIDTH, 1e-4);
}

// The two calls in a row stand for a repeated placing; after the restart the layer must be free of
// signs before they are placed once more.
TEST_F(TeachingSignTest, PlacingAgainAfterARestartLeavesOneSignOfEach) {
    DrawnLevel drawn(stage, ::test::fixtureText("levels/ring-then-exit.json"));
    TeachingSign::placeIn(*drawn.layer, *drawn.level);
    TeachingSign::placeIn(*drawn.layer, *drawn.level);
    EXPECT_EQ(signsIn(*drawn.layer).size(), 2u);
    drawn.game->restart();
    EXPECT_TRUE(signsIn(*drawn.layer).empty());
    TeachingSign::placeIn(*drawn.layer, *drawn.level);
    EXPECT_EQ(signsIn(*drawn.layer).size(), 2u);
}

TEST_F(TeachingSignTest, ALevelWithoutRingsGetsOnlyTheExitsSign) {
    DrawnLevel drawn(stage, ::test::fixtureText("levels/short-corridor.json"));
    TeachingSign::placeIn(*drawn.layer, *drawn.level);
    const std::vector<TeachingSign*> signs = signsIn(*drawn.layer);
    ASSERT_EQ(signs.size(), 1u);
    EXPECT_EQ(signs[0]->getSubject(), TeachingSign::Subject::EXIT);
}

}  // namespace
}  // namespace Tavrino
