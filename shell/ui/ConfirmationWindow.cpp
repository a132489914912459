/*
 * Completes the modal dialog with two answer buttons, equally far from the centre; `init` fails if
 * either is missing.
 */
#include "shell/ui/ConfirmationWindow.h"

namespace Tavrino {

ConfirmationWindow* ConfirmationWindow::create() { return engine::createNode<ConfirmationWindow>(); }

bool ConfirmationWindow::init() {
    if (!ModalDialog::init()) return false;
    yes_ = addAnswerButton("Yes", -BUTTON_OFFSET, true);
    no_ = addAnswerButton("No", BUTTON_OFFSET, false);
    return yes_ && no_;
}

}  // namespace Tavrino
