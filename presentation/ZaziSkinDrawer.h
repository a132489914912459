#pragma once

#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace Tavrino {

class ZaziSkin;

/// Turns a skin into a node one block across, its origin at the ball's centre, with one sprite
/// per layer (the layer's record as the sprite's user data). A missing layer picture keeps its
/// sprite, which draws nothing, and is named under `--verbose`. Made on the spot and dropped after use.
class ZaziSkinDrawer {
public:
    /// Drawing surfaces higher than this many pixels get the "@2x" pictures.
    static constexpr float LARGE_SURFACE_HEIGHT = 800;

    /// The skin is not owned; it lives for the whole process.
    explicit ZaziSkinDrawer(ZaziSkin* skin) : skin_(skin) {}

    /// Draws the sad look (the ball losing a life) in the next `toNode`.
    void setButthurt(bool butthurt) { butthurt_ = butthurt; }
    /// A new autoreleased node drawing the skin; every layer sprite gets `anchor`.
    engine::Node* toNode(const engine::Vec2& anchor) const;

    /// "@2x.png" on a drawing surface more than LARGE_SURFACE_HEIGHT pixels high, else ".png".
    static std::string imageSuffix();

private:
    ZaziSkin* skin_;
    bool butthurt_ = false;
};

}  // namespace Tavrino
