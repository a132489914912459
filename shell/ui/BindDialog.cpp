/*
 * Waits for one key and binds it to an action's slot. While listening_ is set, each press goes to
 * take, which ignores unfit keys, binds a free one at once, or turns the dialog into a question
 * when another action holds the key. listening_ drops with the first key that is accepted or
 * cancels, and later presses are left to the dialog's buttons. The bound callback does not run on
 * a cancel or a refusal.
 */
#include "shell/ui/BindDialog.h"

#include <fmt/format.h>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "services/I18N.h"
#include "services/KeyNames.h"
#include "shell/ui/AbstractWindow.h"

namespace Tavrino {

namespace {

std::string text(const std::string& key) { return Loc::I18N::getInstance()[Loc::I18N::COMMON].get(key); }

/// Where the two answers of a clash stand from the window's middle.
constexpr float ANSWER_OFFSET = 90;

}  // namespace

BindDialog* BindDialog::create(Bindings::Action action, int slot, std::function<void()> bound) {
    return engine::createNode<BindDialog>(action, slot, std::move(bound));
}

bool BindDialog::init(Bindings::Action action, int slot, std::function<void()> bound) {
    if (!ModalDialog::init()) return false;
    action_ = action;
    slot_ = slot;
    bound_ = std::move(bound);
    const std::string name = text(Bindings::labelKey(action));
    const char* prompt = slot == Bindings::BUTTON_SLOT ? "BindPromptButton" : "BindPromptKey";
    // The pattern comes from the translations, so fmt checks it only at run time and throws on a
    // malformed one.
    setText(fmt::format(fmt::runtime(text(prompt)), name) + "\n" + text("BindCancelHint"));

    // Heard before the dialog's own buttons: while it listens, every key is the answer.
    engine::Node* ears = engine::Node::create();
    addChild(ears, 1);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](engine::KeyCode key, engine::Event* event) {
        if (!listening_) return;
        event->stopPropagation();
        take(key);
    };
    keys->onKeyReleased = [this](engine::KeyCode, engine::Event* event) {
        // listening_ is already off when the key that was taken comes up again, hence the second
        // test: the game's back key acts on release and could otherwise answer the same stroke.
        if (listening_ || isAnswered()) event->stopPropagation();
    };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, ears);
    return true;
}

void BindDialog::take(engine::KeyCode key) {
    if (!listening_) return;
    // Tested before the slot's kind, so Escape cancels for the button slot too and is never bound
    // here.
    if (key == engine::KeyCode::ESCAPE) {
        listening_ = false;
        hideScreen();
        return;
    }
    const bool wantsButton = slot_ == Bindings::BUTTON_SLOT;
    // A key of the wrong kind leaves the dialog listening: a pad key for a keyboard slot, a
    // keyboard key for the button slot, or one that isBindableKey turns down.
    if (engine::isPadKey(key) != wantsButton || (!wantsButton && !Bindings::isBindableKey(key))) return;
    // Used only for the questions below; the change itself goes through Bindings::game().
    Bindings bindings = Bindings::game();
    const std::optional<Bindings::Action> clash = bindings.findClash(action_, key);
    if (!clash) {
        bindAndClose(key);
        return;
    }
    listening_ = false;
    const std::string keyName = KeyNames::of(key);
    const std::string other = text(Bindings::labelKey(*clash));
    if (bindings.wouldLeaveEmpty(action_, slot_, key)) {
        setText(fmt::format(fmt::runtime(text("BindRefused")), keyName, other));
        addAnswerButton("Ok", 0, false);
        return;
    }
    setText(fmt::format(fmt::runtime(text("BindClash")), keyName, other));
    addAnswerButton("BindSwap", -ANSWER_OFFSET, true);
    addAnswerButton("No", ANSWER_OFFSET, false);
    // Captures copies rather than this, so the handler does not depend on the dialog's members
    // when the answer comes.
    setSuccessHandler([action = action_, slot = slot_, bound = bound_, key] {
        if (Bindings::game().bind(action, slot, key) && bound) bound();
    });
}

void BindDialog::bindAndClose(engine::KeyCode key) {
    listening_ = false;
    const bool changed = Bindings::game().bind(action_, slot_, key).ok();
    // The page is drawn again under the dialog as it slides out.
    hideScreen();
    if (changed && bound_) bound_();
}

}  // namespace Tavrino
