/*
 * Runs the main menu in a scene and drives it as a player would, by taps, keys and a resized
 * window, then reads back its bars, strip and overlays. `showMenu` adds a menu, gives it a pack
 * and lets enough frames pass for the bars to slide in and the strip to settle; tests of the
 * entrance itself do this by hand. Much of the menu's work is put off to a later step, so checks
 * often stand on both sides of a `stage.frame()`. The strip can be replaced by a refresh, so its
 * children are fetched again after one.
 */
#include "shell/MainMenuLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "progress/ContentRegistration.h"
#include "simulation/LevelInfo.h"
#include "services/I18N.h"
#include "progress/UserDataHandler.h"
#include "game_screen/GameGraphLayer.h"
#include "progress/GameProcessManager.h"
#include "services/AudioManager.h"
#include "shell/MainMenuLayout.h"
#include "engine/base/EventDispatcher.h"
#include "engine/ui/FocusNavigator.h"
#include "progress/screens/StoreZaziLayer.h"
#include "shell/GameResources.h"
#include "shell/LevelStrip.h"
#include "shell/MainMenuStatusBar.h"
#include "shell/RootLayer.h"
#include "simulation/LevelData.h"
#include "shell/StatusScreen.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/CommonBackground.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"
#include "tests/game_screen/support/GameScreenDoubles.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/shell/support/FixturePack.h"
#include "services/TextBundles.h"

namespace Tavrino {
namespace {

using test::firstOpened;
using test::packOf;

/// The strip's children of one z-order (tiles 2, ropes 1, stars 0), in the order they were added.
std::vector<engine::Node*> stripChildren(const MainMenuLayer& menu, int z) {
    // The nodes belong to the strip the menu has at this moment; after a rebuild the list has to
    // be taken anew.
    std::vector<engine::Node*> found;
    for (engine::Node* child : menu.getScroll()->getStrip()->getChildren()) {
        if (child->getLocalZOrder() == z) found.push_back(child);
    }
    return found;
}

// Finds the first information window directly under the menu, or null when none is open, which
// tests use to show that nothing was said.
InformationWindow* informationIn(engine::Node& menu) {
    for (engine::Node* child : menu.getChildren()) {
        if (auto* information = dynamic_cast<InformationWindow*>(child)) return information;
    }
    return nullptr;
}

class MainMenuLayerTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        GameResources::load();
        // Several tests compare whole messages, so the English texts are loaded whatever language
        // was in use before.
        loadTextBundles(Loc::I18N::getInstance(), "en");
    }

    /// A menu in the running scene with the pack, its strip in place.
    MainMenuLayer* showMenu(PackInfo* pack) {
        MainMenuLayer* menu = MainMenuLayer::create();
        stage.scene->addChild(menu);
        menu->setPackSpec(pack);
        // Long enough for the bars' entrance, after which the strip is moved from off screen into
        // place.
        stage.frames(0.3f);
        return menu;
    }

    test::RunningScene stage;
    // Factor from the layout's units to the view's. The bars' height of 60 units, for instance, is
    // 90 in the view.
    const float k = 1.5f;
};

TEST_F(MainMenuLayerTest, TheStripOfTenLevelsEndsOneMarginAfterItsLastTile) {
    MainMenuLayer* menu = MainMenuLayer::create();
    stage.scene->addChild(menu);
    menu->setPackSpec(packOf(firstOpened(10, 1)));
    const float width = std::trunc(menu->getContentSize().width);
    // Ten levels need 195 + 275 * 10 = 2945 units, and one view width is added while the strip
    // waits off screen.
    EXPECT_FLOAT_EQ(menu->getScroll()->getInnerContainerSize().width, (width + 2945) * k);
    EXPECT_FLOAT_EQ(menu->getScroll()->getInnerContainerSize().height, 520 * k);
    EXPECT_FLOAT_EQ(menu->getScroll()->getStrip()->getPositionX(), width) << "off screen until the bars are in";
    stage.frames(0.3f);
    EXPECT_FLOAT_EQ(menu->getScroll()->getInnerContainerSize().width, 2945 * k);
    EXPECT_FLOAT_EQ(menu->getScroll()->getStrip()->getPositionX(), 0);
    EXPECT_FLOAT_EQ(menu->getScroll()->getInnerContainer()->getScale(), k);

    // The last tile's right edge, in the view's units, lies inside the container by less
    // than the left margin before the first tile.
    engine::Node* last = stripChildren(*menu, 2).back();
    // Tile positions are in the strip's units and the container's size is in the view's, so the
    // right edge is scaled before the two are compared.
    const float lastRight = (last->getPositionX() + TTU::getRealSpriteSize(last).width) * k;
    const float containerWidth = menu->getScroll()->getInnerContainerSize().width;
    EXPECT_LT(lastRight, containerWidth);
    EXPECT_GT(lastRight, containerWidth - LevelStrip::STRIP_MARGIN * k);
}

TEST_F(MainMenuLayerTest, BoundsTheBackdropScrollWhenTheStripFitsTheScreen) {
    struct Case {
        float x, inner, view, expected;
    };
    // The ratio is the distance scrolled over the distance that can be scrolled, held between 0
    // and 1. With 4000 in a view of 1920 that distance is 2080, so -1040 gives 0.5, -3000 is cut
    // to 1 and a pull past the start, 100, to 0. A strip as wide as the view or narrower leaves
    // nothing to scroll, and the answer is 0 instead of a division by zero.
    const Case cases[] = {
        {0, 4000, 1920, 0},      {-2080, 4000, 1920, 1}, {-1040, 4000, 1920, 0.5f},
        {-3000, 4000, 1920, 1},  {100, 4000, 1920, 0},   {0, 1920, 1920, 0},
        {-50, 1500, 1920, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + " in " + std::to_string(c.inner));
        const float ratio = MainMenuLayer::backgroundScrollFor(c.x, c.inner, c.view);
        EXPECT_FLOAT_EQ(ratio, c.expected);
    }
}

TEST_F(MainMenuLayerTest, MoneyAndKeysFollowTheStoreWithinAFrameAndTheStripGoesBackToTheLastOpened) {
    UserDataHandler& progress = UserDataHandler::getInstance();
    progress.setMoneyAmount(120);
    progress.setKeyAmount(3);
    MainMenuLayer* menu = showMenu(packOf(firstOpened(30, 5)));
    EXPECT_EQ(menu->getStatusBar()->getMoneyLabel()->getString(), "120");
    EXPECT_EQ(menu->getStatusBar()->getKeyLabel()->getString(), "3");
    const LevelStrip* strip = menu->getScroll();
    const float startX = strip->getInnerContainerPosition().x;
    // Scrolled away on purpose, so that the return to the last opened level can be seen after the
    // refresh.
    menu->getScroll()->setInnerContainerPosition(engine::Vec2(startX - 500, 0));

    // The menu notices a changed amount of money by itself on the next frame and refreshes
    // everything, which also puts the strip back at its starting offset.
    progress.setMoneyAmount(45);
    stage.frame();
    EXPECT_EQ(menu->getStatusBar()->getMoneyLabel()->getString(), "45");
    EXPECT_EQ(menu->getScroll(), strip) << "the levels are as they were: the same strip";
    EXPECT_FLOAT_EQ(menu->getScroll()->getInnerContainerPosition().x, startX);

    // Keys alone do not change the money: they show at the next refresh.
    progress.setKeyAmount(12);
    stage.frame();
    EXPECT_EQ(menu->getStatusBar()->getKeyLabel()->getString(), "3");
    menu->updateData();
    EXPECT_EQ(menu->getStatusBar()->getKeyLabel()->getString(), "12");
}

TEST_F(MainMenuLayerTest, ARefreshBuildsTheStripAgainOnlyWhenALevelItShowsChanged) {
    PackInfo* pack = packOf(firstOpened(10, 3));
    MainMenuLayer* menu = showMenu(pack);
    // Holding the old strip lets the test look at its parent after it is replaced, and keeps a new
    // strip from being given the same address, which would spoil the comparison.
    const engine::RefPtr<LevelStrip> first = menu->getScroll();
    menu->updateData();
    EXPECT_EQ(menu->getScroll(), first);

    // Level 4 is the next one after the three opened, so the last opened index goes from 2 to 3.
    pack->getLevel(4)->setOpened(true);
    menu->updateData();
    ASSERT_NE(menu->getScroll(), first);
    EXPECT_EQ(menu->getScroll()->getParent(), menu);
    EXPECT_EQ(first->getParent(), nullptr) << "the old strip is gone";
    EXPECT_EQ(menu->getLastOpenedIndex(), 3);
    EXPECT_EQ(menu->getFocus()->getFocused(), menu->getScroll()->getOpenedTiles().back()) << "keys on the new tile";
    // No frame has run since the refresh, so a rebuilt strip is settled at once and does not wait
    // off screen as at the menu's entrance.
    EXPECT_FLOAT_EQ(menu->getScroll()->getStrip()->getPositionX(), 0) << "in place at once";
}

TEST_F(MainMenuLayerTest, TheBarsSlideDownIntoView) {
    MainMenuLayer* menu = MainMenuLayer::create();
    stage.scene->addChild(menu);
    const float height = menu->getContentSize().height;
    // The bar starts 60 units above the top edge and ends 60 below it, each scaled by 1.5 to 90.
    EXPECT_FLOAT_EQ(menu->getStatusBar()->getPositionY(), height + 60 * k);
    stage.frames(0.3f);
    EXPECT_FLOAT_EQ(menu->getStatusBar()->getPositionY(), height - 60 * k);
    // The buttons bar is placed in unscaled units, hence the height divided by `k`; times 1.5 this
    // is the same line as the status bar's.
    EXPECT_FLOAT_EQ(menu->getButtonsBar()->getPositionY(), height / k - 60);
}

// The player may dismiss the status screen while the sync is still running. The reply then has to
// cope with a screen that has already left the menu, and still refresh the progress and report
// success.
TEST_F(MainMenuLayerTest, AStatusScreenTappedAwayBeforeTheSyncReplyIsForgottenSafely) {
    MainMenuLayer* menu = showMenu(packOf(firstOpened(5, 2)));
    ASSERT_NE(menu->getSyncButton(), nullptr);
    test::RunningScene::tap(menu->getSyncButton());
    StatusScreen* status = menu->getStatusScreen();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isClickable());
    EXPECT_EQ(status->getParent(), menu);

    test::RunningScene::tap(status->getDimmer());
    EXPECT_EQ(status->getParent(), nullptr) << "a tap removes the screen";
    stage.frame();
    // A change of keys alone starts no refresh, so the 7 seen below must come from the handling of
    // the reply.
    UserDataHandler::getInstance().setKeyAmount(7);
    menu->synchronizationSuccess();
    // The tap took the screen out of the menu's children, yet the menu still refers to it until
    // the step after the reply.
    EXPECT_NE(menu->getStatusScreen(), nullptr) << "the reply waits for the next action step";
    stage.frame();
    EXPECT_EQ(menu->getStatusScreen(), nullptr);
    EXPECT_EQ(menu->getStatusBar()->getKeyLabel()->getString(), "7") << "the progress was read again";
    InformationWindow* done = informationIn(*menu);
    ASSERT_NE(done, nullptr) << "the game says the copy is made";
    EXPECT_EQ(done->getTextLabel()->getString(), "Done! Your progress is synced.");
}

TEST_F(MainMenuLayerTest, AFailedOrCancelledSyncSaysNothing) {
    MainMenuLayer* menu = showMenu(packOf(firstOpened(5, 2)));
    test::RunningScene::tap(menu->getSyncButton());
    // The failure is also handled on the next frame, so the frame below has to pass before the
    // absence of a window means anything.
    menu->synchronizationFailure();
    stage.frame();
    EXPECT_EQ(informationIn(*menu), nullptr);
}

TEST_F(MainMenuLayerTest, TheKeysInTheStatusBarTellWhatKeysAreForAndHowManyThereAre) {
    UserDataHandler::getInstance().setKeyAmount(3);
    MainMenuLayer* menu = showMenu(packOf(firstOpened(5, 2)));
    stage.frame();
    test::RunningScene::tap(menu->getStatusBar()->getKeyArea());
    InformationWindow* keys = informationIn(*menu);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->getTextLabel()->getString(),
              "Stuck on a level? After you lose it, choose Skip and a key passes it for you. Keys you have: 3");
    EXPECT_FALSE(menu->isStoreOpen()) << "the store sells no keys";
}

TEST_F(MainMenuLayerTest, AStatusScreenRemovedByTheSyncReplyTakesNoLaterTap) {
    MainMenuLayer* menu = showMenu(packOf(firstOpened(5, 2)));
    test::RunningScene::tap(menu->getSyncButton());
    // This reference keeps the screen alive past its removal, so that its parent can be checked.
    engine::RefPtr<StatusScreen> status = menu->getStatusScreen();
    ASSERT_NE(status, nullptr);
    menu->synchronizationFailure();
    stage.frame();
    EXPECT_EQ(menu->getStatusScreen(), nullptr);
    EXPECT_EQ(status->getParent(), nullptr);
    // Gives up the test's own hold before the next tap, so that the tap does not depend on the
    // test keeping the old screen alive.
    status = nullptr;
    stage.frame();
    // The strip hears touches again.
    test::RunningScene::tap(stripChildren(*menu, 2)[1]);
    EXPECT_NE(menu->getStatusScreen(), nullptr) << "the last opened tile was chosen";
}

TEST_F(MainMenuLayerTest, ALevelThatCannotBeLoadedLeavesTheMenuAsItIs) {
    MainMenuLayer* menu = showMenu(packOf(firstOpened(5, 2)));
    // Counted before the tap, since a game screen would be added to the scene beside the menu and
    // raise this number.
    const std::size_t sceneChildren = stage.scene->getChildren().size();
    test::RunningScene::tap(stripChildren(*menu, 2)[1]);
    ASSERT_NE(menu->getStatusScreen(), nullptr) << "the loading screen shows first";
    EXPECT_EQ(menu->getStatusScreen()->getDimmer()->getOpacity(), CommonBackground::APPEARED_OPACITY);
    // The window is resized while the loading screen is up, and the message must be centred again
    // without a frame in between.
    engine::Director::getInstance().setSurfaceSize(engine::Size(1080, 1920));
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    EXPECT_FLOAT_EQ(menu->getStatusScreen()->getMessage()->getPositionX(), visible.width / 2) << "kept in the middle";
    // The loading is tried only after the screen has been shown; when it fails, the status screen
    // goes and the menu stays.
    stage.frames(0.1f);
    EXPECT_EQ(menu->getStatusScreen(), nullptr);
    EXPECT_EQ(stage.scene->getChildren().size(), sceneChildren) << "no game screen";
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MainMenuLayerTest, ATapOnALockedTileDoesNothing) {
    MainMenuLayer* menu = showMenu(packOf(firstOpened(5, 2)));
    // Index 3 is the fourth level and only two are opened.
    test::RunningScene::tap(stripChildren(*menu, 2)[3]);
    stage.frame();
    EXPECT_EQ(menu->getStatusScreen(), nullptr);
}

// Plays through the whole round: choosing a level hides the root and adds a game screen to the
// scene, and leaving that screen brings the root back with music, money and strip brought up to
// date.
TEST_F(MainMenuLayerTest, ALevelChosenFromTheStripIsPlayedAndTheMenuComesBackMovedOn) {
    RootLayer* root = RootLayer::create();
    stage.scene->addChild(root);
    // A pack from the game's data is needed here because the level must really load, unlike the
    // fixture packs' levels.
    PackInfo* pack = GameProcessManager::getInstance().loadBasePackSpec("data/levels/brastelin.standard");
    MainMenuLayer* menu = MainMenuLayer::create();
    menu->setPackSpec(pack);
    root->setMainMenuLayer(menu);
    stage.frames(0.3f);
    // Checked first, so that finding the level opened after the win proves that the win opened it.
    ASSERT_FALSE(pack->getLevel(2)->getOpened());

    test::RunningScene::tap(stripChildren(*menu, 2)[0]);
    stage.frames(0.05f);
    // Held, to see it gone from the scene after the player leaves.
    engine::RefPtr<GameGraphLayer> screen;
    for (engine::Node* child : stage.scene->getChildren()) {
        if (auto* found = dynamic_cast<GameGraphLayer*>(child)) screen = found;
    }
    ASSERT_NE(screen, nullptr) << "the level's game screen is in the scene";
    EXPECT_FALSE(root->isVisible());
    EXPECT_EQ(screen->getLevelData()->getLevelInfo()->getId(), 1);

    screen->forceWinGame(3);
    stage.frames(0.1f);
    screen->quitGame();
    stage.frame();
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(AudioManager::getInstance().getMusicFile(), "audio/menu.mp3") << "the menu's music again";
    EXPECT_TRUE(pack->getLevel(2)->getOpened());
    EXPECT_EQ(menu->getLastOpenedIndex(), 1) << "the strip moved on to level 2";
    // Level 1 is now passed and level 2 merely opened, so three marks in all are expected.
    EXPECT_EQ(stripChildren(*menu, 0).size(), 3u) << "level 1 shows its stars";
    // Stars are filled from the left, so a golden third star means that all three were won.
    EXPECT_EQ(static_cast<engine::Sprite*>(stripChildren(*menu, 0)[2])->getTexture(),
              engine::Sprite::create("graphics/common/star-m2-active.png")->getTexture());
    EXPECT_EQ(menu->getStatusBar()->getMoneyLabel()->getString(),
              std::to_string(UserDataHandler::getInstance().getMoneyAmount()));
}

TEST_F(MainMenuLayerTest, TheStoreOpensOnceUntilItIsClosed) {
    MainMenuLayer* menu = showMenu(packOf(firstOpened(5, 2)));
    auto stores = [menu] {
        int count = 0;
        // The comparison adds 1 for a store and 0 for other children.
        for (engine::Node* child : menu->getChildren()) count += dynamic_cast<StoreZaziLayer*>(child) != nullptr;
        return count;
    };
    test::RunningScene::tap(menu->getStoreButton());
    EXPECT_TRUE(menu->isStoreOpen());
    test::RunningScene::tap(menu->getStoreButton());
    EXPECT_EQ(stores(), 1) << "a second tap while the store is open does nothing";
    for (engine::Node* child : menu->getChildren()) {
        // Hiding takes some time, so the half second of frames below must pass before the store is
        // gone and can be opened again.
        if (auto* store = dynamic_cast<StoreZaziLayer*>(child)) store->hideScreen();
    }
    stage.frames(0.5f);
    EXPECT_FALSE(menu->isStoreOpen());
    EXPECT_EQ(stores(), 0);
}

TEST_F(MainMenuLayerTest, TheArrowsWalkTheOpenedTilesAndTheStripFollowsTheFocus) {
    MainMenuLayer* menu = showMenu(packOf(firstOpened(30, 12)));
    engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
    // A full key stroke is a press followed by its release.
    auto press = [&keys](engine::KeyCode key) {
        keys.dispatchKey(key, true);
        keys.dispatchKey(key, false);
    };
    const std::vector<engine::Node*> tiles = stripChildren(*menu, 2);
    EXPECT_EQ(menu->getFocus()->getFocused(), tiles[11]) << "keys start on the last opened level";
    press(engine::KeyCode::LEFT_ARROW);
    EXPECT_TRUE(menu->getFocus()->isFocusShown());
    // Eleven steps lead from tile 11 to tile 0. With the press above twelve are sent, so the count
    // leaves room for a first press that merely shows the focus.
    for (int i = 0; i < 11; ++i) press(engine::KeyCode::LEFT_ARROW);
    ASSERT_EQ(menu->getFocus()->getFocused(), tiles[0]);
    // Measured in world space, because the tile's own position stays the same while the container
    // scrolls under it.
    const float left = tiles[0]->convertToWorldSpace(engine::Vec2(0, 0)).x;
    EXPECT_GE(left, 0) << "the strip scrolled back to show the first tile";
    press(engine::KeyCode::ENTER);
    EXPECT_NE(menu->getStatusScreen(), nullptr) << "Enter chooses the focused level";
}

// Resizes a menu that is already shown and compares it with a second one built at the new size, so
// that both ways of laying out have to agree.
TEST_F(MainMenuLayerTest, AResizedWindowLaysTheMenuOutAsIfBuiltAtItsSize) {
    MainMenuLayer* menu = showMenu(packOf(firstOpened(10, 3)));
    // Gathers the values that depend on the window's size. They are compared exactly, without
    // tolerance, so both menus must reach them by the same arithmetic.
    auto layout = [](const MainMenuLayer& shown) {
        return std::vector<float>{shown.getStatusBar()->getPositionX(),
                                  shown.getStatusBar()->getPositionY(),
                                  shown.getStatusBar()->getKeyLabel()->getPositionX(),
                                  shown.getButtonsBar()->getPositionY(),
                                  shown.getSyncButton()->getPositionX(),
                                  shown.getScroll()->getInnerContainerPosition().x,
                                  shown.getScroll()->getContentSize().width};
    };
    engine::Director::getInstance().setSurfaceSize(engine::Size(1080, 1920));
    // Read straight after the resize, with no frame in between, so the menu has to lay itself out
    // at once.
    const std::vector<float> resized = layout(*menu);
    // A portrait window 405 units wide shrinks the bars so that its six buttons share a row.
    const float bars = MainMenuLayout::forScreen(engine::Size(405, 720)).barsScale;
    EXPECT_FLOAT_EQ(menu->getStatusBar()->getPositionX(), -140 * k * bars) << "portrait: money and keys from the left edge";
    EXPECT_FLOAT_EQ(menu->getStatusBar()->getKeyLabel()->getPositionX(), 435);
    // The first menu leaves the scene before the second is built, which is why its values were
    // copied above.
    menu->removeFromParent();
    MainMenuLayer* fresh = showMenu(packOf(firstOpened(10, 3)));
    EXPECT_EQ(resized, layout(*fresh));
}

}  // namespace
}  // namespace Tavrino
