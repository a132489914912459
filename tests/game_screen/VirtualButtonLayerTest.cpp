/*
 * Drives the on-screen buttons through the engine's event dispatcher, with fingers, mouse, keys
 * and a game controller, and checks what reaches the game and how the buttons look. The fixture
 * stores the settings, builds the layer in a running scene and gives it a handler that records
 * presses and releases as short strings. Changed settings are noticed as the layer's frames run,
 * so tests that alter them let time pass before looking. Layout tests measure the buttons'
 * rectangles on screen at different sizes, hands and surface shapes.
 */
#include "game_screen/VirtualButtonLayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/EventDispatcher.h"
#include "engine/base/Gamepads.h"
#include "engine/base/KeyCode.h"
#include "engine/ui/Button.h"
#include "engine/base/Touch.h"
#include "progress/UserDataHandler.h"
#include "services/Bindings.h"
#include "services/Settings.h"
#include "simulation/BuiltInIds.h"
#include "simulation/GameInstance.h"
#include "simulation/TTU.h"
#include "tests/game_screen/support/GameScreenDoubles.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/simulation/support/GameDoubles.h"
#include "tests/support/LayoutSnapshot.h"

namespace Tavrino {
namespace {

using engine::KeyCode;
using engine::TouchPhase;

class VirtualButtonLayerTest : public TemporaryUserData {
protected:
    /// The controls with the stored size and hand, shown from the start unless `mode` says
    /// otherwise.
    VirtualButtonLayer* show(int size, int position, const char* mode = Settings::TOUCH_BUTTONS_ON) {
        // The settings are stored before the layer is created, so it starts out with them and does
        // not have to notice a change later.
        UserDataHandler::getInstance().setInt(BuiltInIds::VIRTUAL_BUTTON_SIZE, size, 0);
        UserDataHandler::getInstance().setInt(BuiltInIds::VIRTUAL_BUTTON_KEY, position, 0);
        setMode(mode);
        controls = VirtualButtonLayer::create();
        controls->setGameInteractionTouchHandler(&game);
        stage.scene->addChild(controls);
        // Runs the layer in the scene once before a test measures or touches it.
        stage.frame();
        return controls;
    }
    static void setMode(const char* mode) {
        // A failed ASSERT leaves only this helper; the test that called it is marked as failed but
        // goes on.
        ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(Settings::TOUCH_BUTTONS), mode).ok());
    }
    // Different ids stand for different fingers, which lets a test hold two buttons at once.
    static void touch(TouchPhase phase, engine::Vec2 at, int id = 1) {
        engine::Director::getInstance().getEventDispatcher().dispatchTouch(phase, id, at);
    }
    static void key(KeyCode code, bool pressed) {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(code, pressed);
    }
    /// The button's rectangle on screen.
    static engine::Rect onScreen(const engine::Node* button) {
        // Both corners are converted to world space, so the scale of the group around the button
        // is included: content 140 high in a group scaled by 1.5 measures 210. The buttons must
        // not be rotated, or two corners would not describe the rectangle.
        const engine::Size size = button->getContentSize();
        const engine::Vec2 bottomLeft = button->convertToWorldSpace(engine::Vec2(0, 0));
        const engine::Vec2 topRight = button->convertToWorldSpace(engine::Vec2(size.width, size.height));
        return engine::Rect(bottomLeft, engine::Size(topRight.x - bottomLeft.x, topRight.y - bottomLeft.y));
    }

    test::RunningScene stage;
    // Records "+" for a press and "-" for a release, followed by the direction: 1 is left, 2 is
    // right and 4 is the jump.
    test::RecordingTouchHandler game;
    // A plain pointer to a layer that the scene holds. Tests that remove it from the scene call
    // show again before they use it.
    VirtualButtonLayer* controls = nullptr;
};

// Needs no layer, since the mapping is static. W steers nothing although A and D do, so the
// keyboard's jump is on the up arrow and space.
TEST(VirtualButtonKeys, MapsTheDefaultBindingsOntoTheThreeControls) {
    struct Case {
        KeyCode key;
        BallHandler::Direction direction;
    };
    const Case cases[] = {
        {KeyCode::LEFT_ARROW, BallHandler::LEFT}, {KeyCode::A, BallHandler::LEFT},
        {KeyCode::RIGHT_ARROW, BallHandler::RIGHT}, {KeyCode::D, BallHandler::RIGHT},
        {KeyCode::UP_ARROW, BallHandler::TOP},    {KeyCode::W, BallHandler::NONE},
        {KeyCode::SPACE, BallHandler::TOP},       {KeyCode::BUTTON_A, BallHandler::TOP},
        {KeyCode::PAD_LEFT, BallHandler::LEFT},   {KeyCode::PAD_RIGHT, BallHandler::RIGHT},
        {KeyCode::DOWN_ARROW, BallHandler::NONE},
        {KeyCode::Q, BallHandler::NONE},          {KeyCode::ESCAPE, BallHandler::NONE},
        {KeyCode::ENTER, BallHandler::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::keyCodeName(c.key));
        EXPECT_EQ(VirtualButtonLayer::directionForKey(c.key), c.direction);
    }
}

// The vectors are compared in order, so the keyboard's two keys must come before the controller's.
// A direction of NONE has no keys and gives an empty list.
TEST(VirtualButtonKeys, ListsTheKeysOfEachControlTheKeyboardsFirst) {
    EXPECT_EQ(VirtualButtonLayer::keysForDirection(BallHandler::LEFT),
              (std::vector<KeyCode>{KeyCode::LEFT_ARROW, KeyCode::A, KeyCode::PAD_LEFT}));
    EXPECT_EQ(VirtualButtonLayer::keysForDirection(BallHandler::RIGHT),
              (std::vector<KeyCode>{KeyCode::RIGHT_ARROW, KeyCode::D, KeyCode::PAD_RIGHT}));
    EXPECT_EQ(VirtualButtonLayer::keysForDirection(BallHandler::TOP),
              (std::vector<KeyCode>{KeyCode::UP_ARROW, KeyCode::SPACE, KeyCode::BUTTON_A}));
    EXPECT_TRUE(VirtualButtonLayer::keysForDirection(BallHandler::NONE).empty());
}

// The jump is held across the other keys and must not be released by them. Enter and the down
// arrow leave no entry, so the twelve lines up to the releases of space reduce to eight records,
// with "-4" for the up arrow coming only after "-2".
TEST_F(VirtualButtonLayerTest, PassesMappedKeyPressesAndReleasesOnAndIgnoresOthers) {
    show(0, 0);
    key(KeyCode::UP_ARROW, true);
    key(KeyCode::A, true);
    key(KeyCode::A, false);
    key(KeyCode::RIGHT_ARROW, true);
    key(KeyCode::ENTER, true);
    key(KeyCode::DOWN_ARROW, false);
    key(KeyCode::RIGHT_ARROW, false);
    key(KeyCode::UP_ARROW, false);
    key(KeyCode::SPACE, true);
    key(KeyCode::SPACE, false);
    EXPECT_EQ(game.inputs, (std::vector<std::string>{"+4", "+1", "-1", "+2", "-2", "-4", "+4", "-4"}));
}

// The number passed to bind picks which of the action's keys is replaced: 0 for roll right was the
// right arrow, 1 for the jump was space. Both old keys must then be silent, so the presses of the
// right arrow and space leave no record.
TEST_F(VirtualButtonLayerTest, SteersWithThePlayersOwnKeysOnceTheyAreRebound) {
    Bindings bindings = Bindings::game();
    ASSERT_TRUE(bindings.bind(Bindings::Action::ROLL_RIGHT, 0, KeyCode::L).ok());
    ASSERT_TRUE(bindings.bind(Bindings::Action::JUMP, 1, KeyCode::Z).ok());
    show(0, 0);
    key(KeyCode::L, true);
    key(KeyCode::L, false);
    key(KeyCode::RIGHT_ARROW, true);  // no longer a roll: L took its place
    key(KeyCode::Z, true);
    key(KeyCode::Z, false);
    key(KeyCode::SPACE, true);
    EXPECT_EQ(game.inputs, (std::vector<std::string>{"+2", "-2", "+4", "-4"}));
}

// In toggle mode a tap sends one record, on the press, and its release sends none. The first tap
// gives "+4", rolling left in between changes nothing, and the second tap, made with another jump
// key, gives "-4".
TEST_F(VirtualButtonLayerTest, TogglesTheBouncingOnEachTapOfTheJumpInTheToggleMode) {
    ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(Bindings::JUMP_MODE), Bindings::JUMP_TOGGLE).ok());
    show(0, 0);
    key(KeyCode::SPACE, true);
    key(KeyCode::SPACE, false);
    EXPECT_TRUE(controls->isBouncing());
    key(KeyCode::LEFT_ARROW, true);
    key(KeyCode::LEFT_ARROW, false);
    key(KeyCode::UP_ARROW, true);
    key(KeyCode::UP_ARROW, false);
    EXPECT_FALSE(controls->isBouncing());
    // A toggled jump still bouncing stops when the player goes back to holding.
    key(KeyCode::SPACE, true);
    ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(Bindings::JUMP_MODE), Bindings::JUMP_HOLD).ok());
    // Lets the layer look at the setting now. The jump is still on from the third tap, so going
    // back to holding has to send the final "-4", or the ball would bounce on with nothing to stop
    // it.
    controls->updateButtons(0);
    EXPECT_FALSE(controls->isBouncing());
    EXPECT_EQ(game.inputs, (std::vector<std::string>{"+4", "+1", "-1", "-4", "+4", "-4"}));
}

// Gamepads is given the dispatcher that also carries the keyboard, so its buttons arrive as key
// codes and pass through the same bindings. The jump is held around the roll to show that the two
// do not disturb each other.
TEST_F(VirtualButtonLayerTest, SteersFromAGameControllerAsFromTheKeyboard) {
    show(0, 0);
    engine::Gamepads pads(engine::Director::getInstance().getEventDispatcher());
    const KeyCode jump = engine::Gamepads::keyForButton(SDL_CONTROLLER_BUTTON_A);
    const KeyCode left = engine::Gamepads::keyForButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    pads.setSource(jump, SDL_CONTROLLER_BUTTON_A, true);
    pads.setSource(left, SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    pads.setSource(left, SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    pads.setSource(jump, SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(game.inputs, (std::vector<std::string>{"+4", "+1", "-1", "-4"}));
}

TEST_F(VirtualButtonLayerTest, SizesTheButtonsByTheStoredSetting) {
    struct Case {
        int setting;
        float ratio;
    };
    // The ratios come to 1.5, 1.8 and 1.125, which makes the jump button 210, 252 and 157.5 high.
    // A stored value of 7 is no known size and falls back to the normal one.
    const Case cases[] = {{0, 1.5f}, {1, 1.5f * 1.2f}, {2, 1.5f * 0.75f}, {7, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Takes away the layer of the previous case, so that only one is in the scene.
        stage.scene->removeAllChildren();
        show(c.setting, 0);
        EXPECT_FLOAT_EQ(controls->getRatio(), c.ratio);
        EXPECT_FLOAT_EQ(controls->getLeftGroup()->getScaleX(), c.ratio);
        EXPECT_FLOAT_EQ(controls->getRightGroup()->getScaleX(), c.ratio);
        EXPECT_FLOAT_EQ(onScreen(controls->getJumpButton()).size.height, 140 * c.ratio);
    }
}

// Goes through both hands in all three sizes. The jump sits alone in one group and the two arrows
// share the other; changing hands swaps the sides.
TEST_F(VirtualButtonLayerTest, PutsJumpOnTheStoredHandAndKeepsEveryButtonOnScreen) {
    const float width = engine::Director::getInstance().getVisibleSize().width;
    for (int position : {0, 1}) {
        for (int size : {0, 1, 2}) {
            SCOPED_TRACE("position " + std::to_string(position) + ", size " + std::to_string(size));
            stage.scene->removeAllChildren();
            show(size, position);
            const bool classic = position == 0;
            EXPECT_EQ(controls->isClassicLayout(), classic);
            EXPECT_EQ(controls->getJumpButton()->getParent(),
                      classic ? controls->getRightGroup() : controls->getLeftGroup());
            EXPECT_EQ(controls->getLeftButton()->getParent(), controls->getRightButton()->getParent());
            const float ratio = controls->getRatio();
            const engine::Rect jump = onScreen(controls->getJumpButton());
            const engine::Rect left = onScreen(controls->getLeftButton());
            const engine::Rect right = onScreen(controls->getRightButton());
            for (const engine::Rect& r : {jump, left, right}) {
                EXPECT_GE(r.getMinX(), 0);
                EXPECT_LE(r.getMaxX(), width + 0.01f);
                // The margins grow with the buttons: at a ratio of 1.5 they stand 60 above the
                // bottom edge and 75 in from the sides. The tolerance of 0.01 absorbs rounding in
                // the conversion to screen coordinates.
                EXPECT_NEAR(r.getMinY(), 40 * ratio, 0.01f);
            }
            // The outer buttons keep the same margin from their screen edges in both hands.
            const engine::Rect& outerRight = classic ? jump : right;
            const engine::Rect& outerLeft = classic ? left : jump;
            EXPECT_NEAR(outerLeft.getMinX(), 50 * ratio, 0.01f);
            EXPECT_NEAR(width - outerRight.getMaxX(), 50 * ratio, 0.01f);
        }
    }
}

TEST_F(VirtualButtonLayerTest, DrawsTheButtonsSmallerOnAnUprightScreenSoThatNoneOverlap) {
    engine::Director& director = engine::Director::getInstance();
    director.setSurfaceSize(engine::Size(1080, 1920));
    const float width = director.getVisibleSize().width;
    for (int position : {0, 1}) {
        SCOPED_TRACE(position);
        stage.scene->removeAllChildren();
        show(1, position);
        EXPECT_LT(controls->getRatio(), 1.5f * 1.2f);
        const engine::Rect rects[] = {onScreen(controls->getLeftButton()), onScreen(controls->getRightButton()),
                                      onScreen(controls->getJumpButton())};
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(rects[i].getMinX(), 0);
            EXPECT_LE(rects[i].getMaxX(), width + 0.01f);
            // Starting j at i + 1 compares each pair once: left with right, left with jump, right
            // with jump.
            for (int j = i + 1; j < 3; ++j) EXPECT_FALSE(rects[i].intersectsRect(rects[j])) << i << " and " << j;
        }
    }
    stage.scene->removeAllChildren();
}

// The layer looks at the settings about every 0.2 seconds and takes up one change at a look. The
// hand is stored before the size here, yet the size is applied first, so the order is the layer's
// and not that of the writes.
TEST_F(VirtualButtonLayerTest, FollowsAChangedSettingWithinAFifthOfASecondOneChangeAtATime) {
    show(0, 0);
    UserDataHandler::getInstance().setInt(BuiltInIds::VIRTUAL_BUTTON_KEY, 1, 0);
    UserDataHandler::getInstance().setInt(BuiltInIds::VIRTUAL_BUTTON_SIZE, 1, 0);
    stage.frames(0.21f);
    EXPECT_EQ(controls->getButtonSize(), 1) << "the size first";
    EXPECT_TRUE(controls->isClassicLayout());
    EXPECT_FLOAT_EQ(controls->getLeftGroup()->getScaleX(), 1.8f);
    // Brings the total to 0.41 seconds, just past the second look.
    stage.frames(0.2f);
    EXPECT_FALSE(controls->isClassicLayout()) << "the hand at the next look";
    EXPECT_EQ(controls->getJumpButton()->getParent(), controls->getLeftGroup());
}

// Follows one finger from press to lift. Leaving the button counts as a release and coming back as
// a new press, so the game is never left with a jump held by a finger that has moved away.
TEST_F(VirtualButtonLayerTest, PressesWhileHeldReleasesOnSlidingOffAndPressesAgainOnSlidingBack) {
    show(0, 0);
    engine::Button* jump = controls->getJumpButton();
    const engine::Vec2 on = test::RunningScene::centreOf(jump);
    // One full height above the centre, which is half a height clear of the button's top edge.
    const engine::Vec2 off = on + engine::Vec2(0, onScreen(jump).size.height);

    touch(TouchPhase::BEGAN, on);
    EXPECT_EQ(game.inputs, std::vector<std::string>{"+4"});
    EXPECT_EQ(jump->getTag(), VirtualButtonLayer::PRESSED_TAG);
    // Gives the dimming time to finish before the opacity is compared; letting go restores 255 at
    // once, with no frame in between.
    stage.frames(0.4f);
    EXPECT_EQ(jump->getOpacity(), VirtualButtonLayer::PRESSED_OPACITY) << "dimmed while held";

    touch(TouchPhase::MOVED, on + engine::Vec2(5, 5));
    EXPECT_EQ(game.inputs.size(), 1u) << "moving on the button presses nothing more";
    touch(TouchPhase::MOVED, off);
    EXPECT_EQ(game.inputs.back(), "-4");
    EXPECT_EQ(jump->getTag(), 0);
    EXPECT_EQ(jump->getOpacity(), 255);
    touch(TouchPhase::MOVED, on);
    EXPECT_EQ(game.inputs.back(), "+4");
    touch(TouchPhase::ENDED, on);
    EXPECT_EQ(game.inputs, (std::vector<std::string>{"+4", "-4", "+4", "-4"}));
    EXPECT_EQ(jump->getTag(), 0);
}

// Puts a real GameInstance in the recorder's place to check the whole way from a touch to the
// physics. The left arrow stays held while the other finger comes and goes and while a key jumps,
// so "-1" appears only when its own finger lifts.
TEST_F(VirtualButtonLayerTest, HandsTwoFingersOnTheArrowsToThePhysicsOfTheGame) {
    show(0, 0);
    test::StubPhysics* physics = nullptr;
    engine::RefPtr<GameInstance> running = GameInstance::create();
    auto stub = std::make_unique<test::StubPhysics>();
    // The bare pointer is taken before the move, because stub is empty afterwards. The game owns
    // the physics from then on, so the pointer is good only while running lives.
    physics = stub.get();
    running->setPhysics(std::move(stub));
    controls->setGameInteractionTouchHandler(running.get());

    const engine::Vec2 left = test::RunningScene::centreOf(controls->getLeftButton());
    const engine::Vec2 right = test::RunningScene::centreOf(controls->getRightButton());
    touch(TouchPhase::BEGAN, left, 1);
    touch(TouchPhase::BEGAN, right, 2);
    touch(TouchPhase::ENDED, right, 2);
    key(KeyCode::UP_ARROW, true);
    touch(TouchPhase::ENDED, left, 1);
    key(KeyCode::UP_ARROW, false);
    EXPECT_EQ(physics->inputs, (std::vector<std::string>{"+1", "+2", "-2", "+4", "-1", "-4"}));
}

// The first steering key hides the buttons, and the next touch only brings them back: it lands
// where the jump is but presses nothing, so the player is not surprised by a button that was not
// visible.
TEST_F(VirtualButtonLayerTest, HidesTheButtonsForKeysAndShowsThemAgainForATouch) {
    show(0, 0);
    ASSERT_TRUE(controls->areButtonsShown());
    key(KeyCode::ENTER, true);
    EXPECT_TRUE(controls->areButtonsShown()) << "a key that steers nothing changes nothing";

    key(KeyCode::RIGHT_ARROW, true);
    key(KeyCode::RIGHT_ARROW, false);
    EXPECT_FALSE(controls->areButtonsShown());
    const engine::Vec2 jump = test::RunningScene::centreOf(controls->getJumpButton());
    touch(TouchPhase::BEGAN, jump);
    touch(TouchPhase::ENDED, jump);
    EXPECT_TRUE(controls->areButtonsShown());
    EXPECT_EQ(game.inputs, (std::vector<std::string>{"+2", "-2"})) << "a hidden button is not pressed";

    // The same spot now presses, since the buttons are shown. The left arrow key is never let go,
    // which is why "+1" has no matching "-1" in the list below.
    touch(TouchPhase::BEGAN, jump);
    key(KeyCode::LEFT_ARROW, true);
    EXPECT_TRUE(controls->areButtonsShown()) << "a finger still on a button keeps them";
    touch(TouchPhase::ENDED, jump);
    EXPECT_EQ(game.inputs, (std::vector<std::string>{"+2", "-2", "+4", "+1", "-4"}));
}

// Under all three modes a key is pressed first, then the mouse, then a finger. With the setting
// on, the key hides the buttons and the mouse is enough to bring them back; in the mode for touch
// only a finger does; with the setting off nothing shows them.
TEST_F(VirtualButtonLayerTest, ShowsTheButtonsAsTheTouchButtonsSettingSaysForMouseAndFinger) {
    struct Case {
        const char* mode;
        bool shownAtStart;
        bool shownAfterMouse;
        bool shownAfterFinger;
    };
    const Case cases[] = {
        {Settings::TOUCH_BUTTONS_FOR_TOUCH, false, false, true},
        {Settings::TOUCH_BUTTONS_ON, true, true, true},
        {Settings::TOUCH_BUTTONS_OFF, false, false, false},
    };
    // Well above the buttons, which at this size reach from 60 to 270, so the touches press
    // nothing and only reveal what kind of pointer is in use.
    const engine::Vec2 empty(500, 800);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        show(0, 0, c.mode);
        EXPECT_EQ(controls->areButtonsShown(), c.shownAtStart);
        key(KeyCode::RIGHT_ARROW, true);
        key(KeyCode::RIGHT_ARROW, false);
        touch(TouchPhase::BEGAN, empty, engine::Touch::MOUSE_ID);
        touch(TouchPhase::ENDED, empty, engine::Touch::MOUSE_ID);
        EXPECT_EQ(controls->areButtonsShown(), c.shownAfterMouse);
        // Any id other than MOUSE_ID counts as a finger; the next number is used here.
        touch(TouchPhase::BEGAN, empty, engine::Touch::MOUSE_ID + 1);
        touch(TouchPhase::ENDED, empty, engine::Touch::MOUSE_ID + 1);
        EXPECT_EQ(controls->areButtonsShown(), c.shownAfterFinger);
        controls->removeFromParent();
    }
}

// Turning the setting on shows the buttons with no touch at all. Going on to the mode for touch
// hides them again, because no finger has touched the screen in this test.
TEST_F(VirtualButtonLayerTest, FollowsAChangedTouchButtonsSettingWithinAFifthOfASecond) {
    show(0, 0, Settings::TOUCH_BUTTONS_OFF);
    setMode(Settings::TOUCH_BUTTONS_ON);
    stage.frames(0.21f);
    EXPECT_TRUE(controls->areButtonsShown());
    setMode(Settings::TOUCH_BUTTONS_FOR_TOUCH);
    stage.frames(0.21f);
    EXPECT_FALSE(controls->areButtonsShown()) << "until a finger touches the screen";
}

// The finger never lifts here, so the "-1" must come from the layer itself when it takes up the
// new size. Without it the ball would go on rolling left after the button had been laid out anew.
TEST_F(VirtualButtonLayerTest, LetsGoOfAHeldButtonWhenTheLayoutChanges) {
    show(0, 0);
    touch(TouchPhase::BEGAN, test::RunningScene::centreOf(controls->getLeftButton()));
    UserDataHandler::getInstance().setInt(BuiltInIds::VIRTUAL_BUTTON_SIZE, 2, 0);
    stage.frames(0.21f);
    EXPECT_EQ(game.inputs, (std::vector<std::string>{"+1", "-1"}));
    EXPECT_EQ(controls->getLeftButton()->getTag(), 0);
}

// Resizes a finished layer and compares it with one built from the start on the new surface. No
// frame runs between the resize and the first checks, so the layout has to be right as soon as
// setSurfaceSize returns.
TEST_F(VirtualButtonLayerTest, LooksAfterAResizeAsIfBuiltAtTheNewSizeInEverySizeAndHand) {
    engine::Director& director = engine::Director::getInstance();
    for (const testing::Resize& resize : testing::RESIZES) {
        for (int position : {0, 1}) {
            for (int size : {0, 1, 2}) {
                SCOPED_TRACE(std::string(resize.name) + ", position " + std::to_string(position) + ", size " +
                             std::to_string(size));
                director.setSurfaceSize(resize.from);
                show(size, position);
                director.setSurfaceSize(resize.to);
                EXPECT_EQ(controls->getButtonSize(), size);
                EXPECT_EQ(controls->isClassicLayout(), position == 0);
                // Taken while the resized layer is still in the scene; the second layer is then
                // built on the same surface, which stays at the new size.
                const std::vector<testing::PlacedNode> resized = testing::layoutOf(controls);
                stage.scene->removeAllChildren();

                show(size, position);
                testing::expectSameLayout(resized, testing::layoutOf(controls));
                stage.scene->removeAllChildren();
            }
        }
    }
}

// Unlike a change of the size setting, a resize must not let go: the list still holds only "+4"
// after a frame. The button has moved by then, so its centre is worked out again for the lift.
TEST_F(VirtualButtonLayerTest, AButtonHeldThroughAResizeStaysHeldUntilLetGo) {
    show(0, 0);
    touch(TouchPhase::BEGAN, test::RunningScene::centreOf(controls->getJumpButton()));
    engine::Director::getInstance().setSurfaceSize(engine::Size(1080, 1080));
    stage.frame();
    EXPECT_EQ(game.inputs, std::vector<std::string>{"+4"});
    EXPECT_EQ(controls->getJumpButton()->getTag(), VirtualButtonLayer::PRESSED_TAG);
    touch(TouchPhase::ENDED, test::RunningScene::centreOf(controls->getJumpButton()));
    EXPECT_EQ(game.inputs, (std::vector<std::string>{"+4", "-4"}));
}

}  // namespace
}  // namespace Tavrino
