/*
 * Turns on-screen buttons, keys and controller buttons into presses and releases for one touch
 * handler. Key events are mapped to a direction through the bindings and go straight to
 * handleTouch and handleUntouch; button events reach the same two by way of press and release,
 * which also dim the button and mark it with PRESSED_TAG. That tag is how the other methods learn
 * that a finger is down. A timer compares the stored settings with the copies in use and lays the
 * buttons out afresh on a change, and the cover listener is told the resulting height.
 */
#include "game_screen/VirtualButtonLayer.h"

#include <array>
#include <cmath>
#include <utility>

#include "engine/action/FadeActions.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"
#include "engine/core/RefPtr.h"
#include "engine/ui/Button.h"
#include "engine/base/Touch.h"
#include "progress/UserDataHandler.h"
#include "services/Bindings.h"
#include "services/Settings.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/BuiltInIds.h"
#include "simulation/GameInteractionTouchHandler.h"

namespace Tavrino {

namespace {

/// Space from the screen's right edge to the right-hand group, beyond the jump button's width,
/// in the buttons' own units: the jump button keeps a 50-unit margin as the left button does.
constexpr float JUMP_GROUP_MARGIN = 100;
/// The same for the pair of arrow buttons when they sit on the right: 215 to the right
/// button's left edge plus the same 50-unit margin.
constexpr float ARROWS_GROUP_MARGIN = 265;

/// The actions that steer the ball.
constexpr std::pair<Bindings::Action, BallHandler::Direction> STEERING[] = {
    {Bindings::Action::ROLL_LEFT, BallHandler::LEFT},
    {Bindings::Action::ROLL_RIGHT, BallHandler::RIGHT},
    {Bindings::Action::JUMP, BallHandler::TOP},
};

int storedSize() { return UserDataHandler::getInstance().getInt(BuiltInIds::VIRTUAL_BUTTON_SIZE, 0, 0); }

// Any stored value other than LAYOUT_CLASSIC counts as the left-handed layout.
bool storedClassicLayout() {
    return UserDataHandler::getInstance().getInt(BuiltInIds::VIRTUAL_BUTTON_KEY, 0, 0) ==
           VirtualButtonLayer::LAYOUT_CLASSIC;
}

std::string storedButtonsMode() { return Settings::getInstance().getValue(Settings::TOUCH_BUTTONS); }

}  // namespace

VirtualButtonLayer* VirtualButtonLayer::create() { return engine::createNode<VirtualButtonLayer>(); }

BallHandler::Direction VirtualButtonLayer::directionForKey(engine::KeyCode key) {
    const Bindings bindings = Bindings::game();
    // The first match in the order of STEERING wins: a key bound to both the left roll and the
    // jump steers left.
    for (const auto& [action, direction] : STEERING) {
        if (bindings.isBound(action, key)) return direction;
    }
    return BallHandler::NONE;
}

std::vector<engine::KeyCode> VirtualButtonLayer::keysForDirection(BallHandler::Direction direction) {
    const Bindings bindings = Bindings::game();
    for (const auto& [action, bound] : STEERING) {
        if (bound != direction) continue;
        std::vector<engine::KeyCode> keys = bindings.getKeys(action);
        keys.push_back(bindings.getButton(action));
        return keys;
    }
    return {};
}

bool VirtualButtonLayer::init() {
    if (!engine::Layer::init()) return false;
    // The settings are read before anything is built, because getRatio needs the size and
    // setupSizes needs the hand.
    classicLayout = storedClassicLayout();
    buttonSize = storedSize();
    buttonsMode = storedButtonsMode();

    leftGroup = engine::Node::create();
    rightGroup = engine::Node::create();
    rightGroup->setAnchorPoint(engine::Vec2(0, 0));
    // The left and jump buttons share a position without overlapping, since either layout puts
    // them in different groups; positions are in the group's own units, before its scale.
    leftButton = makeButton("graphics/common/button-left.png", engine::Vec2(50, 40), BallHandler::LEFT);
    rightButton = makeButton("graphics/common/button-right.png", engine::Vec2(215, 40), BallHandler::RIGHT);
    jumpButton = makeButton("graphics/common/button-top.png", engine::Vec2(50, 40), BallHandler::TOP);

    setupSizes(getRatio());
    addChild(leftGroup);
    addChild(rightGroup);
    // In the mode for touch the buttons start hidden, and the touch listener below shows them at
    // the first finger.
    setButtonsShown(buttonsMode == Settings::TOUCH_BUTTONS_ON);

    schedule([this](float dt) { updateButtons(dt); }, "s", SETTINGS_CHECK_SECONDS);

    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event*) {
        const BallHandler::Direction direction = directionForKey(key);
        if (direction == BallHandler::NONE) return;
        // Someone steering with keys needs no buttons over the level; a finger still on one
        // keeps them.
        if (!anyButtonHeld()) setButtonsShown(false);
        handleTouch(direction);
    };
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event*) {
        const BallHandler::Direction direction = directionForKey(key);
        if (direction != BallHandler::NONE) handleUntouch(direction);
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);

    // A touch anywhere brings hidden buttons back when they are for it; it claims nothing.
    auto* touches = engine::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        if (showsFor(touch->isFinger())) setButtonsShown(true);
        return false;
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches, this);
    return true;
}

bool VirtualButtonLayer::showsFor(bool finger) const {
    return buttonsMode == Settings::TOUCH_BUTTONS_ON || (finger && buttonsMode == Settings::TOUCH_BUTTONS_FOR_TOUCH);
}

// The left group answers for both, as setButtonsShown sets the two groups together; changing one
// group's visibility elsewhere would break this.
bool VirtualButtonLayer::areButtonsShown() const { return leftGroup->isVisible(); }

void VirtualButtonLayer::setButtonsShown(bool shown) {
    // The old state has to be read before the groups change, or the comparison would find no
    // difference and the listener would not hear of it.
    const bool changed = shown != areButtonsShown();
    leftGroup->setVisible(shown);
    rightGroup->setVisible(shown);
    if (changed) tellCover();
}

float VirtualButtonLayer::getCoveredHeight() const {
    if (!areButtonsShown()) return 0;
    float top = 0;
    for (const auto& [button, direction] : buttonsWithDirections()) {
        // A button outside both groups has no place on the screen and covers nothing.
        if (!button->getParent()) continue;
        // Going through world space takes in the group's scale: a button at y 40 that stands 140
        // high reaches 180 at scale 1 and 135 at scale 0.75.
        const engine::Vec2 corner = button->convertToWorldSpace(engine::Vec2(0, button->getContentSize().height));
        top = std::fmax(top, convertToNodeSpace(corner).y);
    }
    return top;
}

void VirtualButtonLayer::setCoverListener(std::function<void(float)> listener) {
    // An empty function ends the reports, as tellCover tests for one before calling.
    coverListener = std::move(listener);
    tellCover();
}

void VirtualButtonLayer::tellCover() const {
    if (coverListener) coverListener(getCoveredHeight());
}

std::array<std::pair<engine::Button*, BallHandler::Direction>, 3> VirtualButtonLayer::buttonsWithDirections() const {
    return {{{leftButton, BallHandler::LEFT}, {rightButton, BallHandler::RIGHT}, {jumpButton, BallHandler::TOP}}};
}

bool VirtualButtonLayer::anyButtonHeld() const {
    for (const auto& [button, direction] : buttonsWithDirections()) {
        if (button->getTag() == PRESSED_TAG) return true;
    }
    return false;
}

engine::Button* VirtualButtonLayer::makeButton(const char* image, const engine::Vec2& position,
                                               BallHandler::Direction direction) {
    engine::Button* button = engine::Button::create(image);
    TTU::setProportionalHeight(button, BUTTON_HEIGHT);
    button->setAnchorPoint(engine::Vec2(0, 0));
    button->setPosition(position);
    button->setPressedActionEnabled(false);
    button->setSwallowTouches(true);
    button->addTouchEventListener([this, direction](engine::Widget* sender, engine::TouchEventType event) {
        handleTouchEvent(sender, event, direction);
    });
    return button;
}

void VirtualButtonLayer::handleTouchEvent(engine::Widget* sender, engine::TouchEventType event,
                                          BallHandler::Direction direction) {
    switch (event) {
        case engine::TouchEventType::BEGAN: press(sender, direction); break;
        case engine::TouchEventType::MOVED: {
            const engine::Vec2 local = sender->convertToNodeSpace(sender->getTouchMovePosition());
            if (engine::Rect(engine::Vec2(), sender->getContentSize()).containsPoint(local)) {
                // The tag keeps a finger moving within the button from pressing it again on each
                // move; in toggle jump mode such a repeat would flip the bouncing each time.
                if (sender->getTag() != PRESSED_TAG) press(sender, direction);
            } else {
                release(sender, direction);
            }
            break;
        }
        case engine::TouchEventType::ENDED:
        case engine::TouchEventType::CANCELED: release(sender, direction); break;
    }
}

void VirtualButtonLayer::press(engine::Widget* button, BallHandler::Direction direction) {
    handleTouch(direction);
    engine::Action* fade = engine::FadeTo::create(FADE_SECONDS, PRESSED_OPACITY);
    // The tag lets release find this fade and stop it when the finger lifts before the fade is
    // over.
    fade->setTag(FADE_ACTION_TAG);
    button->runAction(fade);
    button->setTag(PRESSED_TAG);
}

void VirtualButtonLayer::release(engine::Widget* button, BallHandler::Direction direction) {
    handleUntouch(direction);
    button->setOpacity(255);
    // A fade still running would go on dimming the button after its opacity was put back to full.
    button->stopActionByTag(FADE_ACTION_TAG);
    button->setTag(0);
}

bool VirtualButtonLayer::handleTouch(BallHandler::Direction direction) {
    if (direction == BallHandler::TOP && Bindings::game().isToggleJump()) {
        // Each tap flips the bouncing: the tap's release says nothing.
        bouncing = !bouncing;
        if (!bouncing) {
            if (touchHandler) touchHandler->keyReleased(direction);
            return true;
        }
    }
    if (touchHandler) touchHandler->keyPressed(direction);
    return true;
}

void VirtualButtonLayer::handleUntouch(BallHandler::Direction direction) {
    // Passing this release on would end the bouncing as soon as the finger left the button; the
    // next tap in handleTouch sends it instead.
    if (direction == BallHandler::TOP && Bindings::game().isToggleJump()) return;
    if (touchHandler) touchHandler->keyReleased(direction);
}

float VirtualButtonLayer::getRatio() const {
    float ratio = TTU::getInterfaceScale();
    if (buttonSize == SIZE_BIG) ratio *= BIG_RATIO;
    if (buttonSize == SIZE_SMALL) ratio *= SMALL_RATIO;
    // The cap applies after the size setting: big buttons at interface scale 1 want 1.2, which a
    // width of 960 allows (960 / 640 = 1.5), while a width of 640 holds them to 1.
    return std::fmin(ratio, getContentSize().width / MIN_LAYOUT_WIDTH);
}

// Expects the three buttons to be without a parent, as they are when just made or after
// layOutAgain has taken them out. The groups are placed last, so the cover height told from there
// counts the buttons in their new groups.
void VirtualButtonLayer::setupSizes(float ratio) {
    if (classicLayout) {
        leftGroup->addChild(leftButton);
        leftGroup->addChild(rightButton);
        rightGroup->addChild(jumpButton);
    } else {
        leftGroup->addChild(jumpButton);
        rightGroup->addChild(leftButton);
        rightGroup->addChild(rightButton);
    }
    placeGroups(ratio);
}

void VirtualButtonLayer::placeGroups(float ratio) {
    const float w = TTU::getRealSpriteSize(jumpButton).width;
    const float margin = classicLayout ? JUMP_GROUP_MARGIN : ARROWS_GROUP_MARGIN;
    leftGroup->setScale(ratio);
    rightGroup->setScale(ratio);
    // The offset is scaled along with the group, so the gap at the edge scales too. With a button
    // width of 140, ratio 1 and a screen 960 wide, the classic group starts at 960 - 240 = 720 and
    // its jump button spans 770 to 910. Left-handed, the group starts at 960 - 405 = 555, and the
    // right button at 215 spans the same 770 to 910.
    rightGroup->setPosition(getContentSize().width - (w + margin) * ratio, 0);
    tellCover();
}

void VirtualButtonLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    placeGroups(getRatio());
}

void VirtualButtonLayer::updateButtons(float) {
    // Back to holding while bouncing: the ball stops as if the jump were let go.
    if (bouncing && !Bindings::game().isToggleJump()) {
        bouncing = false;
        if (touchHandler) touchHandler->keyReleased(BallHandler::TOP);
    }
    if (const std::string mode = storedButtonsMode(); mode != buttonsMode) {
        buttonsMode = mode;
        // As at the start: for touch, the next finger brings them.
        setButtonsShown(mode == Settings::TOUCH_BUTTONS_ON);
    }
    const int size = storedSize();
    const bool classic = storedClassicLayout();
    // The usual end of a look: regrouping lets go of held buttons, so it is done only when a
    // stored value differs from the one in use.
    if (size == buttonSize && classic == classicLayout) return;
    // One change per look: a change of both settings shows over two looks.
    if (size != buttonSize) {
        buttonSize = size;
    } else {
        classicLayout = classic;
    }
    layOutAgain();
}

void VirtualButtonLayer::layOutAgain() {
    // A finger still on a button lets go first: out of the scene it would never hear the end.
    for (const auto& [button, direction] : buttonsWithDirections()) {
        // In toggle jump mode this release restores the jump button's look but sends nothing, so a
        // ball that is bouncing keeps bouncing through the new layout.
        if (button->getTag() == PRESSED_TAG) release(button, direction);
    }
    // These references keep the buttons alive between leaving their old group and joining the new
    // one; the members are plain pointers and hold nothing.
    const engine::RefPtr<engine::Button> held[] = {leftButton, rightButton, jumpButton};
    for (const auto& button : held) button->removeFromParentAndCleanup(false);
    setupSizes(getRatio());
}

}  // namespace Tavrino
