/*
 * Follows achievement banners from the moment they are earned until they leave the screen. Some
 * tests earn them through hub.notify() or addMoney(), with the layer registered at
 * GameProcessManager; others hand an achievement straight to notifyAboutAchievement(). Banners
 * wait in the layer's queue and the front one moves on the track, so queued() tells what is still
 * to be finished and shown() what is on the layer now. Time passes through stage.frames(), so what
 * a check finds depends on how many seconds the test has run so far.
 */
#include "progress/screens/NotificationLayerImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/Text.h"
#include "progress/Achievement.h"
#include "progress/GameProcessManager.h"
#include "progress/UserDataHandler.h"
#include "presentation/WinLayer.h"
#include "progress/screens/AchievementNotification.h"
#include "progress/screens/StoreZaziLayer.h"
#include "services/Settings.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"
#include "tests/progress/screens/support/ScreenTestSupport.h"
#include "tests/services/support/SettingForRun.h"

namespace Tavrino {
namespace {

using engine::Vec2;

/// The overlay in the running scene as the shell sets it up, handed to the progress manager.
class NotificationLayerTest : public test::ProgressScreenTest {
protected:
    // The base set up comes first because it provides the stage. The progress manager has to be
    // given the layer before a test earns something, or the banner would not reach this layer's
    // queue.
    void SetUp() override {
        ProgressScreenTest::SetUp();
        layer = NotificationLayerImpl::create();
        layer->setAnchorPoint(Vec2(0, 0));
        stage.scene->addChild(layer.get(), NotificationLayerImpl::Z_ORDER);
        GameProcessManager::getInstance().setNotificationLayer(layer.get());
    }
    // The manager is a singleton that outlives the test, so its pointer is cleared before the
    // fixture lets the layer go.
    void TearDown() override {
        GameProcessManager::getInstance().setNotificationLayer(nullptr);
        ProgressScreenTest::TearDown();
    }

    /// The names of the banners on the layer now, as their achievements are called.
    std::vector<std::string> shown() const {
        std::vector<std::string> names;
        for (engine::Node* child : layer->getTrack()->getChildren()) {
            names.push_back(static_cast<AchievementNotification*>(child)->getAchievement()->getName());
        }
        return names;
    }
    // The casts here and in shown() are unchecked: they hold as long as the layer queues nothing
    // but AchievementNotification banners. The banner on show still counts, at the front of this
    // list, until its turn is over.
    std::vector<std::string> queued() const {
        std::vector<std::string> names;
        for (const auto& banner : layer->getQueue()) {
            names.push_back(static_cast<AchievementNotification*>(banner.get())->getAchievement()->getName());
        }
        return names;
    }
    /// Where the first banner is, relative to the middle of the screen's top edge, in the
    /// layer's units.
    Vec2 firstBannerPlace() const { return layer->getQueue().front()->getPosition(); }

    engine::RefPtr<NotificationLayerImpl> layer;
};

// The whole turn of one banner: sliding in, staying, sliding out and the pause before the next.
const float BANNER_SECONDS = 2 * NotificationLayerImpl::SLIDE_SECONDS + NotificationLayerImpl::SHOWN_SECONDS +
                             NotificationLayerImpl::GAP_SECONDS;

TEST_F(NotificationLayerTest, SitsAboveEveryScreenScaledToTheInterfaceWithItsTrackAtTheTopMiddle) {
    const float k = TTU::getInterfaceScale();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    EXPECT_FLOAT_EQ(layer->getScale(), k);
    // The layer is scaled by k, so a place on screen is divided by k to get the layer's own units.
    // For instance, with a visible width of 1000 and a k of 0.5 the middle would be at x = 1000 /
    // 0.5 / 2 = 1000.
    EXPECT_EQ(layer->getTrack()->getPosition(), Vec2(visible.width / k / 2, visible.height / k));
    EXPECT_EQ(layer->getLocalZOrder(), 1000);
}

TEST_F(NotificationLayerTest, AnAchievementGotShowsOneBannerThatSlidesInStaysAndSlidesOut) {
    // Five bubbles: the first bubble achievement.
    for (int i = 0; i < 5; ++i) hub.notify("bubble");
    ASSERT_EQ(queued(), std::vector<std::string>{"SmallBubbleAchievement"});
    EXPECT_EQ(firstBannerPlace(), Vec2(0, NotificationLayerImpl::HIDDEN_RISE)) << "it starts above the top edge";
    auto* banner = static_cast<AchievementNotification*>(layer->getQueue().front().get());
    EXPECT_EQ(banner->getOpacity(), 255) << "opaque, so no dimmer below greys it";
    EXPECT_EQ(banner->getContainerType(), UIElementContainer::ContainerType::WINDOW);
    EXPECT_TRUE(banner->isOkIconEnabled());

    // From here the banner is followed by the clock: at 0.3 s it has arrived, at 2.0 s it is
    // hidden again but still heads the queue, and at 2.4 s it is gone.
    stage.frames(0.3f);
    EXPECT_EQ(firstBannerPlace(), Vec2(0, -NotificationLayerImpl::SHOWN_DROP));
    stage.frames(1.7f);
    EXPECT_EQ(firstBannerPlace(), Vec2(0, NotificationLayerImpl::HIDDEN_RISE)) << "slid back out after 1.5 s";
    stage.frames(0.4f);
    EXPECT_TRUE(layer->getQueue().empty());
    EXPECT_TRUE(shown().empty()) << "a banner that has been shown leaves the layer";
}

TEST_F(NotificationLayerTest, ABannerAppearsAndGoesInPlaceWhileThePlayerAsksForLessMotion) {
    test::SettingForRun motion(Settings::REDUCED_MOTION, Settings::ON);
    for (int i = 0; i < 5; ++i) hub.notify("bubble");
    // A single frame is too short for a slide, so a banner that still slid would be caught on its
    // way.
    stage.frames(1 / 60.0f);
    EXPECT_EQ(firstBannerPlace(), Vec2(0, -NotificationLayerImpl::SHOWN_DROP)) << "at its place at the first frame";
    stage.frames(NotificationLayerImpl::SHOWN_SECONDS + 0.05f);
    EXPECT_EQ(firstBannerPlace(), Vec2(0, NotificationLayerImpl::HIDDEN_RISE)) << "gone without sliding";
}

TEST_F(NotificationLayerTest, ThreeAchievementsGotAtOnceShowThreeBannersOneAfterAnotherInOrder) {
    // Enough money at once for the three earning achievements; their rewards then add up to
    // no further one.
    UserDataHandler::getInstance().addMoney(80000);
    const std::vector<std::string> expected = {"SmallEarnAchievement", "MediumEarnAchievement", "BigEarnAchievement"};
    ASSERT_EQ(queued(), expected);
    for (const std::string& name : expected) {
        SCOPED_TRACE(name);
        // 0.25 s is enough for the slide in. The rest of BANNER_SECONDS follows at the end of the
        // turn, so each turn takes one banner's whole time and the next begins with the following
        // banner at the front.
        stage.frames(0.25f);
        EXPECT_EQ(shown(), std::vector<std::string>{name}) << "one banner on screen at a time";
        EXPECT_EQ(firstBannerPlace(), Vec2(0, -NotificationLayerImpl::SHOWN_DROP));
        stage.frames(BANNER_SECONDS - 0.25f);
    }
    // A little extra time allows for rounding in the summed frames before the queue is expected to
    // be empty.
    stage.frames(0.1f);
    EXPECT_TRUE(layer->getQueue().empty());
}

TEST_F(NotificationLayerTest, ABannerNamesItsAchievementAndItsReward) {
    Achievement* loser = nullptr;
    for (Achievement* achievement : hub.getAchievements()) {
        if (achievement->getName() == "LoserAchievement") loser = achievement;
    }
    ASSERT_NE(loser, nullptr);
    // Goes straight to the layer, so the achievement need not be earned first.
    layer->notifyAboutAchievement(loser);
    std::vector<std::string> texts;
    // The texts are gathered in child order, so the comparison below fixes that order as well; a
    // child that is neither kind of label is passed over.
    for (engine::Node* child : layer->getQueue().front()->getChildren()) {
        if (auto* money = dynamic_cast<CompositeLabel*>(child)) {
            texts.push_back(money->getString());
        } else if (auto* text = dynamic_cast<engine::Text*>(child)) {
            texts.push_back(text->getString());
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"Achievement unlocked!", "Lazybones", "Reward", "100"}));
}

TEST_F(NotificationLayerTest, AShownBannerLeavesTheTopEdgesOfTheStoreAndTheWinScreenClear) {
    struct Case {
        const char* name;
        engine::Size surface;
    };
    const Case cases[] = {
        {"wide", engine::Size(960, 540)},
        {"small and wide", engine::Size(640, 360)},
        {"upright", engine::Size(1080, 1920)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Director::getInstance().setSurfaceSize(c.surface);
        layer->notifyAboutAchievement(hub.getAchievements().front());
        engine::RefPtr<TypicalAbstractWindowLayer> screens[] = {StoreZaziLayer::create(), WinLayer::create()};
        for (auto& screen : screens) stage.scene->addChild(screen.get());
        // Half a second brings the banner and both windows to rest before their edges are
        // compared.
        stage.frames(0.5f);
        engine::Node* banner = layer->getQueue().front().get();
        ASSERT_EQ(firstBannerPlace(), Vec2(0, -NotificationLayerImpl::SHOWN_DROP));
        // The banner and the windows sit under different parents, so their edges are compared in
        // world space: local y 0 is the bottom edge and the content height is the top one.
        const float bannerBottom = banner->convertToWorldSpace(Vec2(0, 0)).y;
        const float bannerTop = banner->convertToWorldSpace(Vec2(0, banner->getContentSize().height)).y;
        EXPECT_LE(bannerTop, engine::Director::getInstance().getVisibleSize().height) << "all of it on screen";
        for (auto& screen : screens) {
            AbstractWindow* window = screen->getWindow();
            const float windowTop = window->convertToWorldSpace(Vec2(0, window->getContentSize().height)).y;
            EXPECT_GT(bannerBottom, windowTop) << (screen.get() == screens[0].get() ? "store" : "win screen");
            screen->removeFromParent();
        }
        // Together with the 0.5 s above this outlasts the banner, so the next size starts with an
        // empty queue and front() is its own banner.
        stage.frames(BANNER_SECONDS);
    }
}

TEST_F(NotificationLayerTest, ResizingTheScreenKeepsTheBannersAtItsTopMiddleMidSlide) {
    for (int i = 0; i < 5; ++i) hub.notify("bubble");
    stage.frames(0.1f);
    const Vec2 midSlide = firstBannerPlace();
    const engine::Size portrait(1080, 1920);
    engine::Director::getInstance().setSurfaceSize(portrait);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // Narrower than a banner at the interface scale: the layer shrinks to fit the width.
    const float scale = layer->getScale();
    EXPECT_LT(scale, TTU::getInterfaceScale());
    EXPECT_LE(NotificationLayerImpl::BANNER_WIDTH * scale, visible.width);
    EXPECT_EQ(layer->getTrack()->getPosition(), Vec2(visible.width / scale / 2, visible.height / scale));
    EXPECT_EQ(firstBannerPlace(), midSlide) << "the slide goes on where it was";
    // 0.1 s before the change and 0.2 s after it add up to the 0.3 s in which a banner arrives on
    // an unchanged screen, so a slide started afresh by the resize would show up here.
    stage.frames(0.2f);
    EXPECT_EQ(firstBannerPlace(), Vec2(0, -NotificationLayerImpl::SHOWN_DROP));
}

}  // namespace
}  // namespace Tavrino
