/*
 * Drives a scroll view with simulated touches, wheel notches and frames, then checks where its
 * inner container lies and what a button inside it heard. The container's x runs from 0 at the
 * start of the strip to -800 at its end, so content moving left gives falling numbers. Touches and
 * jumps are read back at once, while coasting, springing back and timed scrolls need frames() or
 * settle() to advance them. Tests that expect an exact offset after a drag therefore read it
 * before running another frame.
 */
#include "engine/ui/ScrollView.h"

#include <gtest/gtest.h>

#include "UiStage.h"
#include "engine/ui/ImageView.h"

namespace engine {
namespace {

using namespace engine::testing;

/// A 400 × 300 view at (100, 100) of the scene over a 1200 × 300 strip (800 units to
/// scroll), with a 200 × 100 button at (50, 50) of the strip: (150, 150)–(350, 250) of the
/// scene while the strip is at its start.
class ScrollViewTest : public UiStage {
protected:
    void SetUp() override {
        // The base class makes scene_ and runs it, so it has to come before the view is added.
        UiStage::SetUp();
        view_ = ScrollView::create();
        view_->setDirection(ScrollView::Direction::HORIZONTAL);
        // With a zero anchor the position is the view's lower left corner, so a strip point p lies
        // at scene point p + (100, 100) while the offset is 0.
        view_->setAnchorPoint(Vec2());
        view_->setPosition(Vec2(100, 100));
        view_->setContentSize(Size(400, 300));
        view_->setInnerContainerSize(Size(1200, 300));
        scene_->addChild(view_);
        button_ = addButton(view_, Rect(50, 50, 200, 100), &clicks_, &events_);
    }

    float innerX() const { return view_->getInnerContainerPosition().x; }

    /// Frames until the view stops moving; false if it never does.
    bool settle() {
        // The limit of 600 frames is ten seconds of scene time. It keeps a view that never rests
        // from hanging the test.
        for (int i = 0; i < 600 && view_->isScrolling(); ++i) frames(1);
        return !view_->isScrolling();
    }

    ScrollView* view_ = nullptr;
    Button* button_ = nullptr;
    int clicks_ = 0;
    std::string events_;
};

// Point (100, 100) of the strip at its start, which is the middle of the button.
constexpr Vec2 ON_BUTTON(200, 200);

TEST_F(ScrollViewTest, ChildrenGoIntoTheInnerContainer) {
    EXPECT_EQ(button_->getParent(), view_->getInnerContainer());
    // The removal is asked of the view, though the button's parent is the inner container, so the
    // view has to pass it on.
    view_->removeChild(button_);
    EXPECT_EQ(view_->getInnerContainer()->getChildrenCount(), 0u);
}

TEST_F(ScrollViewTest, TapOnAButtonInsideClicksItAndLeavesTheViewWhereItWas) {
    tap(ON_BUTTON);
    EXPECT_EQ(clicks_, 1);
    EXPECT_EQ(events_, "BE");
    // A tap that had started any movement would show it within these frames.
    frames(10);
    EXPECT_EQ(innerX(), 0);
}

TEST_F(ScrollViewTest, DragStartingOnAChildScrollsWithTheFingerAndDoesNotClick) {
    struct Case {
        const char* name;
        bool swallows;
        bool touchEnabled;
    };
    // However the child treats touches, the view moves exactly with the finger: once.
    const Case cases[] = {
        {"swallowing button", true, true},
        {"button that lets touches through", false, true},
        {"child that hears no touches", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the strip at -100, and the offsets expected below are counted from
        // 0.
        view_->jumpToLeft();
        clicks_ = 0;
        events_.clear();
        button_->setSwallowTouches(c.swallows);
        button_->setTouchEnabled(c.touchEnabled);
        touch(TouchPhase::BEGAN, ON_BUTTON);
        touch(TouchPhase::MOVED, ON_BUTTON + Vec2(-4, 0));
        EXPECT_EQ(innerX(), 0) << "a small movement is still a tap";
        // The 4 units held back by the first move are not lost: the strip goes to -60, not to -56.
        touch(TouchPhase::MOVED, ON_BUTTON + Vec2(-60, 3));
        EXPECT_FLOAT_EQ(innerX(), -60) << "the content catches up with the finger";
        touch(TouchPhase::MOVED, ON_BUTTON + Vec2(-100, 3));
        touch(TouchPhase::ENDED, ON_BUTTON + Vec2(-100, 3));
        // No frame has run since the release, so coasting has not yet added to the distance.
        EXPECT_FLOAT_EQ(innerX(), -100);
        EXPECT_EQ(view_->getInnerContainerPosition().y, 0) << "a horizontal view moves only sideways";
        EXPECT_EQ(clicks_, 0);
        // The button hears the press and one move, then a cancel in place of the release once the
        // view takes the touch over. That is why no click follows.
        EXPECT_EQ(events_, c.touchEnabled ? "BMC" : "");
        EXPECT_FALSE(button_->isHighlighted());
    }
}

TEST_F(ScrollViewTest, DragIsMeasuredInTheViewsOwnUnits) {
    // Windows scale their lists by the interface scale.
    Node* window = Node::create();
    window->setScale(2);
    view_->removeFromParentAndCleanup(false);
    // Under a scale of 2 this puts the view's corner at (100, 100) of the scene again, but it now
    // covers 800 × 600 scene units.
    view_->setPosition(Vec2(50, 50));
    window->addChild(view_);
    scene_->addChild(window);
    // The finger goes 100 scene units left, which is 100 / 2 = 50 units of the view.
    drag(Vec2(400, 400), Vec2(300, 400), 1);
    EXPECT_FLOAT_EQ(innerX(), -50);
}

TEST_F(ScrollViewTest, HorizontalViewIgnoresVerticalDrags) {
    // The touch goes 80 units up and 5 sideways and stays within the button, which spans 150 to
    // 250 in height, so its release there still counts as a click.
    touch(TouchPhase::BEGAN, Vec2(200, 160));
    touch(TouchPhase::MOVED, Vec2(203, 200));
    touch(TouchPhase::MOVED, Vec2(205, 240));
    touch(TouchPhase::ENDED, Vec2(205, 240));
    EXPECT_EQ(view_->getInnerContainerPosition(), Vec2());
    EXPECT_EQ(clicks_, 1) << "the button still had the touch";
}

TEST_F(ScrollViewTest, CoastsAfterAFastReleaseThenStops) {
    // Five moves of 30 units with a frame after each leave the content at about 30 units a frame
    // when the finger lifts.
    drag(ON_BUTTON, ON_BUTTON + Vec2(-150, 0), 5);
    float released = innerX();
    EXPECT_FLOAT_EQ(released, -150);
    frames(3);
    float coasted = innerX();
    EXPECT_LT(coasted, released) << "the content keeps going the finger's way";
    ASSERT_TRUE(settle());
    EXPECT_LT(innerX(), coasted);
    // An offset of exactly -800 would mean the edge had stopped it rather than its own slowing
    // down.
    EXPECT_GT(innerX(), -800) << "it slows down and rests before the end of the strip";
    float rest = innerX();
    frames(10);
    EXPECT_EQ(innerX(), rest);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(ScrollViewTest, DoesNotCoastWithInertiaOffOrAfterTheFingerRested) {
    view_->setInertiaScrollEnabled(false);
    drag(ON_BUTTON, ON_BUTTON + Vec2(-150, 0), 5);
    frames(5);
    EXPECT_FLOAT_EQ(innerX(), -150);

    view_->setInertiaScrollEnabled(true);
    drag(ON_BUTTON, ON_BUTTON + Vec2(-150, 0), 5, false);
    // The finger stays down without moving, so the speed of the drag has died away by the time it
    // lifts.
    frames(10);
    touch(TouchPhase::ENDED, ON_BUTTON + Vec2(-150, 0));
    frames(5);
    // This drag began where the first one rested: -150 - 150 = -300.
    EXPECT_FLOAT_EQ(innerX(), -300);
}

TEST_F(ScrollViewTest, CoastingMovesTheSameWayEveryRun) {
    drag(ON_BUTTON, ON_BUTTON + Vec2(-150, 0), 5);
    ASSERT_TRUE(settle());
    float first = innerX();
    view_->jumpToLeft();
    drag(ON_BUTTON, ON_BUTTON + Vec2(-150, 0), 5);
    ASSERT_TRUE(settle());
    // Exact equality is meant. Both runs get the same moves and the same fixed frame time, so a
    // speed taken from the real clock would show up here as a difference.
    EXPECT_EQ(innerX(), first);
}

TEST_F(ScrollViewTest, ResistsADragPastAnEdgeAndSpringsBack) {
    struct Case {
        bool bounce;
        float heldAt;
    };
    // 100 units past the left edge: half of it with bounce, none without.
    const Case cases[] = {{true, 50}, {false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "bounce " << c.bounce);
        view_->jumpToLeft();
        view_->setBounceEnabled(c.bounce);
        // The finger is kept down, so the offset is the one held against the edge and not one
        // already springing back.
        drag(ON_BUTTON, ON_BUTTON + Vec2(100, 0), 1, false);
        EXPECT_FLOAT_EQ(innerX(), c.heldAt);
        frames(10);
        touch(TouchPhase::ENDED, ON_BUTTON + Vec2(100, 0));
        // With bounce the strip returns from 50 to 0 after the release; without it the strip never
        // left 0.
        ASSERT_TRUE(settle());
        EXPECT_EQ(innerX(), 0);
    }
}

TEST_F(ScrollViewTest, CoastingPastAnEdgeSpringsBackToIt) {
    // 90% of 800 is an offset of -720, which leaves 80 units before the end. The drag of 200 units
    // passes it while the finger is still down.
    view_->jumpToPercentHorizontal(90);
    drag(ON_BUTTON, ON_BUTTON + Vec2(-200, 0), 4);
    frames(10);
    EXPECT_LT(innerX(), -800) << "the content overshoots the end";
    ASSERT_TRUE(settle());
    EXPECT_EQ(innerX(), -800);
}

TEST_F(ScrollViewTest, JumpsAndScrollsToPercentages) {
    struct Case {
        ScrollView::Direction direction;
        Size inner;
        Vec2 percent;
        Vec2 expected;
    };
    // Horizontal percentages run left to right over 800 units, vertical ones top to bottom
    // over 600; a container lower than the view stays at its top.
    const Case cases[] = {
        {ScrollView::Direction::HORIZONTAL, Size(1200, 300), Vec2(50, 0), Vec2(-400, 0)},
        {ScrollView::Direction::HORIZONTAL, Size(1200, 300), Vec2(150, 0), Vec2(-800, 0)},
        {ScrollView::Direction::HORIZONTAL, Size(300, 300), Vec2(50, 0), Vec2(0, 0)},
        {ScrollView::Direction::VERTICAL, Size(400, 900), Vec2(0, 0), Vec2(0, -600)},
        {ScrollView::Direction::VERTICAL, Size(400, 900), Vec2(0, 25), Vec2(0, -450)},
        {ScrollView::Direction::VERTICAL, Size(400, 900), Vec2(0, 100), Vec2(0, 0)},
        {ScrollView::Direction::VERTICAL, Size(400, 200), Vec2(0, 100), Vec2(0, 100)},
        {ScrollView::Direction::BOTH, Size(1200, 900), Vec2(25, 50), Vec2(-200, -300)},
    };
    // Vertical offsets start at view height minus container height: 300 - 900 = -600 shows the
    // top, and 25% adds 150 to give -450. A container 200 high rests at 300 - 200 = 100, whatever
    // the percentage. The 150% case is held to the end, at -800.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "inner " << c.inner.width << "x" << c.inner.height << " to " << c.percent.x
                                          << "," << c.percent.y);
        ScrollView* view = ScrollView::create();
        view->setDirection(c.direction);
        view->setContentSize(Size(400, 300));
        view->setInnerContainerSize(c.inner);
        scene_->addChild(view);

        view->jumpToPercentBothDirection(c.percent);
        EXPECT_EQ(view->getInnerContainerPosition(), c.expected);

        // The timed scroll starts from 0% on both axes, since the jump above has already reached
        // the target.
        view->jumpToPercentBothDirection(Vec2(0, 0));
        Vec2 start = view->getInnerContainerPosition();
        // Half a second is 30 frames. The first 15 stop it midway, and the 20 after that run past
        // its end.
        view->scrollToPercentBothDirection(c.percent, 0.5f, true);
        frames(15);
        // Some cases start where they should end, such as a container narrower than the view, and
        // have no midway point to check.
        if (start != c.expected) {
            Vec2 halfway = view->getInnerContainerPosition();
            EXPECT_NE(halfway, start) << "on its way after a quarter second";
            EXPECT_NE(halfway, c.expected);
        }
        frames(20);
        EXPECT_FALSE(view->isScrolling());
        // A timed scroll gets there by fractions of the way, so rounding is allowed for, unlike
        // after the jump.
        EXPECT_NEAR(view->getInnerContainerPosition().x, c.expected.x, 1e-3);
        EXPECT_NEAR(view->getInnerContainerPosition().y, c.expected.y, 1e-3);
        view->removeFromParent();
    }
}

TEST_F(ScrollViewTest, ReportsWhereItIsScrolledTo) {
    view_->jumpToPercentHorizontal(30);
    EXPECT_FLOAT_EQ(view_->getScrolledPercentHorizontal(), 30);
    // An offset set directly is reported as well: 200 of the 800 units is 25%.
    view_->setInnerContainerPosition(Vec2(-200, 0));
    EXPECT_FLOAT_EQ(view_->getScrolledPercentHorizontal(), 25);
}

TEST_F(ScrollViewTest, VerticalViewKeepsTheContentsTopEdgeAsSizesChange) {
    view_->setDirection(ScrollView::Direction::VERTICAL);
    // The container is now as high as the view, so its offset is 0 and both top edges meet.
    view_->setInnerContainerSize(Size(400, 300));
    view_->setInnerContainerSize(Size(400, 900));
    // Growing to 900 must push the lower edge down, 300 - 900 = -600. Raising the view to 500 then
    // gives 500 - 900 = -400, with the top still in place.
    EXPECT_EQ(view_->getInnerContainerPosition().y, -600);
    view_->setContentSize(Size(400, 500));
    EXPECT_EQ(view_->getInnerContainerPosition().y, -400);
    EXPECT_FLOAT_EQ(view_->getScrolledPercentVertical(), 0);
}

TEST_F(ScrollViewTest, TouchesOnTheClippedPartOfAChildMissIt) {
    int farClicks = 0;
    addButton(view_, Rect(500, 50, 100, 100), &farClicks, nullptr);
    // The far button spans 600 to 700 across the scene, so this point lies on it, but the view
    // ends at 500.
    tap(Vec2(650, 200));
    EXPECT_EQ(farClicks, 0) << "beyond the view's right edge";
    view_->jumpToPercentHorizontal(50);
    // Half of 800 moves the button 400 units left, to 200 to 300 across the scene.
    tap(Vec2(250, 200));
    EXPECT_EQ(farClicks, 1) << "scrolled into view";
}

TEST_F(ScrollViewTest, TouchOnTheViewStopsItsCoasting) {
    drag(ON_BUTTON, ON_BUTTON + Vec2(-150, 0), 5);
    frames(2);
    // This point is in the view but below the button, so the view itself gets the touch. It does
    // not move, so the press alone must stop the coasting.
    touch(TouchPhase::BEGAN, Vec2(450, 120));
    float caught = innerX();
    frames(5);
    EXPECT_EQ(innerX(), caught);
    touch(TouchPhase::ENDED, Vec2(450, 120));
}

TEST_F(ScrollViewTest, DoesNotScrollWhileItsTouchIsOffButItsChildrenStillClick) {
    view_->setTouchEnabled(false);
    // The finger lifts at x = 100, outside the button, so this drag adds no click and the single
    // one below comes from the tap.
    drag(ON_BUTTON, ON_BUTTON + Vec2(-100, 0), 2);
    EXPECT_EQ(innerX(), 0);
    tap(ON_BUTTON);
    EXPECT_EQ(clicks_, 1);
}

TEST_F(ScrollViewTest, HearsNewDragsAfterLosingTheEndOfOne) {
    struct Case {
        const char* name;
        void (*interrupt)(ScrollView*);
        void (*restore)(ScrollView*);
        int framesInterrupted;
        bool knowsTheDragEnded;  ///< a view hidden and shown between frames cannot tell
    };
    const Case cases[] = {
        {"hidden for a moment", [](ScrollView* v) { v->setVisible(false); }, [](ScrollView* v) { v->setVisible(true); },
         0, false},
        {"hidden for a frame", [](ScrollView* v) { v->setVisible(false); }, [](ScrollView* v) { v->setVisible(true); },
         1, true},
        {"touch off", [](ScrollView* v) { v->setTouchEnabled(false); }, [](ScrollView* v) { v->setTouchEnabled(true); },
         0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view_->jumpToLeft();
        // Once through the button, once on the view itself.
        for (Vec2 start : {ON_BUTTON, Vec2(450, 120)}) {
            touch(TouchPhase::BEGAN, start);
            touch(TouchPhase::MOVED, start + Vec2(-50, 0));
            c.interrupt(view_);
            frames(c.framesInterrupted);
            // The release comes while the view is hidden or deaf to touches, so the view has to
            // get over the drag without hearing its end.
            touch(TouchPhase::ENDED, start + Vec2(-50, 0));
            c.restore(view_);
        }
        if (c.knowsTheDragEnded) {
            EXPECT_FALSE(view_->isScrolling());
        }
        float rest = innerX();
        // A view still holding on to the lost touch would not follow this one by its full 100
        // units.
        drag(Vec2(450, 120), Vec2(350, 120), 1);
        EXPECT_FLOAT_EQ(innerX(), rest - 100);
    }
}

TEST_F(ScrollViewTest, ForgetsADragWhoseButtonLeftTheScene) {
    touch(TouchPhase::BEGAN, ON_BUTTON);
    touch(TouchPhase::MOVED, ON_BUTTON + Vec2(-50, 0));
    // The button goes while the view is being dragged through it, so the release below can no
    // longer reach the view that way.
    button_->removeFromParent();
    button_ = nullptr;
    touch(TouchPhase::ENDED, ON_BUTTON + Vec2(-50, 0));
    ASSERT_TRUE(settle());
    float rest = innerX();
    drag(Vec2(450, 120), Vec2(350, 120), 1);
    EXPECT_FLOAT_EQ(innerX(), rest - 100) << "the view hears new drags";
}

TEST_F(ScrollViewTest, MouseWheelOverTheViewScrollsItWithinItsRange) {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    struct Step {
        Vec2 at;
        Vec2 notches;
        float innerX;
    };
    const Step steps[] = {
        {ON_BUTTON, {0, -2}, -2 * ScrollView::WHEEL_STEP},  // towards the player: further along
        {ON_BUTTON, {0, 1}, -ScrollView::WHEEL_STEP},
        {Vec2(50, 50), {0, -5}, -ScrollView::WHEEL_STEP},    // beside the view: nothing
        {ON_BUTTON, {0, 50}, 0},                             // never past the start
        {ON_BUTTON, {0, -50}, -800},                         // nor past the end
        {ON_BUTTON, {2, 0}, -800},
        {ON_BUTTON, {-1, 0}, -800 + ScrollView::WHEEL_STEP},
    };
    // Each step goes on from the offset the one before left. Notches on either axis move this
    // horizontal view, and the large turns of 50 end exactly at 0 and -800.
    for (const Step& step : steps) {
        dispatcher.dispatchScroll(step.at, step.notches);
        EXPECT_FLOAT_EQ(innerX(), step.innerX);
    }
    EXPECT_EQ(dispatcher.getLastInputDevice(), InputDevice::POINTER);
}

TEST_F(ScrollViewTest, MouseWheelScrollsAVerticalListDownwardsTowardsThePlayer) {
    view_->setDirection(ScrollView::Direction::VERTICAL);
    view_->setInnerContainerSize(Size(400, 1000));
    view_->jumpToTop();
    const float top = view_->getInnerContainerPosition().y;
    Director::getInstance().getEventDispatcher().dispatchScroll(ON_BUTTON, Vec2(0, -1));
    // The top is at 300 - 1000 = -700. Going down a list raises its content, so y grows here,
    // where x falls in a horizontal view.
    EXPECT_FLOAT_EQ(view_->getInnerContainerPosition().y, top + ScrollView::WHEEL_STEP);
}

}  // namespace
}  // namespace engine
