#pragma once

#include <functional>

#include "engine/base/KeyCode.h"
#include "services/Bindings.h"
#include "shell/ui/ModalDialog.h"

namespace Tavrino {

/// Press-to-bind: "Press a key for Jump…" over the Controls page. The next key (or, for the
/// button slot, the next controller button) goes into the slot; Escape or a tap beside the window
/// cancels. A key that another action of the same group holds asks first whether to swap them;
/// one that would leave that action without any key is refused with the reason.
class BindDialog : public ModalDialog {
public:
    /// Calls `bound` once the slot changed.
    static BindDialog* create(Bindings::Action action, int slot, std::function<void()> bound);
    using ModalDialog::init;
    bool init(Bindings::Action action, int slot, std::function<void()> bound);

    /// Takes a key as the player pressing it would (a test's way in).
    void take(engine::KeyCode key);
    bool isListening() const { return listening_; }

private:
    void bindAndClose(engine::KeyCode key);

    Bindings::Action action_ = Bindings::Action::JUMP;
    int slot_ = 0;
    std::function<void()> bound_;
    bool listening_ = true;
};

}  // namespace Tavrino
