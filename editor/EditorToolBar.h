#pragma once

#include <functional>
#include <string>

#include "editor/EditorTool.h"

namespace Tavrino {

class EditorChrome;
struct EditorLayout;

/// The row (or rows, on a narrow window) of tool buttons over the level, each with its key;
/// the tool in use is lit.
class EditorToolBar {
public:
    /// In the order of the bar, which is also the order a controller steps through them.
    static constexpr EditorTool TOOLS[] = {EditorTool::BRUSH,   EditorTool::LINE,   EditorTool::RECTANGLE,
                                           EditorTool::ERASER,  EditorTool::SELECT, EditorTool::OBJECTS,
                                           EditorTool::GROW,    EditorTool::SHRINK, EditorTool::HAND};

    static void build(EditorChrome& chrome, const EditorLayout& layout, EditorTool current,
                      const std::function<void(EditorTool)>& choose);
    /// The key of the tool, as its button names it.
    static const char* keyOf(EditorTool tool);
    /// The tool after `tool` in the bar, the first after the last.
    static EditorTool after(EditorTool tool);
};

}  // namespace Tavrino
