#pragma once

#include <memory>

#include "simulation/BallTypeChanger.h"

namespace Tavrino {

/// A solid block that makes a big ball small when the ball bumps into it.
class Deflater : public BallTypeChanger {
public:
    static constexpr int ID = 4;

    Deflater(engine::Vec2 position, BallHandler::Direction direction);

    void notify(BallHandler& ball) override;
    int getId() const override { return ID; }
    /// A new drawing on every call; none is kept.
    engine::Node* toNode() override;
    std::unique_ptr<BallListenerCastableToNode> copy() const override;
    void contact(engine::Vec2 point) override { touchAt(point); }
};

}  // namespace Tavrino
