#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Node.h"
#include "presentation/GhostBallFrames.h"
#include "simulation/BallHandler.h"

namespace Tavrino {

class ZaziSkin;

/// The ghost of a best run on the level layer: the ball in the skin the run was won with,
/// translucent, rolling along the run's path under the player's ball. It is only a picture,
/// and a cheap one: its layers are drawn from pictures turned and made translucent once.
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

    /// The skin's layers from their kept pictures, at OPACITY.
    void visit(engine::Renderer& renderer, const engine::VisitState& parent) override;

    /// The pictures kept of the skin's layers.
    const GhostBallFrames& getFrames() const { return frames; }

private:
    /// A child, so that the skin's own animations run; drawn only through `frames`.
    engine::Node* skinNode = nullptr;
    GhostBallFrames frames{OPACITY};
};

}  // namespace Tavrino
