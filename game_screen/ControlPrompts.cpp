/*
 * Teaches rolling and then jumping with a prompt that floats over the ball. Each frame update()
 * measures the ball against its first seen position, closes lessons that are done, opens the one
 * that is due, rebuilds the picture when the input device has changed, and moves it with the ball.
 * wordingFor() picks the names of the controls and rebuild() turns them into nodes on a plate. The
 * members shown and prompt are set and cleared together, and shown has to be set before rebuild(),
 * which does nothing without it.
 */
#include "game_screen/ControlPrompts.h"

#include <algorithm>
#include <cmath>

#include "engine/action/ActionInstant.h"
#include "engine/action/FadeActions.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/base/KeyCode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/Text.h"
#include "game_screen/VirtualButtonLayer.h"
#include "presentation/ControlCaps.h"
#include "presentation/LevelLayer.h"
#include "services/Bindings.h"
#include "services/I18N.h"
#include "services/KeyNames.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/GameInstance.h"

namespace Tavrino {

namespace {

constexpr const char* LEFT_BUTTON = "graphics/common/button-left.png";
constexpr const char* RIGHT_BUTTON = "graphics/common/button-right.png";
constexpr const char* JUMP_BUTTON = "graphics/common/button-top.png";

/// The prompt's row, in design units (a screen 1080 high).
constexpr float CONTROL_HEIGHT = 80;
constexpr float ACTION_TEXT_SIZE = 54;
/// The on-screen buttons' pictures have room around their faces.
constexpr float TOUCH_BUTTON_HEIGHT = 96;
constexpr float CONTROL_GAP = 10;
constexpr float ALTERNATIVE_GAP = 16;
constexpr float ACTION_GAP = 26;
constexpr float PLATE_PADDING_X = 28;
constexpr float PLATE_PADDING_Y = 16;
// The stretched middle of the plate's picture starts this far in from its edges, so the corners
// keep their shape at any plate size.
constexpr float PLATE_CAP = 17;
/// The screen's edges and the display's row at the top stay clear of the prompt.
constexpr float SCREEN_MARGIN = 16;
constexpr float HUD_ROW_DEPTH = 180;

/// White on the plate's dark brown: over 10 : 1.
constexpr engine::Color3B PLATE_TEXT{255, 255, 255};

engine::Node* controlNode(const std::string& name, ControlPrompts::InputKind input, engine::PadFamily pad) {
    // What the name means depends on the input: a key's name, a pad control's name or a picture's
    // path. It must therefore come from wordingFor() called with the same input.
    switch (input) {
        case ControlPrompts::InputKind::KEYBOARD: return ControlCaps::keyCap(name, CONTROL_HEIGHT);
        case ControlPrompts::InputKind::CONTROLLER: return ControlCaps::padControl(name, pad, CONTROL_HEIGHT);
        case ControlPrompts::InputKind::TOUCH: return ControlCaps::picture(name, TOUCH_BUTTON_HEIGHT);
    }
    return nullptr;
}


/// The keyboard's keys for a control; the controller's button stands among them.
std::vector<engine::KeyCode> keyboardKeys(BallHandler::Direction direction) {
    std::vector<engine::KeyCode> keys = VirtualButtonLayer::keysForDirection(direction);
    std::erase_if(keys, engine::isPadKey);
    return keys;
}

/// Places the nodes side by side from x = 0, each centred on the row; the width they take.
float lineUp(engine::Node* row, const std::vector<engine::Node*>& nodes, const std::vector<float>& gapsBefore) {
    // Both lists run in step: gapsBefore needs an entry for each node, the first included.
    float x = 0;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        engine::Node* node = nodes[i];
        x += gapsBefore[i];
        const engine::Size size = TTU::getRealSpriteSize(node);
        const engine::Vec2 anchor = node->getAnchorPoint();
        // Adding the anchor's share of the size puts the node's left edge at x whatever its
        // anchor. The height works the same way around y = 0: a node 80 high goes to y = -40 when
        // anchored at its bottom and to 0 when anchored at its middle.
        node->setPosition(x + size.width * anchor.x, size.height * (anchor.y - 0.5f));
        row->addChild(node);
        x += size.width;
    }
    return x;
}

}  // namespace

ControlPrompts* ControlPrompts::create(LevelLayer& level) { return engine::createNode<ControlPrompts>(level); }

bool ControlPrompts::init(LevelLayer& value) {
    if (!engine::Node::init()) return false;
    level = &value;
    scheduleUpdate();
    return true;
}

ControlPrompts::InputKind ControlPrompts::lastInputKind() {
    const engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    // The pointer is asked about first, because a pad may still be on record from earlier key
    // input.
    if (input.getLastInputDevice() == engine::InputDevice::POINTER) return InputKind::TOUCH;
    return input.getLastKeysPad() ? InputKind::CONTROLLER : InputKind::KEYBOARD;
}

ControlPrompts::Wording ControlPrompts::wordingFor(Lesson lesson, InputKind input, engine::PadFamily pad) {
    Wording wording;
    wording.actionKey = lesson == Lesson::ROLL ? "PromptRoll" : "PromptJump";
    switch (input) {
        case InputKind::KEYBOARD:
            if (lesson == Lesson::ROLL) {
                const std::vector<engine::KeyCode> left = keyboardKeys(BallHandler::LEFT);
                const std::vector<engine::KeyCode> right = keyboardKeys(BallHandler::RIGHT);
                // Left and right keys are paired by their place in the lists, and a key without a
                // partner is left out: two left keys and one right key give one pair.
                for (std::size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
                    wording.alternatives.push_back({KeyNames::of(left[i]), KeyNames::of(right[i])});
                }
            } else {
                for (engine::KeyCode key : keyboardKeys(BallHandler::TOP)) wording.alternatives.push_back({KeyNames::of(key)});
            }
            break;
        case InputKind::CONTROLLER: {
            // The player's buttons, named as the pad prints them (a cross for SDL's A on
            // PlayStation pads). The stick pushes the d-pad's arms, so it rolls as long as they do.
            const Bindings bindings = Bindings::game();
            if (lesson == Lesson::JUMP) {
                wording.alternatives.push_back({KeyNames::of(bindings.getButton(Bindings::Action::JUMP), pad)});
                break;
            }
            const engine::KeyCode left = bindings.getButton(Bindings::Action::ROLL_LEFT);
            const engine::KeyCode right = bindings.getButton(Bindings::Action::ROLL_RIGHT);
            // Only the full d-pad pair gives two alternatives of one control each. If either
            // direction is bound elsewhere, both buttons are named side by side as one
            // alternative.
            if (left == engine::KeyCode::PAD_LEFT && right == engine::KeyCode::PAD_RIGHT) {
                wording.alternatives = {{ControlCaps::STICK}, {ControlCaps::DPAD}};
            } else {
                wording.alternatives.push_back({KeyNames::of(left, pad), KeyNames::of(right, pad)});
            }
            break;
        }
        case InputKind::TOUCH:
            if (lesson == Lesson::ROLL) {
                wording.alternatives.push_back({LEFT_BUTTON, RIGHT_BUTTON});
            } else {
                wording.alternatives.push_back({JUMP_BUTTON});
            }
            break;
    }
    return wording;
}

void ControlPrompts::update(float) {
    GameInstance* game = level->getGameInstance();
    if (!game) return;
    const BallHandler& ball = game->getBall();
    // The first look is at the spawn; a restart brings the ball back there.
    if (!start) start = ball.getPosition();
    // This is the distance from the start, not the path covered, and it counts in both directions:
    // from x = 3 the roll is done at x = 4 or at x = 2.
    const float travelled = std::fabs(ball.getPosition().x - start->x);
    if (!isDone(Lesson::ROLL) && travelled >= ROLL_DONE_BLOCKS) finish(Lesson::ROLL);
    // The vertical speed is negative on the way up, hence the minus: -13.8 counts as 13.8 and
    // passes the limit of 7, while a falling ball never does.
    if (!isDone(Lesson::JUMP) && ball.getPositionState() == 1 && -ball.getVerticalSpeed() > JUMP_SPEED_SEEN) {
        finish(Lesson::JUMP);
    }
    // Lessons are closed above before one is opened here, so a lesson done in this frame is not
    // shown. After the roll nothing is up until the ball is 4 blocks away, and a jump made before
    // that skips its prompt.
    if (!shown) {
        if (!isDone(Lesson::ROLL)) {
            show(Lesson::ROLL);
        } else if (!isDone(Lesson::JUMP) && travelled >= JUMP_DUE_BLOCKS) {
            show(Lesson::JUMP);
        }
    }
    const engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    const engine::PadFamily padNow = dispatcher.getLastKeysPad().value_or(engine::PadFamily::GENERIC);
    // The members input and pad hold what the picture was last built for, so it is built again
    // only when one of them differs.
    if (shown && (lastInputKind() != input || padNow != pad)) rebuild();
    place();
}

void ControlPrompts::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Node::onVisibleSizeChanged(visibleSize);
    // Words and caps are built at the text scale of the moment, so a new scale needs new nodes;
    // otherwise moving the prompt is enough.
    if (prompt && TTU::getTextScale() != builtTextScale) rebuild();
    place();
}

void ControlPrompts::show(Lesson lesson) {
    shown = lesson;
    // No prompt is up at this point, so rebuild() makes one at full opacity without a fade; the
    // lines below then start the fade from zero.
    rebuild();
    prompt->setOpacity(0);
    prompt->runAction(engine::FadeIn::create(FADE_SECONDS));
}

void ControlPrompts::finish(Lesson lesson) {
    // The lesson is marked even when its prompt is not up, which keeps update() from ever opening
    // it.
    done[static_cast<int>(lesson)] = true;
    if (shown != lesson) return;
    engine::Node* leaving = prompt;
    // A fade-in may still be running and would work against the fade-out.
    leaving->stopAllActions();
    leaving->runAction(engine::Sequence::create(engine::FadeOut::create(FADE_SECONDS),
                                                engine::CallFunc::create([leaving] { leaving->removeFromParent(); })));
    // The leaving node is let go at once, though it stays on screen until its fade ends. place()
    // and rebuild() no longer touch it, and the next lesson can open in the same frame.
    prompt = nullptr;
    shown.reset();
    shownWording = Wording();
}

void ControlPrompts::rebuild() {
    if (!shown) return;
    const engine::EventDispatcher& dispatcher = engine::Director::getInstance().getEventDispatcher();
    input = lastInputKind();
    pad = dispatcher.getLastKeysPad().value_or(engine::PadFamily::GENERIC);
    shownWording = wordingFor(*shown, input, pad);
    builtTextScale = TTU::getTextScale();
    // The opacity is read before the old prompt is removed, so the new one can take over a fade
    // half way.
    const std::uint8_t opacity = prompt ? prompt->getOpacity() : 255;
    if (prompt) prompt->removeFromParent();

    std::vector<engine::Node*> nodes;
    std::vector<float> gaps;
    for (std::size_t i = 0; i < shownWording.alternatives.size(); ++i) {
        if (i > 0) {
            nodes.push_back(ControlCaps::text("/", ACTION_TEXT_SIZE, PLATE_TEXT));
            gaps.push_back(ALTERNATIVE_GAP);
        }
        for (std::size_t j = 0; j < shownWording.alternatives[i].size(); ++j) {
            nodes.push_back(controlNode(shownWording.alternatives[i][j], input, pad));
            // The first control has no gap, a control after a slash has the wide one, and others
            // in the same alternative have the narrow one. Two pairs give 0, 10, 16, 16, 10, and
            // then 26 before the action's words.
            gaps.push_back(i > 0 && j == 0 ? ALTERNATIVE_GAP : j > 0 ? CONTROL_GAP : 0);
        }
    }
    nodes.push_back(ControlCaps::text(Loc::I18N::getInstance().get(Loc::I18N::COMMON).get(shownWording.actionKey),
                             ACTION_TEXT_SIZE, PLATE_TEXT));
    gaps.push_back(ACTION_GAP);

    engine::Node* row = engine::Node::create();
    row->setCascadeOpacityEnabled(true);
    const float rowWidth = lineUp(row, nodes, gaps);
    float rowHeight = 0;
    for (engine::Node* node : nodes) rowHeight = std::max(rowHeight, TTU::getRealSpriteSize(node).height);
    // Opacity has to pass down each level, from the prompt through the row to the parts of a cap,
    // or some of them would not fade.
    for (engine::Node* node : nodes) node->setCascadeOpacityEnabled(true);

    const engine::Size plateSize(rowWidth + 2 * PLATE_PADDING_X, rowHeight + 2 * PLATE_PADDING_Y);
    prompt = engine::Node::create();
    prompt->setCascadeOpacityEnabled(true);
    prompt->setContentSize(plateSize);
    // Anchored at the middle of its bottom edge, which is the point that place() computes.
    prompt->setAnchorPoint(engine::Vec2(0.5f, 0));
    auto* plate = engine::Scale9Sprite::create("graphics/common/control-plate9.png",
                                               engine::Rect(PLATE_CAP, PLATE_CAP, 1, 1));
    plate->setPreferredSize(plateSize);
    plate->setAnchorPoint(engine::Vec2(0, 0));
    prompt->addChild(plate);
    // lineUp() centred the nodes on y = 0, so the row's origin belongs at half the plate's height.
    row->setPosition(PLATE_PADDING_X, plateSize.height / 2);
    prompt->addChild(row);
    // A prompt that was still fading in goes on fading in with its new controls.
    prompt->setOpacity(opacity);
    // Only the rest of the fade is run: from opacity 51 it takes 0.25 * 204 / 255 = 0.2 seconds.
    if (opacity < 255) prompt->runAction(engine::FadeIn::create(FADE_SECONDS * (255 - opacity) / 255));
    addChild(prompt);
    place();
}

void ControlPrompts::place() {
    if (!prompt) return;
    engine::Node* ball = level->getBallView().getBallNode();
    engine::Node* content = level->getContentLayer();
    // Without a ball on the layer there is nothing to follow, and the prompt stays where it was.
    if (!ball || !ball->getParent() || !content) return;
    // The ball lives in another node's coordinates, so its position goes through world space into
    // this node's.
    const engine::Vec2 middle = convertToNodeSpace(ball->getParent()->convertToWorldSpace(ball->getPosition()));
    // The length of one content unit, a block, as seen from this node. Taking the difference of
    // two points cancels the layer's offset and keeps its zoom.
    const float block = (convertToNodeSpace(content->convertToWorldSpace(engine::Vec2(1, 0))) -
                         convertToNodeSpace(content->convertToWorldSpace(engine::Vec2(0, 0))))
                            .length();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    const engine::Size plate = prompt->getContentSize();
    // A phone held upright is narrower than some prompts: those are drawn smaller.
    const float scale = std::min(1.0f, (visible.width - 2 * SCREEN_MARGIN) / plate.width);
    // A plate 710 wide on a screen 600 wide is drawn at (600 - 32) / 710 = 0.8.
    prompt->setScale(scale);
    const float halfWidth = plate.width * scale / 2;
    // std::clamp needs a lower bound that is not above the upper one, which the scale above
    // provides for. A plate 400 wide on a screen 1000 wide keeps its middle between 216 and 784.
    const float x = std::clamp(middle.x, SCREEN_MARGIN + halfWidth, visible.width - SCREEN_MARGIN - halfWidth);
    // y is the prompt's bottom, so its own height is taken off as well: a plate 112 high on a
    // screen 1080 high stops at 788. With the ball near the top, the prompt therefore floats lower
    // than its usual lift.
    const float y = std::min(middle.y + LIFT_BLOCKS * block, visible.height - HUD_ROW_DEPTH - plate.height * scale);
    prompt->setPosition(x, y);
}

}  // namespace Tavrino
