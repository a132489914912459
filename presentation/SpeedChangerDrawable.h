#pragma once

#include "presentation/OrdinaryListenerDrawableNode.h"

namespace Tavrino {

/// The picture of a speed block.
class SpeedChangerDrawable : public OrdinaryListenerDrawableNode {
public:
    static SpeedChangerDrawable* create();

    void setup(const engine::Vec2& position, BallHandler::Direction direction) override;
};

}  // namespace Tavrino
