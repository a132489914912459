#pragma once

namespace engine {
class FocusNavigator;
class Node;
class Widget;
}  // namespace engine

namespace Tavrino {

/// The game's look of the keyboard and controller focus: a thick white band between two
/// near-black ones a little outside the focused button, so that it reads on the sky, the clouds,
/// the sand and the windows alike. It follows the button's shape (a circle around a round one)
/// and breathes gently outwards and back, keeping its full strength.
class FocusRing {
public:
    static constexpr const char* IMAGE = "graphics/common/focus-ring9.png";
    static constexpr const char* ROUND_IMAGE = "graphics/common/focus-ring-round.png";
    /// How far the rim reaches beyond the button, in the scene's design units.
    static constexpr float MARGIN = 14;
    /// How much further it reaches at the top of its breath, in design units.
    static constexpr float BREATH = 4;
    static constexpr float PULSE_SECONDS = 0.8f;

    /// A rim for `widget`, to be added as its child; null when the picture cannot be made.
    static engine::Node* create(engine::Widget* widget);
    /// A navigator that draws this rim: what every screen of the game uses.
    static engine::FocusNavigator* createNavigator();
};

}  // namespace Tavrino
