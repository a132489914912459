#pragma once

#include <string>

#include "engine/core/Value.h"
#include "shell/ui/CommonButton.h"

namespace Tavrino {

/// What the pause, win, lose and video-offer screens build alike.
namespace OverlayParts {

/// The game's font of every overlay text.
inline constexpr const char* FONT_FILE = "fonts/Neris-Black.otf";

/// The text of `key` in the common bundle; empty when it has none.
std::string commonText(const std::string& key);

/// A button of real size `size` at the overlays' scale (1.5 × the interface scale), with the
/// text (none when empty) and an icon (none when `iconFile` is empty) fitted to `iconHeight`.
CommonButton* makeButton(const engine::Size& size, const std::string& text, CommonButton::Color color,
                         const std::string& iconFile, float iconHeight);

/// One of the phrases, picked at random; empty for an empty array.
std::string randomPhrase(const engine::ValueVector& phrases);

}  // namespace OverlayParts

}  // namespace Tavrino
