#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "simulation/Circle.h"

namespace engine {
class Node;
}

namespace Tavrino {

/// Small geometry and number helpers shared by the simulation and the screens.
class TTU {
public:
    /// True when the axis-aligned rectangle and the circle intersect, touching included.
    /// Works in level coordinates or any other: only the rectangle's centre and half-size
    /// matter.
    static bool rectCircleOverlap(const engine::Rect& rect, const Circle& circle);
    /// The exponent of v when v is a power of two from 2 to 2^30; 0 for anything else
    /// (1, 0, negatives and non-powers).
    static int intLog2(int v);
    /// The decimal text of n with a space between groups of three digits from 1000 up
    /// ("1 234 567"); numbers below 1000, negative ones included, come back unchanged.
    static std::string formatByThousands(int n);

    /// The visible height the menus and overlays are laid out for. The interface scale k is
    /// the visible height over it: 1.5 with the game's 1080-unit height.
    static constexpr float BASE_BOUND = 720;
    /// k: the director's visible height / BASE_BOUND.
    static float getInterfaceScale();
    /// max(k, 1): texts are created at their base size times this and their node scaled by
    /// its inverse, so they stay sharp on large screens and are never blown up on small ones.
    static float getFontScale();

    /// Scales the node so that its content covers `size` on each axis. An axis without
    /// content keeps its scale, since no scale would give it a size.
    static void setSpriteSize(engine::Node* node, const engine::Size& size);
    /// Scales the node evenly to the height (or the width); a node without content keeps
    /// its scale.
    static void setProportionalHeight(engine::Node* node, float height);
    static void setProportionalWidth(engine::Node* node, float width);
    /// The node's content size times its own scale (not its parents').
    static engine::Size getRealSpriteSize(const engine::Node* node);
};

}  // namespace Tavrino
