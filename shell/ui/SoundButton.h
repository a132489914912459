#pragma once

#include "shell/ui/CommonButton.h"

namespace Tavrino {

/// The sound switch: a button whose icon shows whether sounds are on and whose click turns it
/// on or off through the AudioManager, which keeps the setting.
class SoundButton {
public:
    static constexpr const char* ON_IMAGE = "graphics/common/sound-on.png";
    static constexpr const char* OFF_IMAGE = "graphics/common/sound-off.png";

    /// `iconHeight` is in the button's real units.
    static CommonButton* createButton(const engine::Size& size, float scale, CommonButton::Color color,
                                      float iconHeight);
};

}  // namespace Tavrino
