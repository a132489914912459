#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace Tavrino {

class EditorChrome;

/// The strip under the level that says what the last action did or why it was refused, in one
/// line: a long one is drawn smaller, never cut.
class EditorStatusLine {
public:
    static void build(EditorChrome& chrome, const engine::Rect& strip, const std::string& text);
};

}  // namespace Tavrino
