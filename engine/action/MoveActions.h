#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Moves the node by an offset from wherever it is when the move starts. Moves that run at
/// the same time add up: each one takes in what the others did since its last step.
class MoveBy final : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveBy* clone() const override;

private:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

    Vec2 delta_;
    Vec2 start_;
    Vec2 end_;
    Vec2 previous_;  ///< where this move last put the node
};

/// Moves the node to a position in its parent's space, arriving there exactly. It sets the
/// position outright, so it overrides any other move running at the same time.
class MoveTo final : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    MoveTo* clone() const override;

private:
    MoveTo(float duration, const Vec2& position) : ActionInterval(duration), end_(position) {}

    Vec2 start_;
    Vec2 end_;
};

}  // namespace engine
