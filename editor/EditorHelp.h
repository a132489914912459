#pragma once

#include <functional>

#include "engine/core/Geometry.h"

namespace Tavrino {

class EditorChrome;

/// The overlay that lists every key and pad button, over the whole window; any click closes it.
class EditorHelp {
public:
    static void build(EditorChrome& chrome, const engine::Size& visible, const std::function<void()>& hide);
};

}  // namespace Tavrino
