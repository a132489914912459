#pragma once

#include "presentation/OrdinaryListenerDrawableNode.h"

namespace Tavrino {

/// The picture of a helium block.
class HeliumDrawable : public OrdinaryListenerDrawableNode {
public:
    static HeliumDrawable* create();

    void setup(const engine::Vec2& position, BallHandler::Direction direction) override;
};

}  // namespace Tavrino
