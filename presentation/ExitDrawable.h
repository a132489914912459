#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "presentation/BallListenerDrawableNode.h"
#include "shell/ui/ScalableLabel.h"
#include "simulation/ExitDrawing.h"

namespace Tavrino {

/// The picture of the exit, a 2 × 2 gate: the open passage behind the ball, two gate leaves in
/// front that slide apart when the exit opens, and a round counter of the rings still to pass.
class ExitDrawable : public BallListenerDrawableNode, public engine::Node, public ExitDrawing {
public:
    static ExitDrawable* create();
    bool init() override;

    /// A closed gate whose counter shows 0.
    void setup(const engine::Vec2& position, BallHandler::Direction direction) override;
    engine::Node* toNode() override { return container_.get(); }
    /// `position` is the top-left corner of the exit's 2 × 2 area (level coordinates);
    /// `remaining` the rings still to pass, shown on the counter.
    virtual void setup(const engine::Vec2& position, BallHandler::Direction direction, int remaining);
    ~ExitDrawable() override;

    /// The counter shows `remaining`.
    void setRemaining(int remaining) override;
    /// The gate opens: the leaves slide out of the frame and the counter fades away.
    void activate() override;

    engine::Sprite* getLeftLeaf() const { return leftLeaf_.get(); }
    engine::Sprite* getRightLeaf() const { return rightLeaf_.get(); }
    engine::Sprite* getCircle() const { return circle_.get(); }
    ScalableLabel* getCounter() const { return counter_.get(); }

private:
    engine::RefPtr<engine::Node> container_;
    engine::RefPtr<engine::Sprite> leftLeaf_;
    engine::RefPtr<engine::Sprite> rightLeaf_;
    engine::RefPtr<engine::Sprite> circle_;
    engine::RefPtr<ScalableLabel> counter_;
};

}  // namespace Tavrino
