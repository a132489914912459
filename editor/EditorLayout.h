#pragma once

#include "engine/core/Geometry.h"

namespace Tavrino {

/// Where the editor's parts go on a window of the given visible size, in design units (the
/// visible height is 1080): on a wide window the panel stands at the right and the tool bar
/// over the level; on a tall one the panel takes the lower half.
struct EditorLayout {
    static constexpr float MARGIN = 12;
    static constexpr float GAP = 8;
    static constexpr float BUTTON_HEIGHT = 58;
    static constexpr float TOOL_FONT = 26;
    static constexpr float PANEL_FONT = 24;
    static constexpr float SMALL_FONT = 21;
    static constexpr float STATUS_HEIGHT = 50;

    static EditorLayout of(const engine::Size& visible);

    bool wide = true;
    engine::Rect panel;
    engine::Rect toolBar;
    /// Where the level shows.
    engine::Rect view;
    /// The status line's strip under the level, so that it never hides a row of it.
    engine::Rect status;
    int toolsPerRow = 1;
};

}  // namespace Tavrino
