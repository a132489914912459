/*
 * Lays the tool buttons out in rows from the top of the bar down. TOOLS sets the order of both the
 * buttons and the stepping, while one switch gives the text key and key label of a tool. Nothing
 * is stored between calls.
 */
#include "editor/EditorToolBar.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "editor/EditorChrome.h"
#include "editor/EditorLayout.h"
#include "editor/EditorTexts.h"

namespace Tavrino {

namespace {

struct ToolInfo {
    const char* textKey;
    const char* key;  ///< as the help and the buttons name it
};

ToolInfo infoOf(EditorTool tool) {
    switch (tool) {
        case EditorTool::BRUSH: return {"ToolBrush", "B"};
        case EditorTool::LINE: return {"ToolLine", "L"};
        case EditorTool::RECTANGLE: return {"ToolRectangle", "R"};
        case EditorTool::ERASER: return {"ToolEraser", "E"};
        case EditorTool::SELECT: return {"ToolSelect", "S"};
        case EditorTool::OBJECTS: return {"ToolObjects", "O"};
        case EditorTool::GROW: return {"ToolGrow", "G"};
        // G again from growing: the button says so, as there is no key of its own left.
        case EditorTool::SHRINK: return {"ToolShrink", "2×G"};
        case EditorTool::HAND: return {"ToolHand", "A"};
    }
    // Reached only with a value outside the enum; the empty strings keep keyOf from returning
    // null.
    return {"", ""};
}

}  // namespace

void EditorToolBar::build(EditorChrome& chrome, const EditorLayout& layout, EditorTool current,
                          const std::function<void(EditorTool)>& choose) {
    using L = EditorLayout;
    const engine::Rect& area = layout.toolBar;
    chrome.plate(area, EditorChrome::PANEL);
    // Used as a divisor below, so the layout must give at least one tool per row.
    const int perRow = layout.toolsPerRow;
    const float width = (area.size.width - L::MARGIN - static_cast<float>(perRow) * L::GAP) / static_cast<float>(perRow);
    for (int i = 0; i < static_cast<int>(std::size(TOOLS)); ++i) {
        // With five per row the eighth tool, i = 7, falls in row 1, column 2.
        const int row = i / perRow, column = i % perRow;
        const engine::Rect rect(L::MARGIN / 2 + L::GAP / 2 + static_cast<float>(column) * (width + L::GAP),
                                area.getMaxY() - L::MARGIN / 2 - static_cast<float>(row + 1) * (L::BUTTON_HEIGHT + L::GAP) +
                                    L::GAP / 2,
                                width, L::BUTTON_HEIGHT);
        const EditorTool shown = TOOLS[i];
        // The callback is captured by value, as the button may be pressed after this call has
        // returned.
        chrome.button(rect, EditorTexts::get(infoOf(shown).textKey) + "  " + keyOf(shown), shown == current, [choose, shown] { choose(shown); }, L::TOOL_FONT);
    }
}

const char* EditorToolBar::keyOf(EditorTool tool) { return infoOf(tool).key; }

EditorTool EditorToolBar::after(EditorTool tool) {
    // TOOLS holds every enumerator, so the search finds a match; stepping from HAND wraps to
    // BRUSH.
    const auto at = std::find(std::begin(TOOLS), std::end(TOOLS), tool);
    return std::next(at) == std::end(TOOLS) ? TOOLS[0] : *std::next(at);
}

}  // namespace Tavrino
