#pragma once

namespace engine {
class FocusNavigator;
class Node;
class Widget;
}  // namespace engine

namespace Tavrino {

/// The game's look of the keyboard and controller focus: a white rim with the warm outline a
/// little outside the focused button, gently pulsing.
class FocusRing {
public:
    static constexpr const char* IMAGE = "graphics/common/focus-ring9.png";
    /// How far the rim reaches beyond the button, in the scene's design units.
    static constexpr float MARGIN = 10;
    static constexpr float PULSE_SECONDS = 0.6f;

    /// A rim for `widget`, to be added as its child; null when the picture cannot be made.
    static engine::Node* create(engine::Widget* widget);
    /// A navigator that draws this rim: what every screen of the game uses.
    static engine::FocusNavigator* createNavigator();
};

}  // namespace Tavrino
