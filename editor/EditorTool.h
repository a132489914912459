#pragma once

namespace Tavrino {

/// What the pointer and Enter do on the level: the three brushes paint the chosen block, the
/// eraser clears, the select tool picks objects and areas, the objects tool places the chosen
/// kind, grow and shrink move an edge of the grid, and the hand pans.
enum class EditorTool { BRUSH, LINE, RECTANGLE, ERASER, SELECT, OBJECTS, GROW, SHRINK, HAND };

/// The brushes, which paint the chosen block.
constexpr bool paintsBlocks(EditorTool tool) {
    return tool == EditorTool::BRUSH || tool == EditorTool::LINE || tool == EditorTool::RECTANGLE;
}

}  // namespace Tavrino
