#pragma once

#include "shell/ui/ModalDialog.h"

namespace Tavrino {

/// A question with "Yes" and "No": "Yes" closes the dialog and then runs the success
/// handler; "No" or a tap beside the window only closes it.
class ConfirmationWindow : public ModalDialog {
public:
    /// The buttons' centres lie this far left and right of the window's centre.
    static constexpr float BUTTON_OFFSET = 90;

    static ConfirmationWindow* create();
    bool init() override;

    CommonButton* getYesButton() const { return yes_; }
    CommonButton* getNoButton() const { return no_; }

private:
    CommonButton* yes_ = nullptr;
    CommonButton* no_ = nullptr;
};

}  // namespace Tavrino
