#pragma once

#include <functional>

namespace engine {
class Widget;
}

namespace Tavrino {

/// Left and right (a controller's d-pad or stick alike) on a focused control step its value
/// instead of moving the focus: the settings screen's sliders and choices.
class StepKeys {
public:
    /// While `widget` has the focus, Left calls `step(-1)` and Right `step(+1)`, and the focus
    /// stays where it is; up, down, Tab and the rest go on to the screen's focus. The listener
    /// lives as long as the widget.
    static void attach(engine::Widget* widget, std::function<void(int direction)> step);
};

}  // namespace Tavrino
