#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace Tavrino {

/// The interface half of the game's helpers: sizes that follow the director's visible height,
/// and the scaling of nodes to sizes. The other half, geometry and numbers, is simulation/TTU.h.
namespace TTU {

/// The visible height the menus and overlays are laid out for. The interface scale k is
/// the visible height over it: 1.5 with the game's 1080-unit height.
inline constexpr float BASE_BOUND = 720;
/// k: the director's visible height / BASE_BOUND.
float getInterfaceScale();
/// max(k, 1): texts are created at their base size times this and their node scaled by
/// its inverse, so they stay sharp on large screens and are never blown up on small ones.
float getFontScale();

/// The player's text size as a factor (1, 1.25 or 1.5): every text already draws that much
/// larger; a layout reads it to make room for the larger lines.
float getTextScale();
/// How much higher than at the usual size a line of text of `fontSize` stands, in the same units.
float getTextGrowth(float fontSize);

/// Scales the node so that its content covers `size` on each axis. An axis without
/// content keeps its scale, since no scale would give it a size.
void setSpriteSize(engine::Node* node, const engine::Size& size);
/// Scales the node evenly to the height (or the width); a node without content keeps
/// its scale.
void setProportionalHeight(engine::Node* node, float height);
void setProportionalWidth(engine::Node* node, float width);
/// The node's content size times its own scale (not its parents').
engine::Size getRealSpriteSize(const engine::Node* node);

}  // namespace TTU

}  // namespace Tavrino
