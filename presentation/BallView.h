#pragma once

#include <functional>
#include <string>

#include "engine/core/Geometry.h"
#include "simulation/BallHandler.h"

namespace engine {
class Node;
}

namespace Tavrino {

/// The ball as the level shows it: a node at the ball's place in the level content, scaled to
/// the ball's size, holding the player's skin, which rolls as the ball moves. The node squashes
/// on landings, grows and shrinks, and flies off in flames with a sad face when a life is lost.
/// Places are in blocks, in layer coordinates (y up from the level's bottom-left corner). The
/// nodes belong to the scene; the view only points at them.
class BallView {
public:
    /// The landing squash and the grow or shrink of the ball node.
    static constexpr int SQUASH_ACTION_TAG = 228;
    static constexpr int RESIZE_ACTION_TAG = 1488;
    static constexpr const char* FLAME_FILE = "graphics/particles/flame.plist";
    /// Preloaded at start-up with the sprite sheets.
    static constexpr const char* FLAME_TEXTURE = "graphics/particles/flame.png";

    BallView() = default;
    BallView(const BallView&) = delete;
    BallView& operator=(const BallView&) = delete;

    /// Makes the ball node for `ball` (not owned, kept for `roll` and a rebuild) at `position`
    /// with the happy skin, and adds it to `content`. With `held`, the skin's own animations
    /// start paused, as the rest of a held level is.
    void build(BallHandler& ball, const engine::Vec2& position, engine::Node* content, bool held);
    /// Takes the ball node out of the level; the ball is kept for the next `build`.
    void remove();
    /// Forgets the nodes after the level content dropped them.
    void forget();

    void moveTo(const engine::Vec2& position);
    /// Squashes the ball node for a landing at `verticalSpeed` (blocks per second), unless it
    /// is squashing or resizing already.
    void squash(float verticalSpeed);
    /// Grows the node to a big ball or shrinks it to a small one, unless a resize is running;
    /// a running squash gives way.
    void grow();
    void shrink();
    /// Turns the skin by how far the ball rolled since the last call, over a frame of `dt` seconds.
    void roll(float dt);
    /// The ball in flames with the sad face, flying up in front of the blocks; `landed` is
    /// called when the flight ends. `pixelsPerBlock` is the drawing surface's, `held` as for `build`.
    void loseLife(float pixelsPerBlock, bool held, std::function<void()> landed);
    /// After a change of the window: the skin drawn again if the screen wants pictures of
    /// another resolution, the flames scaled to the new surface.
    void fitView(float pixelsPerBlock, bool held);

    BallHandler* getBall() const { return ball; }
    engine::Node* getBallNode() const { return ballNode; }
    engine::Node* getSkinNode() const { return skinNode; }

private:
    /// The ball's skin in the happy or sad look, at the pictures' resolution for the screen,
    /// turned by `rotation` degrees.
    void buildSkin(bool sad, float rotation, bool held);
    void resize(float scale, float seconds);

    BallHandler* ball = nullptr;
    engine::Node* ballNode = nullptr;
    engine::Node* skinNode = nullptr;
    /// The look and picture resolution `skinNode` was built with.
    bool sadSkin = false;
    std::string skinSuffix;
    /// The ball's x when the skin last turned.
    float lastBallX = 0;
};

}  // namespace Tavrino
