#pragma once

#include <functional>

#include "engine/base/KeyCode.h"

namespace engine {

/// What a key does on a screen's buttons: steps the focus, presses the focused button or goes
/// back. The game gives its players' bindings with `setMeaning`; until then the arrows (and a
/// controller's d-pad and stick) step, Tab steps in order, Enter, Space or a controller's A
/// press and Escape or B go back.
class MenuKeys {
public:
    enum class Meaning { NONE, UP, DOWN, LEFT, RIGHT, NEXT, PRESS, BACK };
    using Map = std::function<Meaning(KeyCode key)>;

    static Meaning meaningOf(KeyCode key);
    /// Replaces the map; an empty one brings the built-in map back.
    static void setMeaning(Map map);
    /// The built-in map.
    static Meaning builtInMeaningOf(KeyCode key);
};

}  // namespace engine
