/*
 * Checks the menu's bar of money and keys: where its parts stand, which of them answer a tap, and
 * how it takes up new amounts. Each test sets up user data and resources, puts a bar into the
 * running scene and reads its labels or taps its children. The bar reports taps on the keys
 * through a callback that adds to the fixture's counter, which is how the tests tell a live part
 * from a dead one.
 */
#include "shell/MainMenuStatusBar.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "progress/UserDataHandler.h"
#include "shell/GameResources.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/TTUSizing.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

class MainMenuStatusBarTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        GameResources::load();
    }

    /// A bar in the running scene, counting the taps on its keys.
    MainMenuStatusBar* showBar(float keyShift) {
        // The callback holds the fixture's this, so the bar must not be tapped after the fixture
        // is gone.
        MainMenuStatusBar* bar = MainMenuStatusBar::create(keyShift, [this] { ++keyTaps; });
        stage.scene->addChild(bar);
        return bar;
    }

    test::RunningScene stage;
    int keyTaps = 0;
};

TEST_F(MainMenuStatusBarTest, LaysOutMoneyAndKeysWithTheKeyGroupShifted) {
    // The amounts are set before the bar is made, so it has to show them without a call to
    // showAmounts.
    UserDataHandler::getInstance().setMoneyAmount(250);
    UserDataHandler::getInstance().setKeyAmount(4);
    // A shift of -60 moves the key count from x = 525 to 465, while the money stays at 225.
    for (float shift : {0.0f, -60.0f}) {
        SCOPED_TRACE(shift);
        MainMenuStatusBar* bar = showBar(shift);
        EXPECT_FLOAT_EQ(bar->getScale(), TTU::getInterfaceScale());
        EXPECT_EQ(bar->getAnchorPoint(), engine::Vec2(0, 0));
        EXPECT_EQ(bar->getMoneyLabel()->getString(), "250");
        EXPECT_EQ(bar->getMoneyLabel()->getPosition(), engine::Vec2(225, 5));
        EXPECT_EQ(bar->getKeyLabel()->getString(), "4");
        EXPECT_EQ(bar->getKeyLabel()->getPosition(), engine::Vec2(525 + shift, 5));
        EXPECT_FLOAT_EQ(bar->getKeyLabel()->getScale(), 1 / TTU::getFontScale());
        EXPECT_EQ(bar->getKeyArea()->getPosition(), engine::Vec2(525 + shift, 5)) << "over the key count";
        bar->removeFromParent();
    }
}

TEST_F(MainMenuStatusBarTest, TheKeyCountTakesTapsThroughAnAreaThatDrawsNothing) {
    MainMenuStatusBar* bar = showBar(0);
    engine::Widget* area = bar->getKeyArea();
    EXPECT_EQ(dynamic_cast<engine::Button*>(area), nullptr) << "no picture behind it";
    EXPECT_TRUE(area->getChildren().empty());
    EXPECT_EQ(area->getContentSize(), engine::Size(150, 60));
    // Anchored at the middle of its left edge and placed at (525, 5), the area spans x from 525 to
    // 675 and y from -25 to 35 in the bar.
    EXPECT_EQ(area->getAnchorPoint(), engine::Vec2(0, 0.5f));
    EXPECT_FLOAT_EQ(area->getScale(), 1);

    // Near the area's right end, past the count's short text.
    test::RunningScene::tapAt(area->convertToWorldSpace(engine::Vec2(140, 30)));
    EXPECT_EQ(keyTaps, 1);
    for (engine::Node* child : bar->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        if (!sprite) continue;
        // The count must stay at the 1 from the tap above. The key icon may not turn up among
        // these sprites, as a tap on it would raise the count.
        test::RunningScene::tap(sprite);
        EXPECT_EQ(keyTaps, 1) << "the coin opens nothing";
    }
}

TEST_F(MainMenuStatusBarTest, TheKeyIconIsTappedToo) {
    MainMenuStatusBar* bar = showBar(0);
    for (engine::Node* child : bar->getChildren()) {
        // The icon is found by its place, 45 left of the count. If it moves, nothing is tapped and
        // the check below fails.
        if (child->getPosition() == engine::Vec2(480, 0)) test::RunningScene::tap(child);
    }
    EXPECT_EQ(keyTaps, 1);
}

TEST_F(MainMenuStatusBarTest, ShowsNewAmountsAndNoPlusSignForKeysNobodySells) {
    UserDataHandler& progress = UserDataHandler::getInstance();
    progress.setMoneyAmount(5);
    progress.setKeyAmount(1);
    MainMenuStatusBar* bar = showBar(0);
    // These changes come after the bar is built, so they reach the labels through showAmounts.
    progress.setMoneyAmount(70);
    progress.setKeyAmount(12345);
    bar->showAmounts();
    EXPECT_EQ(bar->getMoneyLabel()->getString(), "70");
    EXPECT_EQ(bar->getKeyLabel()->getString(), "12345");
    // The coin, the money, the key, its count and the area over it: nothing that promises more.
    EXPECT_EQ(bar->getChildrenCount(), 5u);
}

}  // namespace
}  // namespace Tavrino
