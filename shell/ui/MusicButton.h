#pragma once

#include "shell/ui/CommonButton.h"

namespace Tavrino {

/// The music switch: a button whose icon shows whether music is on and whose click turns it
/// on or off through the AudioManager, which keeps the setting.
class MusicButton {
public:
    static constexpr const char* ON_IMAGE = "graphics/common/music-on.png";
    static constexpr const char* OFF_IMAGE = "graphics/common/music-off.png";

    /// `iconHeight` is in the button's real units.
    static CommonButton* createButton(const engine::Size& size, float scale, CommonButton::Color color,
                                      float iconHeight);
};

}  // namespace Tavrino
