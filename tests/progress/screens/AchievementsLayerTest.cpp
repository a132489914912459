/*
 * Opens the achievements list in a running scene and reads back its window, rows, progress
 * widgets, focus order and layout. Whatever a test needs to differ, such as stored player data, a
 * recording host or the surface size, is set before open(), which creates the screen and lets it
 * settle. Rows are then found through rowOf(), which pairs the hub's achievement list with the
 * screen's rows by index, so the two must keep the same order. The fixture's reference holds the
 * screen after it has left the scene, which lets a test still look at it.
 */
#include "progress/screens/AchievementsLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/platform/HostBridge.h"
#include "engine/base/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "progress/Achievement.h"
#include "progress/UserDataHandler.h"
#include "progress/screens/AchievementUIElementContainer.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"
#include "tests/progress/screens/support/ScreenTestSupport.h"
#include "tests/services/support/RecordingHost.h"

namespace Tavrino {
namespace {

using engine::RefPtr;
using engine::Vec2;

class AchievementsScreenTest : public test::ProgressScreenTest {
protected:
    // Runs 0.3 s after adding the screen so that the window's slide in is over; the checks against
    // getRestPosition() would otherwise meet it on its way.
    AchievementsLayer* open() {
        screen = AchievementsLayer::create();
        stage.scene->addChild(screen.get());
        stage.frames(0.3f);
        return screen.get();
    }
    // Needs open() first, since it reads the rows of the current screen. A name the hub does not
    // know gives nullptr, and the callers use the result at once, so names in the tests have to
    // match getName() exactly.
    AchievementUIElementContainer* rowOf(const std::string& name) const {
        const std::vector<Achievement*>& all = hub.getAchievements();
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (all[i]->getName() == name) return screen->getRows()[i];
        }
        return nullptr;
    }

    RefPtr<AchievementsLayer> screen;
};

TEST_F(AchievementsScreenTest, ListsEveryAchievementInOrderBelowTheHeader) {
    open();
    ASSERT_EQ(screen->getRows().size(), 25u);
    AbstractListWindow* window = screen->getListWindow();
    const float inner = window->getInnerSize().height;
    EXPECT_FLOAT_EQ(inner, 25 * 150 + 50);
    for (std::size_t i = 0; i < 25; ++i) {
        // With an inner height of 25 * 150 + 50 = 3800 the first row stands at y 3715 and the last
        // at 3800 - 85 - 24 * 150 = 115; y falls as the index grows, so the list reads downwards.
        EXPECT_EQ(screen->getRows()[i]->getPosition(), Vec2(355, inner - 85 - i * 150.0f));
    }
    EXPECT_EQ(window->getHeader()->getString(), "Achievements");
    EXPECT_EQ(window->getPosition(), screen->getRestPosition());
    EXPECT_EQ(rowOf("LoserAchievement")->getTitle()->getString(), "Lazybones");
}

TEST_F(AchievementsScreenTest, RowsShowGotPartlyDoneAndUntouchedAchievements) {
    // A seventh bubble: the first bubble achievement got (7 of 5), the second 7 of 10; 1000 of
    // the 50000 coins of the second spending one; nothing rolled yet.
    UserDataHandler& data = UserDataHandler::getInstance();
    data.setInt("d_bubblecounter", 6, UserDataHandler::SHIFT);
    data.setInt("d_spent", 1000, UserDataHandler::SHIFT);
    hub.notify("bubble");
    open();

    // The text stops at the goal, so 7 bubbles of 5 read 5/5. The bar does not follow plain
    // division at the low end: 1000 of 50000 is 2 percent, yet 5 is expected, while no progress at
    // all means no bar.
    const struct Case {
        const char* name;
        bool got;
        bool bar;
        float percent;
        const char* progress;
    } cases[] = {
        {"SmallBubbleAchievement", true, true, 100, "5/5"},
        {"MediumBubbleAchievement", false, true, 70, "7/10"},
        {"MediumSpendAchievement", false, true, 5, "1000/50000"},
        {"SmallRollAchievement", false, false, 0, "0/1000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AchievementUIElementContainer* row = rowOf(c.name);
        EXPECT_EQ(row->getContainerType(), c.got ? UIElementContainer::ContainerType::BORDER_YELLOW
                                                 : UIElementContainer::ContainerType::BORDER);
        EXPECT_EQ(row->isOkIconEnabled(), c.got);
        ASSERT_NE(row->getProgressFrame(), nullptr);
        ASSERT_NE(row->getProgressText(), nullptr);
        EXPECT_EQ(row->getProgressText()->getString(), c.progress);
        EXPECT_EQ(row->getDescription(), nullptr);
        // Comparing presence first, with an assertion that ends the test, keeps the percent check
        // below from going through a null bar.
        ASSERT_EQ(row->getProgressBar() != nullptr, c.bar);
        if (c.bar) {
            EXPECT_FLOAT_EQ(row->getProgressBar()->getPercent(), c.percent);
        }
    }

    AchievementUIElementContainer* loser = rowOf("LoserAchievement");
    EXPECT_EQ(loser->getProgressFrame(), nullptr) << "all or nothing: a description instead";
    EXPECT_EQ(loser->getProgressText(), nullptr);
    ASSERT_NE(loser->getDescription(), nullptr);
    EXPECT_FALSE(loser->getDescription()->getString().empty());
    EXPECT_EQ(loser->getRewardLabel()->getString(), "100");
    // A picture of its own or, without one, the cup.
    EXPECT_NE(rowOf("SmallKeySpendAchievement")->getIcon(), nullptr);
}

TEST_F(AchievementsScreenTest, TheCupOpensThePlatformsAchievementsScreen) {
    // Has to be in place before the tap. The whole list of names is compared below, so a second
    // call or a different one fails too.
    RecordingHost host(engine::HostBridge::getInstance());
    open();
    ASSERT_NE(screen->getPlatformButton(), nullptr);
    test::RunningScene::tap(screen->getPlatformButton());
    EXPECT_EQ(host.names(), std::vector<std::string>{"showAchievementsUI"});
}

TEST_F(AchievementsScreenTest, AKeyboardPlayerGoesThroughTheRowsAndLeavesWithEscape) {
    open();
    const auto& focusable = screen->getFocus()->getWidgets();
    ASSERT_EQ(focusable.size(), 26u) << "every row, then the cup";
    EXPECT_EQ(focusable.front().get(), screen->getRows().front());
    EXPECT_EQ(focusable.back().get(), screen->getPlatformButton());
    engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
    // Press and release are both sent, as from a real key. The screen is only hiding at that
    // point; the 0.4 s further down let it finish and leave its parent.
    keys.dispatchKey(engine::KeyCode::ESCAPE, true);
    keys.dispatchKey(engine::KeyCode::ESCAPE, false);
    EXPECT_TRUE(screen->isHiding());
    stage.frames(0.4f);
    EXPECT_EQ(screen->getParent(), nullptr);
}

TEST_F(AchievementsScreenTest, ThePortraitScreenGetsANarrowerTallerWindow) {
    engine::Director::getInstance().setSurfaceSize(engine::Size(1080, 1920));
    open();
    AbstractListWindow* window = screen->getListWindow();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // The content size is unscaled, so it is multiplied by the window's scale before it is held
    // against the visible width.
    EXPECT_LE(window->getContentSize().width * window->getScale(), visible.width);
    EXPECT_GT(window->getContentSize().height, AchievementsLayer::WINDOW_HEIGHT);
    // Back to landscape while open: the designed size again, in its place.
    engine::Director::getInstance().setSurfaceSize(engine::Size(1920, 1080));
    EXPECT_EQ(window->getContentSize(), engine::Size(710, 640));
    EXPECT_FLOAT_EQ(window->getScale(), TTU::getInterfaceScale());
    EXPECT_EQ(window->getPosition(), screen->getRestPosition());
}

}  // namespace
}  // namespace Tavrino
