#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "simulation/BallHandler.h"

namespace Tavrino {

class ZaziSkin;

/// The ghost of a best run on the level layer: the ball in the skin the run was won with,
/// translucent, rolling along the run's path under the player's ball. It is only a picture.
class GhostBall : public engine::Node {
public:
    /// Under the player's ball (z 0 in the level content) and the tiles over it.
    static constexpr int GHOST_Z = -1;
    /// Opacity of the ghost, out of 255: the player's ball and the level stay plain through it.
    static constexpr std::uint8_t OPACITY = 110;

    /// A ghost in the skin (the current one when null or not found).
    static GhostBall* create(ZaziSkin* skin);
    using engine::Node::init;
    bool init(ZaziSkin* skin);

    /// Puts the ghost at the ball's centre in level coordinates (y down) on a level `levelHeight`
    /// blocks high, at the ball's size, turned as far as it has rolled.
    void follow(engine::Vec2 position, BallHandler::Size size, float levelHeight);

private:
    engine::Node* skinNode = nullptr;
};

}  // namespace Tavrino
