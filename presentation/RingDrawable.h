#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "presentation/BallListenerDrawableNode.h"
#include "simulation/RingDrawing.h"

namespace Tavrino {

/// The picture of a ring in two halves, one behind the ball and one in front of it, so the
/// ball is seen passing through. Each half holds a coloured sprite (the ring still to pass)
/// and a grey one (passed). The drawable is its own container.
class RingDrawable : public engine::Node, public BallListenerDrawableNode, public RingDrawing {
public:
    /// Widths of the back (first) and front (second) halves and their distance from the
    /// ring's centre, in blocks.
    static constexpr float FIRST_SMALL_WIDTH = 0.3036f;
    static constexpr float SECOND_SMALL_WIDTH = 0.2857f;
    static constexpr float SMALL_OFFSET = 0.1f;
    static constexpr float FIRST_BIG_WIDTH = 0.445f;
    static constexpr float SECOND_BIG_WIDTH = 0.425f;
    static constexpr float BIG_OFFSET = 0.147f;
    /// Tags of the coloured and the grey sprite inside each half.
    static constexpr int ACTIVATED = 1;
    static constexpr int DEACTIVATED = 2;

    static RingDrawable* create();

    /// A small ring.
    void setup(const engine::Vec2& position, BallHandler::Direction direction) override;
    /// `position` is the top-left corner of the ring's 2 × 2 area (level coordinates); `size`
    /// is the ring's size: 1 small, anything else big. LEFT and RIGHT lay the ring flat,
    /// TOP and BOTTOM stand it up.
    virtual void setup(const engine::Vec2& position, BallHandler::Direction direction, int size);
    engine::Node* toNode() override { return this; }

    /// The ball passed the ring: both halves turn grey and the ring sound plays (again on
    /// every call).
    void deactivate() override;

    engine::Node* getBackHalf() const { return backHalf_.get(); }
    engine::Node* getFrontHalf() const { return frontHalf_.get(); }

private:
    engine::RefPtr<engine::Node> backHalf_;
    engine::RefPtr<engine::Node> frontHalf_;
};

}  // namespace Tavrino
