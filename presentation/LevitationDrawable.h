#pragma once

#include "presentation/OrdinaryListenerDrawableNode.h"

namespace Tavrino {

/// The picture of a levitation block.
class LevitationDrawable : public OrdinaryListenerDrawableNode {
public:
    static LevitationDrawable* create();

    void setup(const engine::Vec2& position, BallHandler::Direction direction) override;
};

}  // namespace Tavrino
