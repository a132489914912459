/*
 * Splits the visible area into panel, tool bar, status strip and level view; the view is computed
 * last, from what the other parts leave over.
 */
#include "editor/EditorLayout.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "editor/EditorToolBar.h"

namespace Tavrino {

namespace {

constexpr float WIDE_PANEL = 470;
constexpr float TALL_PANEL_SHARE = 0.5f;
constexpr float MIN_TOOL_WIDTH = 150;
/// On a tall window the tools go five to a row, drawn smaller.
constexpr float MIN_TALL_TOOL_WIDTH = 105;

}  // namespace

EditorLayout EditorLayout::of(const engine::Size& visible) {
    EditorLayout layout;
    layout.wide = visible.width >= visible.height * 1.2f;
    layout.panel = layout.wide ? engine::Rect(visible.width - WIDE_PANEL, 0, WIDE_PANEL, visible.height)
                               : engine::Rect(0, 0, visible.width, std::floor(visible.height * TALL_PANEL_SHARE));
    const float barWidth = layout.wide ? visible.width - WIDE_PANEL : visible.width;
    const int tools = static_cast<int>(std::size(EditorToolBar::TOOLS));
    const float minToolWidth = layout.wide ? MIN_TOOL_WIDTH : MIN_TALL_TOOL_WIDTH;
    // As many tools as fit, but at least one, so the division below never meets zero. On a bar
    // 1450 units wide, (1450 - 12) / (150 + 8) truncates to 9, capped by the number of tools.
    layout.toolsPerRow = std::max(1, std::min(tools, static_cast<int>((barWidth - MARGIN) / (minToolWidth + GAP))));
    const int rows = (tools + layout.toolsPerRow - 1) / layout.toolsPerRow;
    const float barHeight = MARGIN + static_cast<float>(rows) * (BUTTON_HEIGHT + GAP);
    const float bottom = layout.wide ? 0 : layout.panel.size.height;
    layout.status = engine::Rect(0, bottom, barWidth, STATUS_HEIGHT);
    layout.view = engine::Rect(0, bottom + STATUS_HEIGHT, barWidth, visible.height - barHeight - bottom - STATUS_HEIGHT);
    // Starts at the view's top edge and takes the rest, so the two meet without a gap.
    layout.toolBar = engine::Rect(0, layout.view.getMaxY(), barWidth, visible.height - layout.view.getMaxY());
    return layout;
}

}  // namespace Tavrino
