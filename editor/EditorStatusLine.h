#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace Tavrino {

class EditorChrome;

/// One line along the foot of the level saying what the last action did or why it was refused;
/// a long one is drawn smaller, never cut.
class EditorStatusLine {
public:
    static void build(EditorChrome& chrome, const engine::Rect& view, const std::string& text);
};

}  // namespace Tavrino
