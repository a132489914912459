#pragma once

#include "presentation/OrdinaryListenerDrawableNode.h"

namespace Tavrino {

/// The picture of a deflater block.
class DeflaterDrawable : public OrdinaryListenerDrawableNode {
public:
    static DeflaterDrawable* create();

    void setup(const engine::Vec2& position, BallHandler::Direction direction) override;
};

}  // namespace Tavrino
