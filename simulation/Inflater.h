#pragma once

#include <memory>

#include "simulation/BallTypeChanger.h"

namespace Tavrino {

/// A solid strip through the middle of its cell, across its direction, that makes a small
/// ball big when the ball bumps into it.
class Inflater : public BallTypeChanger {
public:
    static constexpr int ID = 3;

    Inflater(engine::Vec2 position, BallHandler::Direction direction);

    void notify(BallHandler& ball) override;
    int getId() const override { return ID; }
    /// A new drawing on every call; none is kept.
    engine::Node* toNode() override;
    std::unique_ptr<BallListenerCastableToNode> copy() const override;
    void contact(engine::Vec2 point) override { touchAt(point); }

protected:
    /// 1 × 0.5 for LEFT and RIGHT, 0.5 × 1 for TOP and BOTTOM; empty at the level's origin
    /// without a direction.
    engine::Rect bodyRectFor(engine::Vec2 cell, BallHandler::Direction facing) const override;
};

}  // namespace Tavrino
