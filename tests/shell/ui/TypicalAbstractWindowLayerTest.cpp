/*
 * Follows a secondary screen from its opening until it removes itself: the window slides while the
 * dimmer fades, a touch beside it or the back key dismisses it, and a resize on the way must not
 * change where it ends. Most tests share a stage whose frames they run by hand, so positions and
 * opacities can be checked at known moments. An action starts only in the frame after it was run,
 * hence the extra frame before a timed step. The tests outside the fixture make their own stage,
 * to choose its size or to try the dimmer alone.
 */
#include "shell/ui/TypicalAbstractWindowLayer.h"

#include <gtest/gtest.h>

#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/core/RefPtr.h"
#include "services/Settings.h"
#include "shell/ui/CommonBackground.h"
#include "shell/ui/TTUSizing.h"
#include "tests/services/support/SettingForRun.h"
#include "tests/shell/ui/support/WindowTestSupport.h"
#include "tests/support/LayoutSnapshot.h"

namespace Tavrino {
namespace {

using engine::RefPtr;
using engine::Vec2;
using test::SampleScreen;

constexpr float FRAME = 1 / 60.0f;

class TypicalAbstractWindowLayerTest : public ::testing::Test {
protected:
    /// The engine starts an action in the frame after it was run, at its time 0.
    void startActions() { stage.frame(FRAME); }
    /// Runs whole frames until `seconds` have passed since the last call.
    void advance(float seconds) {
        // Rounds to the nearest count, since a quotient just under 6 for 0.1 seconds would lose a
        // frame if it were cut off. 0.35 seconds make 21 frames.
        const int frames = static_cast<int>(seconds / FRAME + 0.5f);
        for (int i = 0; i < frames; ++i) stage.frame(FRAME);
    }

    test::RunningScene stage;
};

TEST_F(TypicalAbstractWindowLayerTest, WindowSlidesDownOverAFadingDimmerAndBackUp) {
    // The reference keeps the screen alive after it has removed itself from the scene, so its
    // parent and window can still be asked for.
    RefPtr<SampleScreen> screen = SampleScreen::create();
    stage.scene->addChild(screen.get());
    const engine::Size size = screen->getContentSize();
    const float centreY = size.height / 2;
    // On a screen 1080 high the window waits at 2160 and comes to rest at 540.
    const float hiddenY = size.height * 2;
    EXPECT_EQ(screen->getWindow()->getPosition(), Vec2(size.width / 2, hiddenY)) << "waits far above";
    // Without this frame at time 0 each timed step below would be one frame short.
    startActions();

    struct Step {
        float seconds;  ///< since the step before
        float windowY;
        int dimmerOpacity;
    };
    // Slide and fade take 0.2 seconds. Halfway the window is at (2160 + 540) / 2 = 1350 and the
    // dimmer at 64 of 128. The last step shows that both then stay where they are.
    const Step showing[] = {
        {0.1f, (hiddenY + centreY) / 2, 64},
        {0.1f, centreY, 128},
        {0.5f, centreY, 128},
    };
    for (const Step& step : showing) {
        advance(step.seconds);
        EXPECT_NEAR(screen->getWindow()->getPositionY(), step.windowY, 1);
        EXPECT_NEAR(screen->getBackground()->getOpacity(), step.dimmerOpacity, 1);
    }

    screen->hideScreen();
    EXPECT_TRUE(screen->isHiding());
    startActions();
    // The way out is slower, 0.3 seconds, so each step covers a third: the window goes from 540 to
    // 1080 and 1620, and the dimmer from 128 to about 85 and 43.
    const Step hiding[] = {
        {0.1f, centreY + (hiddenY - centreY) / 3, 85},
        {0.1f, centreY + (hiddenY - centreY) * 2 / 3, 43},
    };
    for (const Step& step : hiding) {
        advance(step.seconds);
        EXPECT_NEAR(screen->getWindow()->getPositionY(), step.windowY, 1);
        EXPECT_NEAR(screen->getBackground()->getOpacity(), step.dimmerOpacity, 1);
        EXPECT_EQ(screen->getParent(), stage.scene) << "still there until the slide ends";
    }
    // The last third completes the slide, and the removal runs right at its end.
    advance(0.1f);
    EXPECT_EQ(screen->getParent(), nullptr) << "removed itself";
    EXPECT_EQ(screen->getWindow()->getPositionY(), hiddenY);
}

TEST_F(TypicalAbstractWindowLayerTest, WindowAppearsAndGoesInPlaceWhileThePlayerAsksForLessMotion) {
    // The setting has to be on before the screen is made, because SampleScreen already shows
    // itself in init().
    test::SettingForRun motion(Settings::REDUCED_MOTION, Settings::ON);
    RefPtr<SampleScreen> screen = SampleScreen::create();
    stage.scene->addChild(screen.get());
    startActions();
    const engine::Size size = screen->getContentSize();
    EXPECT_EQ(screen->getWindow()->getPosition(), Vec2(size.width / 2, size.height / 2)) << "at its place at the first frame";
    screen->hideScreen();
    startActions();
    EXPECT_EQ(screen->getParent(), nullptr) << "gone at the next frame";
}

TEST_F(TypicalAbstractWindowLayerTest, HidingWhileTheWindowStillSlidesInTurnsItBack) {
    RefPtr<SampleScreen> screen = SampleScreen::create();
    stage.scene->addChild(screen.get());
    // The first of these six frames only starts the slide, so the window is 5 / 60 seconds into
    // its 0.2 when it is told to hide.
    advance(0.1f);
    screen->hideScreen();
    // One frame to start and 18 for the 0.3 seconds of the slide fit into these 21. Ending exactly
    // at the hidden position shows that the broken-off slide-in no longer pulls at the window.
    advance(0.35f);
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_EQ(screen->getWindow()->getPosition(), screen->getHiddenPosition());
}

TEST_F(TypicalAbstractWindowLayerTest, TouchOnTheWindowStaysThereAndATouchBesideItDismisses) {
    SampleScreen* screen = SampleScreen::create();
    RefPtr<SampleScreen> keep(screen);
    stage.scene->addChild(screen);
    // The window must have arrived before it can be tapped at its place.
    advance(0.3f);

    stage.tap(screen->getWindow());
    // Waits longer than a slide-out would take, so a dismissal that began unnoticed would have
    // removed the screen by now.
    advance(0.5f);
    EXPECT_EQ(screen->dismissals, 0);
    EXPECT_EQ(screen->getParent(), stage.scene);

    stage.tapAt(test::besideTheWindow());
    // The count goes up as soon as hideScreen() is called, before the window has moved.
    EXPECT_EQ(screen->dismissals, 1);
    // A second tap during the slide-out is swallowed without dismissing again.
    stage.tapAt(test::besideTheWindow());
    EXPECT_EQ(screen->dismissals, 1);
    advance(0.4f);
    EXPECT_EQ(screen->getParent(), nullptr);
}

TEST_F(TypicalAbstractWindowLayerTest, BackKeyDismissesAsTheDimmerDoesAndOthersStayOnTheScreen) {
    RefPtr<SampleScreen> screen = SampleScreen::create();
    stage.scene->addChild(screen.get());
    bool heardBelow = false;
    auto* below = engine::EventListenerKeyboard::create();
    below->onKeyPressed = [&heardBelow](engine::KeyCode, engine::Event*) { heardBelow = true; };
    // The listener hangs on the scene, the screen's parent, so it hears only what the screen lets
    // through.
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(below, stage.scene);
    engine::EventDispatcher& keys = engine::Director::getInstance().getEventDispatcher();
    for (engine::KeyCode key : {engine::KeyCode::UP_ARROW, engine::KeyCode::ENTER, engine::KeyCode::ESCAPE}) {
        keys.dispatchKey(key, true);
        keys.dispatchKey(key, false);
    }
    EXPECT_FALSE(heardBelow) << "the screen keeps every key press";
    // Three keys went out and one dismissal is counted, so the arrow and Enter are kept from the
    // scene without closing the screen.
    EXPECT_EQ(screen->dismissals, 1);
    keys.dispatchKey(engine::KeyCode::ESCAPE, true);
    keys.dispatchKey(engine::KeyCode::ESCAPE, false);
    EXPECT_EQ(screen->dismissals, 1) << "once on its way out";
}

TEST_F(TypicalAbstractWindowLayerTest, DismissingFunctionRunsOnceAfterTheSlide) {
    RefPtr<SampleScreen> screen = SampleScreen::create();
    stage.scene->addChild(screen.get());
    advance(0.3f);
    int calls = 0;
    screen->hideScr([&calls] { ++calls; });
    // A second call while the screen is leaving must be dropped with its function. Running both
    // would give 11 and running only the later one 10.
    screen->hideScr([&calls] { calls += 10; });
    // At 0.2 seconds the slide of 0.3 is still going on; the next 0.2 take it past its end.
    advance(0.2f);
    EXPECT_EQ(calls, 0);
    advance(0.2f);
    EXPECT_EQ(calls, 1);
}

TEST(TypicalAbstractWindowLayer, WindowOnATallNarrowScreenIsShrunkToFitItsWidth) {
    struct Case {
        engine::Size surface;
        bool shrunk;
    };
    // The first two surfaces have the same proportions and differ only in size, which must not
    // shrink the window. Only the upright one is too narrow for it.
    const Case cases[] = {{{1920, 1080}, false}, {{960, 540}, false}, {{1080, 1920}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surface.width);
        // The stage sets the surface size, so it has to exist before the screen works out its
        // scale. Declared first, it also outlives the screen.
        test::RunningScene portrait(c.surface);
        RefPtr<SampleScreen> screen = SampleScreen::create();
        portrait.scene->addChild(screen.get());
        const float scale = screen->getWindow()->getScale();
        if (c.shrunk) {
            EXPECT_LT(scale, TTU::getInterfaceScale());
        } else {
            EXPECT_FLOAT_EQ(scale, TTU::getInterfaceScale());
        }
        // The window is 510 wide before scaling, which makes 765 at an interface scale of 1.5. It
        // may cover at most 96 percent of the screen's width; the 0.01 allows for rounding.
        EXPECT_LE(510 * scale, screen->getContentSize().width * 0.96f + 0.01f);
    }
}

TEST(CommonBackground, FadesInAndOutAndJumpsToAppeared) {
    test::RunningScene stage;
    RefPtr<CommonBackground> dimmer = CommonBackground::create();
    stage.scene->addChild(dimmer.get());
    EXPECT_EQ(dimmer->getOpacity(), 0);
    EXPECT_EQ(dimmer->getContentSize(), engine::Director::getInstance().getVisibleSize());

    dimmer->playAppearance();
    // A frame of no length starts the fade at its time 0 without using up any of it.
    stage.frame(0);
    stage.frame(0.1f);
    EXPECT_NEAR(dimmer->getOpacity(), 64, 1);
    dimmer->setAppeared(true);
    EXPECT_EQ(dimmer->getOpacity(), 128);
    // Had the fade gone on, it would be at 0.15 of its 0.2 seconds and set the opacity back to
    // about 96.
    stage.frame(0.05f);
    EXPECT_EQ(dimmer->getOpacity(), 128) << "the fade was stopped";

    // Clearing the flag does not hide the dimmer: the opacity stays at 128 until
    // playDisappearance() fades it.
    dimmer->setAppeared(false);
    EXPECT_EQ(dimmer->getOpacity(), 128);
    dimmer->playDisappearance();
    stage.frame(0);
    // Half of the 0.3 seconds that the fade-out takes, which leaves half of 128.
    stage.frame(0.15f);
    EXPECT_NEAR(dimmer->getOpacity(), 64, 1);
    stage.frame(0.2f);
    EXPECT_EQ(dimmer->getOpacity(), 0);
}

TEST_F(TypicalAbstractWindowLayerTest, LooksAfterAResizeAsIfOpenedAtTheNewSize) {
    engine::Director& director = engine::Director::getInstance();
    // A screen opened at `size` and shown a while, perhaps resized then.
    auto layoutAt = [&](engine::Size size, const engine::Size* resizedTo) {
        director.setSurfaceSize(size);
        RefPtr<SampleScreen> screen = SampleScreen::create();
        stage.scene->addChild(screen.get());
        advance(0.5f);
        // No frame runs between the resize and the reading of the layout, so the screen has to
        // rearrange itself during the call.
        if (resizedTo) director.setSurfaceSize(*resizedTo);
        std::vector<testing::PlacedNode> nodes = testing::layoutOf(screen.get());
        // The layout is read before the screen leaves the scene, and the next call then starts
        // with an empty one.
        stage.scene->removeAllChildren();
        return nodes;
    };
    for (const testing::Resize& resize : testing::RESIZES) {
        SCOPED_TRACE(resize.name);
        // C++ does not fix which argument is worked out first. That does no harm here, as each
        // call sets its own surface size and clears the scene.
        testing::expectSameLayout(layoutAt(resize.from, &resize.to), layoutAt(resize.to, nullptr));
    }
}

TEST_F(TypicalAbstractWindowLayerTest, ASlideUnderWayGoesOnToTheResizedScreensPlaceInTheTimeItHad) {
    engine::Director& director = engine::Director::getInstance();
    RefPtr<SampleScreen> screen = SampleScreen::create();
    stage.scene->addChild(screen.get());
    startActions();
    // Half of the slide-in is done when the surface turns upright.
    advance(0.1f);
    director.setSurfaceSize(engine::Size(1080, 1920));
    const engine::Size upright = screen->getContentSize();
    EXPECT_EQ(screen->getBackground()->getContentSize(), upright) << "the dimmer covers the new screen";
    EXPECT_GT(screen->getWindow()->getPositionY(), upright.height / 2) << "still on its way";
    // The resize sets the slide going anew towards the new centre, which again takes a frame to
    // start; the 0.1 seconds that were left then bring it there.
    startActions();
    advance(0.1f);
    EXPECT_NEAR(screen->getWindow()->getPositionX(), upright.width / 2, 0.5f);
    EXPECT_NEAR(screen->getWindow()->getPositionY(), upright.height / 2, 0.5f);

    // On its way out, it still leaves and takes the screen with it on time.
    screen->hideScreen();
    startActions();
    advance(0.1f);
    director.setSurfaceSize(engine::Size(2520, 1080));
    startActions();
    // 0.1 of the 0.3 seconds had passed before the second resize, so 0.2 remain. The removal at
    // the end of the slide has to survive the restart, or the screen would stay in the scene for
    // good.
    advance(0.2f);
    EXPECT_EQ(screen->getParent(), nullptr) << "removed itself";
    EXPECT_EQ(screen->getWindow()->getPosition(), screen->getHiddenPosition());
}

}  // namespace
}  // namespace Tavrino
