#pragma once

#include "engine/core/Geometry.h"

namespace Tavrino {

/// The colours of the game's letters, one per role, so that every screen's words read alike
/// on the cream plates, the sky and the sun.
struct TextColors {
    /// The game's dark brown: titles, headings and dark letters on plates and buttons, and the
    /// outline that lets light letters read wherever they stand.
    static constexpr engine::Color3B INK{74, 42, 23};
    /// The lighter brown of what stands under a title: descriptions and names.
    static constexpr engine::Color3B DESCRIPTION_INK{110, 66, 36};
    /// The sun yellow of the game's bright words: the menu's title, counts and links.
    static constexpr engine::Color3B SUN{255, 230, 0};
    /// The dark red under the sun yellow: its rim and shadow, and the achievements' progress.
    static constexpr engine::Color3B EMBER{149, 30, 2};
};

}  // namespace Tavrino
