#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace Tavrino {

/// Marks a level object's drawing for players who ask for high contrast: a thick dark outline
/// round each of its pictures and a badge whose shape says the object's kind, so that hazards,
/// pick-ups, modifier blocks and the exit stay apart whatever colours the player sees. Does
/// nothing while high contrast is off. Sizes are in blocks.
class ContrastMarking {
public:
    enum class Kind {
        /// A triangle: spikes, spiders, water.
        HAZARD,
        /// A circle: rings and bubbles.
        PICK_UP,
        /// A diamond: the blocks that change the ball.
        MODIFIER,
        /// A square door: the exit.
        EXIT,
    };

    static constexpr float OUTLINE_WIDTH = 0.07f;
    static constexpr float BADGE_SIZE = 0.42f;
    /// The outline's colour, the same for every kind: dark against every background.
    static constexpr unsigned char OUTLINE_SHADE = 16;

    /// Outlines the pictures among the drawing's children and puts the kind's badge at its centre.
    static void mark(engine::Node* drawing, Kind kind);
    /// The badge's picture for a kind.
    static const char* badgeImage(Kind kind);
};

}  // namespace Tavrino
