/*
 * Relies on the base init for the window and focus list that the button joins.
 */
#include "shell/ui/InformationWindow.h"

namespace Tavrino {

InformationWindow* InformationWindow::create() { return engine::createNode<InformationWindow>(); }

bool InformationWindow::init() {
    if (!ModalDialog::init()) return false;
    ok_ = addAnswerButton("Ok", 0, true);
    return ok_ != nullptr;
}

}  // namespace Tavrino
