#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "presentation/BallListenerDrawableNode.h"
#include "simulation/BubbleDrawing.h"

namespace Tavrino {

/// The picture of a bubble (an extra life): shown until the ball takes it.
class BubbleDrawable : public BallListenerDrawableNode, public engine::Node, public BubbleDrawing {
public:
    static BubbleDrawable* create();
    bool init() override;
    ~BubbleDrawable() override;

    void setup(const engine::Vec2& position, BallHandler::Direction direction) override;
    engine::Node* toNode() override { return container_.get(); }

    /// The ball took the bubble: a pop, and the bubble is no longer seen.
    void activate() override;

private:
    engine::RefPtr<engine::Node> container_;
    engine::RefPtr<engine::Sprite> sprite_;
};

}  // namespace Tavrino
