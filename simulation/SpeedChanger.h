#pragma once

#include <memory>

#include "simulation/BallEffectChanger.h"

namespace Tavrino {

/// A solid block that makes the ball one and a half times as fast for ten seconds after each new touch.
class SpeedChanger : public BallEffectChanger {
public:
    static constexpr int ID = 6;

    SpeedChanger(engine::Vec2 position, BallHandler::Direction direction);

    int getId() const override { return ID; }
    /// A new drawing on every call; none is kept.
    engine::Node* toNode() override;
    std::unique_ptr<BallListenerCastableToNode> copy() const override;
    void enableEffect(BallHandler& ball) override;
};

}  // namespace Tavrino
