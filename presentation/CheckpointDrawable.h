#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "presentation/BallListenerDrawableNode.h"
#include "simulation/CheckpointDrawing.h"

namespace Tavrino {

/// The picture of a checkpoint: the "available" flag until the ball reaches it, then the
/// "current" flag, and nothing once a later checkpoint has taken over.
class CheckpointDrawable : public BallListenerDrawableNode, public engine::Node, public CheckpointDrawing {
public:
    /// Tags of the two flags inside the drawable's inner node.
    static constexpr int CURRENT_TAG = 1;
    static constexpr int AVAILABLE_TAG = 2;

    static CheckpointDrawable* create();
    bool init() override;
    ~CheckpointDrawable() override;

    void setup(const engine::Vec2& position, BallHandler::Direction direction) override;
    engine::Node* toNode() override { return container_.get(); }

    /// The ball reached the checkpoint: a chime, and the flag shows it is the current one.
    void activate() override;
    /// Another checkpoint became the current one: this one is no longer drawn.
    void deactivate() override;

private:
    engine::RefPtr<engine::Node> container_;
    /// Holds the two flags; it is the piece the level layer adopts.
    engine::RefPtr<engine::Node> flags_;
};

}  // namespace Tavrino
