#pragma once

#include <string>

#include "engine/core/Value.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/TypicalAbstractWindowLayer.h"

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

/// The scale of a window `windowWidth` wide: the interface scale, or less on a screen too
/// narrow for it (a phone held upright), so the window is never cut at the sides.
float windowScale(float windowWidth);

/// After a change of the screen's size: the window of `screen`, `windowWidth` wide, scaled
/// for the new screen and back in its middle, unless it is on its way out.
void refitWindow(TypicalAbstractWindowLayer& screen, float windowWidth);

/// One of the phrases, picked at random; empty for an empty array.
std::string randomPhrase(const engine::ValueVector& phrases);

}  // namespace OverlayParts

}  // namespace Tavrino
