/*
 * Drives a focus navigator with key events, taps and controller input on a small screen of
 * buttons, and checks which button has the focus and which were pressed. The fixture starts in
 * mouse mode with the focus hidden, so the first key in a test only reveals it on A, and later
 * keys move or press. Keys go through the director's event dispatcher, the path shared by the
 * navigator, the controller and any listener below the screen. Tests run a frame after hiding,
 * removing or opening something, before they look at the focus again.
 */
#include "engine/ui/FocusNavigator.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UiStage.h"
#include "engine/base/EventListener.h"
#include "engine/base/Gamepads.h"
#include "engine/ui/ScrollView.h"

namespace engine {
namespace {

using namespace engine::testing;

/// Five 100 × 60 buttons of a screen, registered in reading order:
///
///     A (100, 400)   B (300, 400)
///     C (100, 250)   D (300, 250)
///          E (200, 100)
///
/// Each counts its presses; the highlight is a plain node named after nothing.
class FocusNavigatorTest : public UiStage {
protected:
    // The base class goes first, as it supplies the scene that the screen is added to.
    void SetUp() override {
        UiStage::SetUp();
        // The player has been using the mouse.
        tap(Vec2(-100, -100));
        screen_ = Node::create();
        scene_->addChild(screen_);
        navigator_ = FocusNavigator::create();
        navigator_->setHighlightFactory([this](Widget*) {
            ++highlightsMade_;
            return Node::create();
        });
        screen_->addChild(navigator_);
        const std::pair<const char*, Vec2> places[] = {
            {"A", {100, 400}}, {"B", {300, 400}}, {"C", {100, 250}}, {"D", {300, 250}}, {"E", {200, 100}}};
        for (const auto& [name, at] : places) {
            // The table holds centres and the rectangle wants a corner: A at (100, 400) becomes
            // (50, 370) with size 100 x 60. The button keeps a pointer to its counter, which stays
            // valid because a std::map does not move its entries when more are added.
            Button* button = addButton(screen_, Rect(at.x - 50, at.y - 30, 100, 60), &clicks_[name], nullptr);
            button->setName(name);
            navigator_->addWidget(button);
        }
    }

    // Sends both halves of a key press, as buttons act on the release.
    static void press(KeyCode key) {
        Director::getInstance().getEventDispatcher().dispatchKey(key, true);
        Director::getInstance().getEventDispatcher().dispatchKey(key, false);
    }
    // An empty name stands for no focus, so tests can compare without a null check.
    std::string focused() const {
        Widget* widget = navigator_->getFocused();
        return widget ? widget->getName() : "";
    }
    // The cast holds because only buttons are given names on this screen. Ask only for a button
    // that is still on it.
    Widget* button(const std::string& name) const { return static_cast<Widget*>(screen_->getChildByName(name)); }

    Node* screen_ = nullptr;
    FocusNavigator* navigator_ = nullptr;
    std::map<std::string, int> clicks_;
    int highlightsMade_ = 0;
};

TEST_F(FocusNavigatorTest, ArrowsMoveToTheNearestButtonInTheirDirection) {
    press(KeyCode::DOWN_ARROW);
    EXPECT_TRUE(navigator_->isFocusShown());
    EXPECT_EQ(focused(), "A") << "the first key only shows the focus";
    struct Step {
        KeyCode key;
        const char* to;
    };
    // Straight ahead first, then within 45 degrees, then anywhere on that side; the opposite
    // arrow retraces a step unless a button straight ahead is in the way.
    const Step steps[] = {
        {KeyCode::RIGHT_ARROW, "B"}, {KeyCode::RIGHT_ARROW, "B"}, {KeyCode::DOWN_ARROW, "D"},
        {KeyCode::DOWN_ARROW, "E"},  {KeyCode::UP_ARROW, "D"},    {KeyCode::DOWN_ARROW, "E"},
        {KeyCode::LEFT_ARROW, "C"},  {KeyCode::RIGHT_ARROW, "D"}, {KeyCode::LEFT_ARROW, "C"},
        {KeyCode::UP_ARROW, "A"},    {KeyCode::UP_ARROW, "A"},    {KeyCode::TAB, "B"},
        {KeyCode::TAB, "C"},         {KeyCode::TAB, "D"},         {KeyCode::TAB, "E"},
        {KeyCode::TAB, "A"},
    };
    // Going up from E, C and D are equally far, 100 across and 150 up, so only retracing the last
    // step explains D. Left from E, both A and C lie more than 45 degrees off, and the nearer C
    // wins. Right from C then goes to D, straight ahead, and not back to E. Tab follows the order
    // of registration and wraps from E to A.
    for (const Step& step : steps) {
        press(step.key);
        EXPECT_EQ(focused(), step.to) << keyCodeName(step.key);
        EXPECT_TRUE(button(step.to)->isFocused());
    }
    // The walk ends on A, so no button passed on the way may still count itself focused.
    for (const char* other : {"B", "C", "D", "E"}) EXPECT_FALSE(button(other)->isFocused()) << other;
}

TEST_F(FocusNavigatorTest, PressKeysPressTheFocusedButtonOnTheirRelease) {
    // The first Tab reveals the focus on A, the second moves it to B.
    press(KeyCode::TAB);
    press(KeyCode::TAB);
    ASSERT_EQ(focused(), "B");
    for (KeyCode key : {KeyCode::ENTER, KeyCode::SPACE, KeyCode::BUTTON_A}) {
        SCOPED_TRACE(keyCodeName(key));
        // Read anew for each key, since all three press the same button and its count keeps
        // rising.
        const int before = clicks_["B"];
        Director::getInstance().getEventDispatcher().dispatchKey(key, true);
        EXPECT_EQ(clicks_["B"], before);
        Director::getInstance().getEventDispatcher().dispatchKey(key, false);
        EXPECT_EQ(clicks_["B"], before + 1);
    }
}

TEST_F(FocusNavigatorTest, FirstKeyOnlyRevealsAndATouchHidesTheFocusAgain) {
    press(KeyCode::ENTER);
    EXPECT_TRUE(navigator_->isFocusShown());
    EXPECT_EQ(clicks_["A"], 0);
    EXPECT_EQ(highlightsMade_, 1);
    ASSERT_NE(button("A")->getChildrenCount(), 0u) << "the highlight sits on the button";

    // The buttons reach no further than x = 350 and y = 430, so this touch lands on none of them
    // and can only hide the focus.
    tap(Vec2(700, 500));
    frames(1);
    EXPECT_FALSE(navigator_->isFocusShown());
    EXPECT_FALSE(button("A")->isFocused());
    press(KeyCode::ENTER);
    EXPECT_EQ(clicks_["A"], 0) << "revealed again, not pressed";
    press(KeyCode::ENTER);
    EXPECT_EQ(clicks_["A"], 1);
}

TEST_F(FocusNavigatorTest, ReleaseOfAKeyPressedBeforeTheScreenOpenedPressesNothing) {
    press(KeyCode::TAB);
    // Enter goes down on some other screen, then this one appears and hears only its release.
    navigator_->removeFromParent();
    Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::ENTER, true);
    screen_->addChild(navigator_);
    Director::getInstance().getEventDispatcher().dispatchKey(KeyCode::ENTER, false);
    // A was focused and would have been pressed if a release alone were enough; the navigator must
    // have seen the key go down itself.
    EXPECT_EQ(clicks_["A"], 0);
}

// The focus starts on A. The next Tab passes over B, which is hidden, and C, which is disabled, to
// reach D.
TEST_F(FocusNavigatorTest, SkipsButtonsThatAreHiddenSwitchedOffOrGone) {
    press(KeyCode::TAB);
    button("B")->setVisible(false);
    button("C")->setEnabled(false);
    press(KeyCode::TAB);
    EXPECT_EQ(focused(), "D");
    button("D")->removeFromParent();
    frames(1);
    EXPECT_EQ(focused(), "A") << "the focus moves on from a removed button";
    press(KeyCode::RIGHT_ARROW);
    EXPECT_EQ(focused(), "E") << "B is hidden and D gone: E is all that is left to the right";
}

TEST_F(FocusNavigatorTest, BackKeyRunsTheBackHandlerAndAModalScreenKeepsKeysFromTheOnesBelow) {
    std::string below;
    auto* underneath = EventListenerKeyboard::create();
    underneath->onKeyPressed = [&below](KeyCode key, Event*) { below += std::string("+") + keyCodeName(key); };
    underneath->onKeyReleased = [&below](KeyCode key, Event*) { below += std::string("-") + keyCodeName(key); };
    Node* lower = Node::create();
    // The order of -1 puts this node below the screen, so its listener hears a key only after the
    // navigator has let it through.
    scene_->addChild(lower, -1);
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(underneath, lower);

    press(KeyCode::ESCAPE);
    EXPECT_EQ(below, "+Escape-Escape") << "no back handler: the back key goes on";
    int backs = 0;
    // With a handler set, the navigator keeps both the press and the release of the back key, so
    // the log below stays empty.
    navigator_->setBackHandler([&backs] { ++backs; });
    below.clear();
    press(KeyCode::ESCAPE);
    EXPECT_EQ(backs, 1);
    EXPECT_EQ(below, "");

    // A modal navigator stops every press, even of a key such as W that it has no use for, but
    // lets these releases pass. Otherwise a game that saw a key go down before the screen opened
    // would think it held for good.
    navigator_->setModal(true);
    press(KeyCode::W);
    press(KeyCode::LEFT_ARROW);
    // Releases of keys the screen does not act on still reach a game that holds them.
    EXPECT_EQ(below, "-W-Left");
}

// Checks both ways a dialog can close, by being hidden and by being removed. Each time the focus
// must return to B, where the keys had left it.
TEST_F(FocusNavigatorTest, ADialogOpenedWithKeysFocusesItsFirstButtonAndGivesTheFocusBackOnClosing) {
    press(KeyCode::TAB);
    press(KeyCode::RIGHT_ARROW);
    ASSERT_EQ(focused(), "B");
    // A dialog whose navigator is added before its buttons, as the game's windows do.
    Node* dialog = Node::create();
    auto* keys = FocusNavigator::create();
    keys->setModal(true);
    keys->setHighlightFactory([](Widget*) { return Node::create(); });
    dialog->addChild(keys, -1);
    Button* yes = addButton(dialog, Rect(500, 100, 100, 60), nullptr, nullptr);
    Button* no = addButton(dialog, Rect(650, 100, 100, 60), nullptr, nullptr);
    keys->addWidget(yes);
    keys->addWidget(no);
    // Added only when the dialog is complete; the frame that follows lets its navigator take the
    // focus and the lower one notice that it is covered.
    scene_->addChild(dialog);
    frames(1);
    EXPECT_TRUE(yes->isFocused()) << "the default button, at once";
    EXPECT_FALSE(button("B")->isFocused()) << "nothing shows behind the dimmer";
    EXPECT_TRUE(navigator_->isCovered());
    press(KeyCode::RIGHT_ARROW);
    EXPECT_TRUE(no->isFocused());
    // The lower navigator still remembers B although the button is not marked as focused while
    // covered. That memory is what brings the focus back.
    EXPECT_EQ(focused(), "B") << "the keys went to the dialog";

    dialog->setVisible(false);
    frames(1);
    EXPECT_FALSE(navigator_->isCovered()) << "a hidden dialog covers nothing";
    EXPECT_TRUE(button("B")->isFocused());
    // Opened once more so that the removal below starts from a dialog that is showing.
    dialog->setVisible(true);
    frames(1);
    dialog->removeFromParent();
    frames(1);
    EXPECT_TRUE(button("B")->isFocused()) << "back where it was";
    // The highlight is a child of the focused button, so having children means that it is drawn
    // there again.
    EXPECT_NE(button("B")->getChildrenCount(), 0u);
}

TEST_F(FocusNavigatorTest, ControllerMovesAndPressesLikeTheKeyboard) {
    // Feeds the same dispatcher as the keyboard, so the navigator needs no code of its own for
    // controllers.
    Gamepads pads(Director::getInstance().getEventDispatcher());
    const int DPAD = 1, BUTTON = 2;
    // Switches one source of a key on and off again, which the navigator sees as a full press and
    // release.
    auto hold = [&pads](KeyCode key, int source) {
        pads.setSource(key, source, true);
        pads.setSource(key, source, false);
    };
    // The first press reveals A, the second moves to B, and down from there is D.
    hold(KeyCode::RIGHT_ARROW, DPAD);
    hold(KeyCode::RIGHT_ARROW, DPAD);
    hold(KeyCode::DOWN_ARROW, DPAD);
    EXPECT_EQ(focused(), "D");
    hold(Gamepads::keyForButton(SDL_CONTROLLER_BUTTON_A), BUTTON);
    EXPECT_EQ(clicks_["D"], 1);
    int backs = 0;
    navigator_->setBackHandler([&backs] { ++backs; });
    hold(Gamepads::keyForButton(SDL_CONTROLLER_BUTTON_B), BUTTON);
    EXPECT_EQ(backs, 1);
}

TEST_F(FocusNavigatorTest, AButtonThatRemovesItsScreenIsPressedSafely) {
    // The listener takes away the screen, with the navigator and the pressed button on it, while
    // the key is still being handled. Both must stay alive until that handling is over.
    button("A")->addClickEventListener([this](Widget*) { screen_->removeFromParent(); });
    press(KeyCode::TAB);
    frames(1);  // nothing of the screen waits in the autorelease pool
    press(KeyCode::ENTER);
    // Looks only at the scene, because the screen and its buttons may be gone by now.
    EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

// The strip is 1000 high in a view of 200, so its position runs from 0, showing the bottom, to 200
// - 1000 = -800, showing the top.
TEST_F(FocusNavigatorTest, FocusInAScrollViewScrollsItIntoSight) {
    auto* view = ScrollView::create();
    view->setAnchorPoint(Vec2());
    view->setPosition(Vec2(500, 0));
    view->setContentSize(Size(200, 200));
    view->setInnerContainerSize(Size(200, 1000));
    scene_->addChild(view);
    // Takes the fixture's navigator out, so that the list's own is the one to answer the keys.
    navigator_->removeFromParent();
    auto* list = FocusNavigator::create();
    scene_->addChild(list);
    for (int i = 0; i < 10; ++i) {
        // Rows from the top of the strip down.
        list->addWidget(addButton(view, Rect(0, 900 - 100.0f * i, 200, 100), nullptr, nullptr));
    }
    press(KeyCode::TAB);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -800) << "the top of the list";
    // The fourth row spans 600 to 700 of the strip. At -600 the view shows 600 to 800, so it has
    // scrolled just far enough to hold the row.
    for (int i = 0; i < 3; ++i) press(KeyCode::DOWN_ARROW);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -600) << "the fourth row at the view's bottom";
    // Back on the first row, 900 to 1000, the view must show 800 to 1000 again.
    for (int i = 0; i < 3; ++i) press(KeyCode::UP_ARROW);
    EXPECT_FLOAT_EQ(view->getInnerContainerPosition().y, -800);
}

}  // namespace
}  // namespace engine
