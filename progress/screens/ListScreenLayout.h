#pragma once

#include "engine/core/Geometry.h"

namespace Tavrino {

/// Where the window of a listing screen (the store, the achievements) rests and how large it
/// is. On a landscape screen it is the design size scaled by the interface scale, its bottom
/// edge a little below the screen's; on a screen too narrow for it (a portrait window) it is
/// scaled down to fit the width and grows taller instead, so the list shows more rows and the
/// window still begins as far below the top edge.
struct ListScreenLayout {
    /// The window rests this far (times its scale) below the screen's bottom edge.
    static constexpr float REST_DROP = 30;
    /// The share of the screen's width the window may take at most.
    static constexpr float MAX_WIDTH_SHARE = 0.96f;

    float scale = 1;
    engine::Size windowSize;
    /// The window's anchor is its bottom middle.
    engine::Vec2 restPosition;

    /// The layout on a screen of `visible` design units for a window designed at `designSize`.
    static ListScreenLayout forScreen(const engine::Size& visible, const engine::Size& designSize);
};

}  // namespace Tavrino
