#pragma once

#include <functional>
#include <string>

#include "shell/ui/CommonButton.h"

namespace Tavrino {

/// A button without label whose icon shows an on/off setting and whose click flips it: what
/// the music and sound buttons have in common.
class SwitchButton {
public:
    struct Setting {
        std::function<bool()> isOn;
        std::function<void(bool)> setOn;
        std::string onImage;
        std::string offImage;
    };

    /// `iconHeight` is in the button's real units, as for CommonButton::createButton.
    static CommonButton* createButton(const engine::Size& size, float scale, CommonButton::Color color,
                                      float iconHeight, Setting setting);
};

}  // namespace Tavrino
