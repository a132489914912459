#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace Tavrino {

class AbstractListWindow;

/// Where the window of a listing screen (the store, the achievements) rests and how large it
/// is. On a landscape screen it is the design size scaled by the interface scale, its bottom
/// edge a little below the screen's; on a screen too narrow for it (a portrait window) it is
/// scaled down to fit the width and grows taller instead, so the list shows more rows. Its top
/// stays under the main menu's counts, which on a narrow screen take a row of their own under
/// the buttons. On a small surface (a window a few hundred pixels high) it is scaled up, as far
/// as the width allows, and shows fewer rows, so that its texts and outlines stay readable.
struct ListScreenLayout {
    /// The window rests this far (times its scale) below the screen's bottom edge.
    static constexpr float REST_DROP = 30;
    /// The share of the screen's width the window may take at most.
    static constexpr float MAX_WIDTH_SHARE = 0.96f;
    /// Below this width, in interface-scaled units, the main menu's counts take a second row,
    /// and the window's top keeps below it: this far under the screen's top, in the same units.
    static constexpr float TWO_ROWS_WIDTH = 1090;
    static constexpr float TWO_ROWS_TOP_GAP = 200;
    /// Surfaces less than this many pixels high get a larger window, at most this much larger.
    static constexpr float SMALL_SURFACE_HEIGHT = 540;
    static constexpr float MAX_SMALL_SURFACE_BOOST = 1.5f;

    float scale = 1;
    engine::Size windowSize;
    /// The window's anchor is its bottom middle.
    engine::Vec2 restPosition;

    /// The layout on a screen of `visible` design units, drawn at `pixelsPerUnit`, for a window
    /// designed at `designSize`.
    static ListScreenLayout forScreen(const engine::Size& visible, float pixelsPerUnit, const engine::Size& designSize);
    /// As above, on the director's screen.
    static ListScreenLayout forScreen(const engine::Size& visible, const engine::Size& designSize);
    /// A new window for a listing screen, sized and scaled as `forScreen` says, its anchor at its
    /// bottom middle, with its header; null when it cannot be made.
    static AbstractListWindow* makeWindow(const engine::Size& visible, const engine::Size& designSize,
                                          const std::string& header);
    /// A listing screen's window laid out for a new screen: sized and scaled as `forScreen`
    /// says, and put at its rest at once, its slide in stopped, unless `leaving` (a window
    /// sliding out goes on to where it was going). Gives the layout for the screen's own parts.
    static ListScreenLayout fit(AbstractListWindow& window, const engine::Size& visible, const engine::Size& designSize,
                                bool leaving);
};

}  // namespace Tavrino
