/*
 * Drives buttons with scripted touches and checks their clicks, events, highlight, zoom, size,
 * pictures and title. Most tests place a button over a fixed rectangle with `addButton`, handing
 * it pointers to a click counter and an event string, or null where the test needs neither.
 * `touch` sends a single phase, `tap` stands for a whole press, and `frames` lets time pass for
 * the zoom. Tests that loop over cases with buttons in the scene remove them after each case, so
 * that an old button cannot take the next one's touches.
 */
#include "engine/ui/Button.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiStage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {
namespace {

using namespace engine::testing;

class ButtonTest : public UiStage {};

/// The button covers (100, 100)–(300, 200).
constexpr Rect BUTTON_RECT(100, 100, 200, 100);
// Two points inside let a release land somewhere other than the press and still count. OUTSIDE is
// at the same height as INSIDE but 100 units past the right edge at x = 300.
constexpr Vec2 INSIDE(150, 150);
constexpr Vec2 ALSO_INSIDE(250, 180);
constexpr Vec2 OUTSIDE(400, 150);

// One event of a scripted touch; a case sends its steps in the order listed.
struct TouchStep {
    TouchPhase phase;
    Vec2 location;
};

// Where a touch begins decides whether the button hears it at all; where it ends decides whether
// that makes a click.
TEST_F(ButtonTest, ClicksOnlyWhenATouchThatBeganInsideEndsInside) {
    struct Case {
        const char* name;
        std::vector<TouchStep> steps;
        int clicks;
        const char* events;
    };
    // `events` holds one letter for each event the button reports: B began, M moved, E ended, C
    // cancelled. A release outside is reported as C, not E, so sliding out gives "BMC". A touch
    // that began outside leaves the string empty even though it ends on the button.
    const Case cases[] = {
        {"press and release inside", {{TouchPhase::BEGAN, INSIDE}, {TouchPhase::ENDED, ALSO_INSIDE}}, 1, "BE"},
        {"slide out and release outside",
         {{TouchPhase::BEGAN, INSIDE}, {TouchPhase::MOVED, OUTSIDE}, {TouchPhase::ENDED, OUTSIDE}},
         0,
         "BMC"},
        {"slide out and back in",
         {{TouchPhase::BEGAN, INSIDE},
          {TouchPhase::MOVED, OUTSIDE},
          {TouchPhase::MOVED, INSIDE},
          {TouchPhase::ENDED, INSIDE}},
         1,
         "BMME"},
        {"cancelled", {{TouchPhase::BEGAN, INSIDE}, {TouchPhase::CANCELLED, INSIDE}}, 0, "BC"},
        {"began outside, ended inside", {{TouchPhase::BEGAN, OUTSIDE}, {TouchPhase::ENDED, INSIDE}}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case. The button is given pointers to these locals, so it is removed
        // before they go out of scope.
        int clicks = 0;
        std::string events;
        Button* button = addButton(scene_, BUTTON_RECT, &clicks, &events);
        for (const TouchStep& step : c.steps) touch(step.phase, step.location);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(events, c.events);
        // Holds for every case, whether the touch ended, was cancelled or never belonged to the
        // button.
        EXPECT_FALSE(button->isHighlighted());
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, IsHighlightedOnlyWhileTheFingerIsOnIt) {
    Button* button = addButton(scene_, BUTTON_RECT, nullptr, nullptr);
    touch(TouchPhase::BEGAN, INSIDE);
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_EQ(button->getTouchBeganPosition(), INSIDE);
    // Leaving the button drops the highlight but not the touch: the button still records the
    // outside position, and lights up again when the finger returns.
    touch(TouchPhase::MOVED, OUTSIDE);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getTouchMovePosition(), OUTSIDE);
    touch(TouchPhase::MOVED, ALSO_INSIDE);
    EXPECT_TRUE(button->isHighlighted());
    touch(TouchPhase::ENDED, ALSO_INSIDE);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getTouchEndPosition(), ALSO_INSIDE);
}

TEST_F(ButtonTest, DisabledButtonIgnoresTouchesAndLetsThemThrough) {
    int backClicks = 0, clicks = 0;
    std::string events;
    // Both buttons cover the same rectangle, with the disabled one in front at z 1. A tap that the
    // front one merely swallowed would leave `backClicks` at 0.
    addButton(scene_, BUTTON_RECT, &backClicks, nullptr, 0);
    Button* button = addButton(scene_, BUTTON_RECT, &clicks, &events, 1);
    button->setEnabled(false);
    tap(INSIDE);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events, "");
    EXPECT_EQ(backClicks, 1);
}

TEST_F(ButtonTest, DisablingAPressedButtonCancelsItsTouch) {
    int clicks = 0;
    std::string events;
    Button* button = addButton(scene_, BUTTON_RECT, &clicks, &events);
    touch(TouchPhase::BEGAN, INSIDE);
    // The highlight must go at once, without waiting for the finger to lift. The release that
    // follows is inside the button, yet it adds neither a click nor an E, so the events stay at
    // "BC".
    button->setEnabled(false);
    EXPECT_FALSE(button->isHighlighted());
    touch(TouchPhase::ENDED, INSIDE);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(events, "BC");
}

TEST_F(ButtonTest, FrontButtonKeepsTheTouchFromTheOneBehindUnlessItDoesNotSwallow) {
    struct Case {
        bool frontSwallows;
        bool frontTouchEnabled;
        int frontClicks;
        int backClicks;
    };
    // A swallowing front button takes the tap alone, and one that does not swallow shares it, so
    // both click. With touch disabled the front button gets nothing and its swallow setting no
    // longer counts: the tap reaches the back one.
    const Case cases[] = {{true, true, 1, 0}, {false, true, 1, 1}, {true, false, 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "swallows " << c.frontSwallows << ", touch " << c.frontTouchEnabled);
        int backClicks = 0, frontClicks = 0;
        // Added first but drawn last: z puts the front button in front.
        Button* front = addButton(scene_, BUTTON_RECT, &frontClicks, nullptr, 2);
        Button* back = addButton(scene_, BUTTON_RECT, &backClicks, nullptr, 1);
        front->setSwallowTouches(c.frontSwallows);
        front->setTouchEnabled(c.frontTouchEnabled);
        tap(INSIDE);
        EXPECT_EQ(frontClicks, c.frontClicks);
        EXPECT_EQ(backClicks, c.backClicks);
        front->removeFromParent();
        back->removeFromParent();
    }
}

TEST_F(ButtonTest, InvisibleButtonHearsNothing) {
    int clicks = 0;
    Button* button = addButton(scene_, BUTTON_RECT, &clicks, nullptr);
    // The button keeps its place in the scene, so its being hidden is the only reason for the tap
    // to miss.
    button->setVisible(false);
    tap(INSIDE);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, RemovingItselfFromItsClickIsSafe) {
    int clicks = 0;
    Button* button = addButton(scene_, BUTTON_RECT, nullptr, nullptr);
    // The listener takes the button out of the scene while that button is still handling its
    // touch, so the button has to stay valid until the handling returns. The second tap then finds
    // nothing to hit and the count stays at 1.
    button->addClickEventListener([&clicks](Widget* sender) {
        ++clicks;
        sender->removeFromParent();
    });
    tap(INSIDE);
    tap(INSIDE);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

TEST_F(ButtonTest, GrowsByTheZoomScaleWhilePressedAndShrinksBackOnRelease) {
    struct Case {
        float zoomScale;
        bool pressedAction;
        float pressedScale;
    };
    // The pressed scale is 1 plus the zoom scale: -0.03 gives 0.97, so a negative value shrinks
    // the button. With the pressed action off, the 0.2 is ignored and the scale stays at 1.
    const Case cases[] = {{Button::DEFAULT_ZOOM_SCALE, true, 1.1f}, {-0.03f, true, 0.97f}, {0.2f, false, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "zoom " << c.zoomScale << ", action " << c.pressedAction);
        Button* button = addButton(scene_, BUTTON_RECT, nullptr, nullptr);
        button->setZoomScale(c.zoomScale);
        button->setPressedActionEnabled(c.pressedAction);
        touch(TouchPhase::BEGAN, INSIDE);
        // One frame is too short for the zoom to finish; the ten more below must be enough for it
        // to land on its target.
        frames(1);
        if (c.pressedAction) {
            EXPECT_NE(button->getFaceHolder()->getScale(), c.pressedScale) << "zooms over time";
        }
        frames(10);
        // The zoom is applied to the holder of the faces, not to the button node.
        EXPECT_FLOAT_EQ(button->getFaceHolder()->getScale(), c.pressedScale);
        // The button's own size and scale stay as the game set them.
        EXPECT_EQ(button->getScale(), 1.0f);
        touch(TouchPhase::ENDED, INSIDE);
        frames(10);
        EXPECT_FLOAT_EQ(button->getFaceHolder()->getScale(), 1.0f);
        button->removeFromParent();
    }
}

TEST_F(ButtonTest, TakesTheNormalPicturesSizeUnlessANinePatchStretchesIt) {
    // 59 x 47 differs from the 200 x 80 requested below in both directions, so the result shows
    // which of the two sizes won.
    addBlankFrame("face.png", 59, 47);
    struct Case {
        const char* name;
        const char* picture;
        bool scale9;
        bool adaptToPicture;
        Size expected;
    };
    // A plain picture imposes its own size and the request for 200 x 80 is dropped, unless
    // adapting is switched off. A nine-patch takes the requested size even when its picture is
    // missing. A plain button falls back to MISSING_SIZE for a picture that cannot be found, but
    // to an empty size when no picture was named.
    const Case cases[] = {
        {"plain picture", "face.png", false, true, Size(59, 47)},
        {"nine-patch", "face.png", true, true, Size(200, 80)},
        {"plain picture, stretched", "face.png", false, false, Size(200, 80)},
        {"missing picture", "no-such-face.png", false, true, Sprite::MISSING_SIZE},
        {"missing nine-patch", "no-such-face.png", true, true, Size(200, 80)},
        {"no picture", "", false, true, Size()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Button* button = Button::create(c.picture, "", "", TextureResType::PLIST);
        button->setScale9Enabled(c.scale9);
        // Leaves caps of 20 pixels on all sides: 20 + 19 + 20 = 59 across and 20 + 7 + 20 = 47 up.
        button->setCapInsets(Rect(20, 20, 19, 7));
        if (!c.adaptToPicture) button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(200, 80));
        EXPECT_EQ(button->getContentSize(), c.expected);
        // The button is in no scene and no frame has been drawn, so the face must already be laid
        // out when `setContentSize` returns.
        WidgetPicture* face = button->getCurrentFace();
        EXPECT_EQ(face->getContentSize(), c.expected) << "the face covers the button";
        // The face sits at the button's centre, for instance at (100, 40) when the size is 200 x
        // 80.
        EXPECT_EQ(face->getPosition(), Vec2(c.expected.width / 2, c.expected.height / 2));
        EXPECT_EQ(face->isScale9Enabled(), c.scale9);
    }
}

TEST_F(ButtonTest, NinePatchKeepsTheCurrentSizeWhenNoneWasAskedFor) {
    addBlankFrame("face.png", 59, 47);
    Button* button = Button::create("face.png", "", "", TextureResType::PLIST);
    // No size has been requested yet, so turning the nine-patch on must not collapse the button to
    // nothing.
    button->setScale9Enabled(true);
    EXPECT_EQ(button->getContentSize(), Size(59, 47));
    button->setScale9Enabled(false);
    // With the nine-patch off again the request for 10 x 10 has no effect, and the picture's 59 x
    // 47 comes back.
    button->setContentSize(Size(10, 10));
    EXPECT_EQ(button->getContentSize(), Size(59, 47)) << "the plain picture sets the size again";
}

TEST_F(ButtonTest, ShowsThePictureOfItsStateOrElseTheNormalOne) {
    addBlankFrame("normal.png", 40, 40);
    addBlankFrame("pressed.png", 40, 40);
    addBlankFrame("disabled.png", 40, 40);
    // Compares frames by pointer. The three pictures are equally large, so a wrong one would not
    // show in the button's size.
    auto faceOf = [](Button* button) { return button->getCurrentFace()->getSpriteFrame(); };
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();

    Button* full = Button::create("normal.png", "pressed.png", "disabled.png", TextureResType::PLIST);
    // The button takes the picture's 40 x 40 and covers (100, 100) to (140, 140). INSIDE would
    // miss it, hence the touches at (110, 110).
    full->setAnchorPoint(Vec2());
    full->setPosition(BUTTON_RECT.origin);
    scene_->addChild(full);
    EXPECT_EQ(faceOf(full), cache.getSpriteFrameByName("normal.png"));
    touch(TouchPhase::BEGAN, Vec2(110, 110));
    EXPECT_EQ(faceOf(full), cache.getSpriteFrameByName("pressed.png"));
    touch(TouchPhase::ENDED, Vec2(110, 110));
    EXPECT_EQ(faceOf(full), cache.getSpriteFrameByName("normal.png"));
    full->setEnabled(false);
    EXPECT_EQ(faceOf(full), cache.getSpriteFrameByName("disabled.png"));

    // With no disabled picture given, the disabled state has to fall back to the normal one.
    Button* plain = Button::create("normal.png", "", "", TextureResType::PLIST);
    plain->setEnabled(false);
    EXPECT_EQ(faceOf(plain), cache.getSpriteFrameByName("normal.png"));
    int visibleFaces = 0;
    // Each visible face adds 1. Exactly one may show, or the pictures of different states would be
    // drawn over each other.
    for (Node* face : plain->getFaceHolder()->getChildren()) visibleFaces += face->isVisible();
    EXPECT_EQ(visibleFaces, 1);
}

TEST_F(ButtonTest, TitleAppearsWithItsTextAndFollowsLaterChanges) {
    Button* button = addButton(scene_, BUTTON_RECT, nullptr, nullptr);
    // Font, size and colour are set while there is no label yet, so the button has to remember
    // them and apply them once the text creates one.
    button->setTitleFontName("fonts/Neris-Black.otf");
    button->setTitleFontSize(40);
    button->setTitleColor(Color3B{165, 103, 41});
    EXPECT_EQ(button->getTitleLabel(), nullptr) << "no text, no title";

    button->setTitleText("12");
    Label* title = button->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "12");
    EXPECT_EQ(title->getFontName(), "fonts/Neris-Black.otf");
    EXPECT_EQ(title->getFontSize(), 40);
    EXPECT_EQ(title->getTextColor(), Color4B(165, 103, 41, 255));
    EXPECT_EQ(title->getPosition(), Vec2(100, 50)) << "centred on the button";

    // Now that the label exists, the same setters must change it in place; the pointer check below
    // fails if the button makes a new one.
    button->setTitleFontSize(60);
    button->setTitleColor(Color3B{114, 65, 0});
    button->setTitleText("13");
    button->setContentSize(Size(300, 120));
    EXPECT_EQ(button->getTitleLabel(), title) << "one title node";
    EXPECT_EQ(title->getString(), "13");
    EXPECT_EQ(title->getFontSize(), 60);
    EXPECT_EQ(title->getTextColor(), Color4B(114, 65, 0, 255));
    // Half of the new 300 x 120 size: resizing the button moves the title to the new centre.
    EXPECT_EQ(title->getPosition(), Vec2(150, 60));
}

TEST_F(ButtonTest, OpacityReachesFaceAndTitle) {
    addBlankFrame("face.png", 40, 40);
    Button* button = Button::create("face.png", "", "", TextureResType::PLIST);
    button->setTitleText("x");
    // Set on the button alone. Face and title must both report it straight away, with no frame
    // drawn in between.
    button->setOpacity(0);
    EXPECT_EQ(button->getCurrentFace()->getDisplayedOpacity(), 0);
    EXPECT_EQ(button->getTitleLabel()->getDisplayedOpacity(), 0);
}

}  // namespace
}  // namespace engine
