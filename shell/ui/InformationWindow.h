#pragma once

#include "shell/ui/ModalDialog.h"

namespace Tavrino {

/// A message with one "Ok": it closes the dialog and then runs the success handler; a tap
/// beside the window only closes it.
class InformationWindow : public ModalDialog {
public:
    static InformationWindow* create();
    bool init() override;

    CommonButton* getOkButton() const { return ok_; }

private:
    CommonButton* ok_ = nullptr;
};

}  // namespace Tavrino
