// The store, the achievements screen and a banner over a level drawn as the player sees them,
// compared with their reference pictures.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "presentation/BackgroundLayer.h"
#include "progress/Achievement.h"
#include "progress/GameProcessManager.h"
#include "progress/UserDataHandler.h"
#include "progress/ZaziSkinHolder.h"
#include "progress/screens/AchievementsLayer.h"
#include "progress/screens/NotificationLayerImpl.h"
#include "progress/screens/StoreCellUIElementContainer.h"
#include "progress/screens/StoreZaziLayer.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "tests/presentation/support/DrawnLevel.h"
#include "tests/progress/screens/support/ScreenTestSupport.h"
#include "tests/support/FixtureText.h"
#include "tests/support/OffscreenWindow.h"
#include "tests/support/ReferenceImage.h"

namespace Tavrino {
namespace {

// The window, the director's surface and the level stage all take this size, and the picture names
// repeat it as 960x540, so a new size needs new names and new reference pictures.
constexpr int WIDTH = 960;
constexpr int HEIGHT = 540;

/// A screen over the menu's backdrop in a 960 × 540 window drawn in software.
class ScreenScreenshotTest : public test::ProgressScreenTest {
protected:
    // The base set-up comes first because it registers the goods and loads the texts that the
    // screens show. The backdrop goes in at -1 to lie behind the screens, which are added to this
    // scene without an order of their own.
    void SetUp() override {
        ProgressScreenTest::SetUp();
        engine::Director::getInstance().setSurfaceSize(engine::Size(WIDTH, HEIGHT));
        stage.scene->addChild(BackgroundLayer::create(), -1);
    }
    /// Draws one frame and compares it with the reference; `reference` false only saves it
    /// (pictures with a random phrase in them).
    void expectPicture(const std::string& name, bool reference = true) {
        stage.frame();
        const std::string path = testing::temporaryImagePath(name);
        // A failed save ends only this helper, so the comparison is skipped while the calling test
        // goes on.
        ASSERT_TRUE(window.save(path));
        if (reference) testing::expectMatchesReference(path, name);
    }

    testing::OffscreenWindow window{WIDTH, HEIGHT};
};

TEST_F(ScreenScreenshotTest, TheStoreWithMoneyToSpareAndAfterAPurchase) {
    ASSERT_TRUE(window.isOpen());
    UserDataHandler::getInstance().setMoneyAmount(30000);
    engine::RefPtr<StoreZaziLayer> store = StoreZaziLayer::create();
    stage.scene->addChild(store.get());
    stage.frames(0.4f);
    expectPicture("store-960x540.png");

    StoreCellUIElementContainer* cell = store->getSkinCells()[2];
    test::RunningScene::tap(cell->getButton());
    stage.frames(0.3f);
    expectPicture("store-confirmation-960x540.png", false);
    // The dialog is looked up by its type among the store's direct children, the place where the
    // store puts its confirmation.
    for (engine::Node* child : store->getChildren()) {
        if (auto* dialog = dynamic_cast<ConfirmationWindow*>(child)) test::RunningScene::tap(dialog->getYesButton());
    }
    stage.frames(0.5f);
    expectPicture("store-after-purchase-960x540.png", false);
}

TEST_F(ScreenScreenshotTest, TheStoreWithTooLittleMoney) {
    ASSERT_TRUE(window.isOpen());
    UserDataHandler::getInstance().setMoneyAmount(100);
    engine::RefPtr<StoreZaziLayer> store = StoreZaziLayer::create();
    stage.scene->addChild(store.get());
    stage.frames(0.4f);
    // With 100 coins this tap is meant to bring up the phrase about missing money instead of a
    // confirmation. The phrase varies from run to run, so the picture is saved without a
    // comparison.
    test::RunningScene::tap(store->getSkinCells()[2]->getButton());
    stage.frames(0.1f);
    expectPicture("store-too-little-960x540.png", false);
}

TEST_F(ScreenScreenshotTest, TheAchievementsScreenWithSeveralGot) {
    ASSERT_TRUE(window.isOpen());
    UserDataHandler& data = UserDataHandler::getInstance();
    // The stored count is set first, and one event then lets the subscribers on the hub work from
    // 11, which spares sending an event for each bubble.
    data.setInt("d_bubblecounter", 11, UserDataHandler::SHIFT);
    hub.notify("bubble");
    engine::RefPtr<AchievementsLayer> screen = AchievementsLayer::create();
    stage.scene->addChild(screen.get());
    stage.frames(0.4f);
    expectPicture("achievements-960x540.png");
}

TEST_F(ScreenScreenshotTest, ABannerOverALevel) {
    ASSERT_TRUE(window.isOpen());
    testing::LevelStage level(WIDTH, HEIGHT);
    testing::DrawnLevel drawn(level, ::test::fixtureText("levels/sand-walk.json"));
    engine::RefPtr<NotificationLayerImpl> banners = NotificationLayerImpl::create();
    banners->setAnchorPoint(engine::Vec2(0, 0));
    level.getScene()->addChild(banners.get(), NotificationLayerImpl::Z_ORDER);
    // Set before the events, so that the banner they cause has a layer to appear on.
    GameProcessManager::getInstance().setNotificationLayer(banners.get());
    for (int i = 0; i < 5; ++i) hub.notify("bubble");
    testing::LevelStage::runFrames(30);
    // Cleared before the assertion below can leave the test, so the shared manager does not keep
    // the address of a layer that this test releases.
    GameProcessManager::getInstance().setNotificationLayer(nullptr);
    // expectPicture() would draw a frame of `stage`, but the picture wanted here is the level's
    // last frame, which the window already holds.
    const std::string name = "banner-over-level-960x540.png";
    const std::string path = testing::temporaryImagePath(name);
    ASSERT_TRUE(window.save(path));
    testing::expectMatchesReference(path, name);
}

}  // namespace
}  // namespace Tavrino
