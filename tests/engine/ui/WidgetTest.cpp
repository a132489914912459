/*
 * Checks how widgets take touches and what a clone carries over. The touch cases put a widget into
 * the fixture's scene, send touches at scene points and compare click counts or a string of event
 * letters. The clone cases give a source distinctive settings, clone it and read them back through
 * the copy's getters. Where source and copy must be independent, one is changed and the other is
 * looked at. A copy joins the scene only in the cases that need it to receive touches.
 */
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include "UiStage.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {
namespace {

using namespace engine::testing;

class WidgetTest : public UiStage {};

TEST_F(WidgetTest, HitTestCoversTheContentRectangleInTheWidgetsOwnSpace) {
    Widget* widget = Widget::create();
    widget->setContentSize(Size(100, 50));
    widget->setAnchorPoint(Vec2(0.5f, 0.5f));
    widget->setPosition(Vec2(300, 300));
    widget->setScale(2);
    widget->setRotation(90);
    scene_->addChild(widget);
    struct Case {
        Vec2 point;
        bool hits;
    };
    // Turned a quarter clockwise and doubled: 100 units wide, 200 high around (300, 300).
    const Case cases[] = {{Vec2(300, 300), true},  {Vec2(345, 395), true},  {Vec2(255, 205), true},
                          {Vec2(360, 300), false}, {Vec2(300, 410), false}, {Vec2(395, 300), false}};
    // The area spans x 250 to 350 and y 200 to 400, so (345, 395) is inside by 5 on both axes and
    // (360, 300) is outside by 10. Were the rotation ignored, the area would be x 200 to 400 and y
    // 250 to 350, and (395, 300) would wrongly hit.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.point.x << "," << c.point.y);
        EXPECT_EQ(widget->hitTest(c.point), c.hits);
    }
}

TEST_F(WidgetTest, PlainWidgetHearsNoTouchesUntilSwitchedOn) {
    int clicks = 0;
    Widget* widget = Widget::create();
    widget->setContentSize(Size(100, 100));
    // A zero anchor puts the lower left corner at the widget's position, so the widget covers 0 to
    // 100 on both axes and both taps land inside. The first tap can then go unheard only because
    // touch is off.
    widget->setAnchorPoint(Vec2());
    widget->addClickEventListener([&clicks](Widget*) { ++clicks; });
    scene_->addChild(widget);
    tap(Vec2(50, 50));
    EXPECT_EQ(clicks, 0);
    widget->setTouchEnabled(true);
    tap(Vec2(50, 50));
    EXPECT_EQ(clicks, 1);
}

// Each round loses the end of its first touch, then taps once. For the hidden button the letters
// are B from the lost touch and BE from the tap; switching touch off adds a C in between. A widget
// that still waited for its first touch to end would miss the tap, and one that clicked on the
// lost end would count 2.
TEST_F(WidgetTest, HearsNewTouchesAfterLosingTheEndOfOne) {
    struct Case {
        const char* name;
        void (*interrupt)(Widget*);
        void (*restore)(Widget*);
        const char* events;
    };
    // Hidden or paused, the widget is not told how its touch ends; switched off, it hears
    // the touch cancelled.
    const Case cases[] = {
        {"hidden", [](Widget* w) { w->setVisible(false); }, [](Widget* w) { w->setVisible(true); }, "BBE"},
        {"paused", [](Widget* w) { w->pause(); }, [](Widget* w) { w->resume(); }, "BBE"},
        {"touch off", [](Widget* w) { w->setTouchEnabled(false); }, [](Widget* w) { w->setTouchEnabled(true); },
         "BCBE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int clicks = 0;
        std::string events;
        Button* button = addButton(scene_, Rect(0, 0, 100, 100), &clicks, &events);
        touch(TouchPhase::BEGAN, Vec2(50, 50));
        c.interrupt(button);
        touch(TouchPhase::ENDED, Vec2(50, 50));
        c.restore(button);
        tap(Vec2(50, 50));
        EXPECT_EQ(clicks, 1);
        EXPECT_EQ(events, c.events);
        // The button reports into this round's clicks and events, so it must leave the scene
        // before they go out of scope. It would also lie under the next round's button, which has
        // the same rectangle.
        button->removeFromParent();
    }
}

TEST_F(WidgetTest, CloneOfAButtonKeepsItsSettingsAndCallbacks) {
    addBlankFrame("face.png", 59, 59);
    Widget* clicked = nullptr;
    Button* button = Button::create("face.png", "", "", TextureResType::PLIST);
    button->setScale9Enabled(true);
    // The stretchable middle is a single unit: 29 + 1 + 29 makes up the 59 of the frame on both
    // axes.
    button->setCapInsets(Rect(29, 29, 1, 1));
    // Differs from the frame's 59 by 59, so a copy that fell back to the size of its picture would
    // be noticed.
    button->setContentSize(Size(141, 84));
    button->setZoomScale(-0.03f);
    button->setSwallowTouches(false);
    button->setAnchorPoint(Vec2());
    button->setPosition(Vec2(10, 20));
    button->setScale(1.5f, 2);
    button->setTag(7);
    button->setName("buy");
    button->setOpacity(100);
    button->setTitleFontName("fonts/Neris-Black.otf");
    button->setTitleFontSize(30);
    button->setTitleColor(Color3B{1, 2, 3});
    button->setTitleText("Buy");
    button->addClickEventListener([&clicked](Widget* sender) { clicked = sender; });

    auto* copy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(copy, nullptr) << "a button's copy is a button";
    EXPECT_TRUE(copy->isScale9Enabled());
    EXPECT_EQ(copy->getCapInsets(), Rect(29, 29, 1, 1));
    EXPECT_EQ(copy->getCurrentFace()->getSpriteFrame(), button->getCurrentFace()->getSpriteFrame());
    EXPECT_EQ(copy->getContentSize(), Size(141, 84));
    EXPECT_EQ(copy->getCurrentFace()->getContentSize(), Size(141, 84));
    EXPECT_EQ(copy->getZoomScale(), -0.03f);
    EXPECT_FALSE(copy->isSwallowTouches());
    EXPECT_TRUE(copy->isTouchEnabled());
    EXPECT_EQ(copy->getPosition(), Vec2(10, 20));
    EXPECT_EQ(copy->getScaleX(), 1.5f);
    EXPECT_EQ(copy->getScaleY(), 2);
    EXPECT_EQ(copy->getTag(), 7);
    EXPECT_EQ(copy->getName(), "buy");
    EXPECT_EQ(copy->getOpacity(), 100);
    ASSERT_NE(copy->getTitleLabel(), nullptr);
    // The text has to match but the label must be a separate object, or retitling the copy would
    // change the source as well.
    EXPECT_NE(copy->getTitleLabel(), button->getTitleLabel());
    EXPECT_EQ(copy->getTitleLabel()->getString(), "Buy");
    EXPECT_EQ(copy->getTitleLabel()->getFontSize(), 30);
    EXPECT_EQ(copy->getTitleLabel()->getTextColor(), Color4B(1, 2, 3, 255));
    EXPECT_EQ(copy->getFaceHolder()->getChildrenCount(), button->getFaceHolder()->getChildrenCount())
        << "faces and title are not copied twice";

    // The source was never added to the scene, so only the copy can answer the tap. Placed at (10,
    // 20) and scaled by 1.5 and 2, the copy spans x 10 to 221.5 and y 20 to 188.
    scene_->addChild(copy);
    tap(Vec2(50, 50));
    EXPECT_EQ(clicked, copy) << "the callback hears the copy as its sender";
}

TEST_F(WidgetTest, CloneKeepsAPlainPictureButtonAtItsPicturesSize) {
    addBlankFrame("add.png", 40, 30);
    Button* plus = Button::create("add.png", "", "", TextureResType::PLIST);
    plus->setScale(25.0f / 30);
    Widget* copy = plus->clone();
    // No size was set by hand, so the size has to come from the picture, and the scale must stay
    // separate from it. With the scale worked in, the height would read 25 instead of 30.
    EXPECT_EQ(copy->getContentSize(), Size(40, 30));
    EXPECT_FLOAT_EQ(copy->getScale(), 25.0f / 30);
}

TEST_F(WidgetTest, CloneSharesNoStateWithItsSource) {
    int clicks = 0;
    Button* button = addButton(scene_, Rect(0, 0, 100, 100), &clicks, nullptr);
    button->setTitleText("a");
    auto* copy = dynamic_cast<Button*>(button->clone());
    ASSERT_NE(copy, nullptr);
    // Moves the copy to x 200 to 300, clear of the source at 0 to 100, so that each touch below
    // can reach just one of them.
    copy->setPosition(Vec2(200, 0));
    copy->setTitleText("b");
    copy->setEnabled(false);
    scene_->addChild(copy);

    EXPECT_EQ(button->getPosition(), Vec2());
    EXPECT_EQ(button->getTitleLabel()->getString(), "a");
    EXPECT_TRUE(button->isEnabled());
    touch(TouchPhase::BEGAN, Vec2(50, 50));
    EXPECT_TRUE(button->isHighlighted());
    EXPECT_FALSE(copy->isHighlighted());
    touch(TouchPhase::ENDED, Vec2(50, 50));
    tap(Vec2(250, 50));
    // The copy carries the same callback and would raise the same counter, so a click from it
    // would make this 2.
    EXPECT_EQ(clicks, 1) << "the disabled copy does not click";
}

TEST_F(WidgetTest, CloneCopiesChildWidgetsButNotPlainNodes) {
    Button* button = Button::create();
    ImageView* icon = ImageView::create();
    icon->setTag(3);
    button->addChild(icon, 2);
    button->addChild(Sprite::create());
    Widget* copy = button->clone();
    // The face holder and the icon's copy.
    ASSERT_EQ(copy->getChildrenCount(), 2u);
    auto* iconCopy = dynamic_cast<ImageView*>(copy->getChildByTag(3));
    ASSERT_NE(iconCopy, nullptr);
    EXPECT_NE(iconCopy, icon);
    // The order given to addChild belongs to the child's place in its parent, so cloning has to
    // pass it on when it adds the icon's copy.
    EXPECT_EQ(iconCopy->getLocalZOrder(), 2);
}

TEST_F(WidgetTest, CloneOfAScrollViewCopiesItsSettingsAndTheWidgetsItHolds) {
    ScrollView* view = ScrollView::create();
    view->setDirection(ScrollView::Direction::HORIZONTAL);
    view->setBounceEnabled(false);
    view->setInertiaScrollEnabled(false);
    view->setScrollBarEnabled(false);
    view->setContentSize(Size(400, 300));
    view->setInnerContainerSize(Size(1200, 520));
    view->getInnerContainer()->setScale(1.5f);
    // Unscaled, the container is 800 wider than the view, so a shift of 300 to the left is within
    // what can be scrolled.
    view->setInnerContainerPosition(Vec2(-300, 0));
    Button* tile = Button::create();
    tile->setTag(5);
    view->addChild(tile);

    auto* copy = dynamic_cast<ScrollView*>(view->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getDirection(), ScrollView::Direction::HORIZONTAL);
    EXPECT_FALSE(copy->isBounceEnabled());
    EXPECT_FALSE(copy->isInertiaScrollEnabled());
    EXPECT_FALSE(copy->isScrollBarEnabled());
    EXPECT_EQ(copy->getContentSize(), Size(400, 300));
    EXPECT_EQ(copy->getInnerContainerSize(), Size(1200, 520));
    EXPECT_EQ(copy->getInnerContainer()->getScale(), 1.5f);
    EXPECT_EQ(copy->getInnerContainerPosition(), Vec2(-300, 0));
    // A child added to the view ends up in its inner container, so the copy is looked for there. A
    // count of one also rules out a tile that is copied twice.
    ASSERT_EQ(copy->getInnerContainer()->getChildrenCount(), 1u);
    EXPECT_NE(copy->getInnerContainer()->getChildByTag(5), nullptr);
    EXPECT_NE(copy->getInnerContainer()->getChildByTag(5), tile);
}

TEST_F(WidgetTest, CloneOfABarAndAnImageKeepsTheirPictures) {
    addBlankFrame("bar.png", 60, 20);
    LoadingBar* bar = LoadingBar::create("bar.png", TextureResType::PLIST, 40);
    bar->setDirection(LoadingBar::Direction::RIGHT);
    bar->setScale9Enabled(true);
    bar->setContentSize(Size(300, 30));
    auto* barCopy = dynamic_cast<LoadingBar*>(bar->clone());
    ASSERT_NE(barCopy, nullptr);
    EXPECT_EQ(barCopy->getPercent(), 40);
    EXPECT_EQ(barCopy->getDirection(), LoadingBar::Direction::RIGHT);
    EXPECT_TRUE(barCopy->isScale9Enabled());
    EXPECT_EQ(barCopy->getContentSize(), Size(300, 30));

    ImageView* image = ImageView::create("bar.png", TextureResType::PLIST);
    auto* imageCopy = dynamic_cast<ImageView*>(image->clone());
    ASSERT_NE(imageCopy, nullptr);
    // With no size set, the image takes the frame's 60 by 20, unlike the bar above, whose own 300
    // by 30 must win over the same frame.
    EXPECT_EQ(imageCopy->getContentSize(), Size(60, 20));
    EXPECT_EQ(imageCopy->getPicture()->getSpriteFrame(), image->getPicture()->getSpriteFrame());
}

}  // namespace
}  // namespace engine
