/*
 * Checks how a list window is sized, scaled and placed for a screen, both when an existing window
 * is fitted again and when a new one is made. The expected numbers come from forScreen() for the
 * same visible and design sizes, so the tests hold fit() and makeWindow() to that calculation and
 * do not check the calculation itself.
 */
#include "progress/screens/ListScreenLayout.h"

#include <gtest/gtest.h>

#include "engine/action/MoveActions.h"
#include "engine/core/RefPtr.h"
#include "shell/ui/AbstractListWindow.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

/// A listing window half way down its slide in, laid out again for a new screen.
TEST(ListScreenLayout, FitsTheWindowToTheScreenAndStopsItsSlideInUnlessItIsLeaving) {
    test::RunningScene stage;
    const engine::Size visible(1920, 1080);
    const engine::Size design(710, 640);
    for (const bool leaving : {false, true}) {
        SCOPED_TRACE(leaving ? "leaving" : "coming in");
        engine::RefPtr<AbstractListWindow> window(AbstractListWindow::create());
        ASSERT_TRUE(window);
        stage.scene->addChild(window.get());
        const engine::Vec2 above(960, 2000);
        window->setPosition(above);
        // No frame is run after this, so the slide itself never moves the window: a position other
        // than (960, 2000) afterwards can only come from fit(). The checks below use the tag to
        // tell whether the slide is still there.
        engine::Action* slide = engine::MoveTo::create(1.0f, engine::Vec2(960, 0));
        slide->setTag(TypicalAbstractWindowLayer::SLIDE_TAG);
        window->runAction(slide);

        const ListScreenLayout layout = ListScreenLayout::fit(*window, visible, design, leaving);
        const ListScreenLayout expected = ListScreenLayout::forScreen(visible, design);
        EXPECT_EQ(window->getContentSize(), expected.windowSize);
        EXPECT_FLOAT_EQ(window->getScale(), expected.scale);
        EXPECT_EQ(layout.restPosition, expected.restPosition);
        if (leaving) {
            EXPECT_EQ(window->getPosition(), above) << "a window sliding out goes on where it was going";
            EXPECT_NE(window->getActionByTag(TypicalAbstractWindowLayer::SLIDE_TAG), nullptr);
        } else {
            EXPECT_EQ(window->getPosition(), expected.restPosition);
            EXPECT_EQ(window->getActionByTag(TypicalAbstractWindowLayer::SLIDE_TAG), nullptr);
        }
        // Both turns share one stage, so this window is taken out before the next one comes in.
        window->removeFromParent();
    }
}

TEST(ListScreenLayout, MakesAWindowAtItsLayoutsSizeAndScaleHangingFromItsBottomMiddle) {
    test::RunningScene stage;
    const engine::Size visible(1080, 1920);
    const engine::Size design(760, 640);
    engine::RefPtr<AbstractListWindow> window(ListScreenLayout::makeWindow(visible, design, "Records"));
    ASSERT_TRUE(window);
    const ListScreenLayout expected = ListScreenLayout::forScreen(visible, design);
    EXPECT_EQ(window->getContentSize(), expected.windowSize);
    EXPECT_FLOAT_EQ(window->getScale(), expected.scale);
    // With this anchor the window's position is that of the middle of its bottom edge.
    EXPECT_EQ(window->getAnchorPoint(), engine::Vec2(0.5f, 0));
}

}  // namespace
}  // namespace Tavrino
