/*
 * Keeps a row of control hints in step with the input device in use. update compares the device
 * with the one the row was built for and calls rebuild when they differ; rebuild throws the old
 * row away and lays out a new one from left to right, taking the names from controlsOf. After
 * input that is not from keys no row exists, so row_ is null.
 */
#include "presentation/KeyHints.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/base/KeyCode.h"
#include "engine/ui/Text.h"
#include "presentation/ControlCaps.h"
#include "services/I18N.h"
#include "services/KeyNames.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"

namespace Tavrino {

namespace {

constexpr float TEXT_SIZE = 26;
constexpr float CONTROL_GAP = 6;
constexpr float TEXT_GAP = 10;
constexpr float HINT_GAP = 30;

bool isDpadArm(engine::KeyCode button) {
    using engine::KeyCode;
    return button == KeyCode::PAD_UP || button == KeyCode::PAD_DOWN || button == KeyCode::PAD_LEFT ||
           button == KeyCode::PAD_RIGHT;
}

}  // namespace

KeyHints* KeyHints::create(std::vector<Hint> hints, float width) {
    return engine::createNode<KeyHints>(std::move(hints), width);
}

bool KeyHints::init(std::vector<Hint> hints, float width) {
    if (!engine::Node::init()) return false;
    hints_ = std::move(hints);
    width_ = width;
    setCascadeOpacityEnabled(true);
    // Needs hints_ and width_ already stored; building here puts the row up without waiting for
    // the first update.
    rebuild();
    scheduleUpdate();
    return true;
}

std::vector<std::string> KeyHints::controlsOf(const Hint& hint, std::optional<engine::PadFamily> pad) {
    const Bindings bindings = Bindings::game();
    std::vector<std::string> names;
    if (!pad) {
        // Takes the first key of each action, so each needs at least one key bound.
        for (Bindings::Action action : hint.actions) names.push_back(KeyNames::of(bindings.getKeys(action).front()));
        return names;
    }
    const bool allArms = std::all_of(hint.actions.begin(), hint.actions.end(),
                                     [&](Bindings::Action action) { return isDpadArm(bindings.getButton(action)); });
    // all_of is also true for an empty list, and a single arm should keep its own name, hence the
    // size check. Up and down together become one d-pad.
    if (allArms && hint.actions.size() > 1) return {ControlCaps::DPAD};
    for (Bindings::Action action : hint.actions) names.push_back(KeyNames::of(bindings.getButton(action), *pad));
    return names;
}

void KeyHints::update(float) {
    const engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    const bool keys = input.getLastInputDevice() == engine::InputDevice::KEYS;
    // The pad matters just while a row is shown; otherwise a change of family would rebuild
    // nothing.
    if (keys != shown_ || (keys && input.getLastKeysPad() != shownPad_)) rebuild();
}

void KeyHints::rebuild() {
    if (row_) row_->removeFromParent();
    row_ = nullptr;
    const engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    shown_ = input.getLastInputDevice() == engine::InputDevice::KEYS;
    shownPad_ = shown_ ? input.getLastKeysPad() : std::nullopt;
    // Returns with row_ null and shownPad_ empty, so the next key press is seen as a change by
    // update.
    if (!shown_) return;

    row_ = engine::Node::create();
    row_->setCascadeOpacityEnabled(true);
    float x = 0;
    auto place = [&](engine::Node* node, float gapBefore) {
        x += gapBefore;
        const engine::Size size = TTU::getRealSpriteSize(node);
        const engine::Vec2 anchor = node->getAnchorPoint();
        // Allows for the node's anchor so that its left edge lands on x and its middle on the
        // row's line. At x 100 a node 40 wide anchored at 0.5 is put at 120, and x moves on to
        // 140.
        node->setPosition(x + size.width * anchor.x, size.height * (anchor.y - 0.5f));
        node->setCascadeOpacityEnabled(true);
        row_->addChild(node);
        x += size.width;
    };
    for (std::size_t i = 0; i < hints_.size(); ++i) {
        const std::vector<std::string> controls = controlsOf(hints_[i], shownPad_);
        for (std::size_t j = 0; j < controls.size(); ++j) {
            engine::Node* control = shownPad_ ? ControlCaps::padControl(controls[j], *shownPad_, ROW_HEIGHT)
                                              : ControlCaps::keyCap(controls[j], ROW_HEIGHT);
            // No gap before the very first control, 30 before each later hint, 6 between controls
            // of one hint.
            place(control, j > 0 ? CONTROL_GAP : i > 0 ? HINT_GAP : 0);
        }
        const std::string words = Loc::I18N::getInstance().get(Loc::I18N::COMMON).get(hints_[i].textKey);
        place(ControlCaps::text(words, TEXT_SIZE, TextColors::INK), TEXT_GAP);
    }
    // Centred on the node; a long translation is drawn smaller rather than past the edges.
    const float scale = x > width_ ? width_ / x : 1.0f;
    row_->setScale(scale);
    row_->setPosition(-x * scale / 2, 0);
    addChild(row_);
}

}  // namespace Tavrino
