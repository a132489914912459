#pragma once

#include "presentation/OrdinaryListenerDrawableNode.h"

namespace Tavrino {

/// The picture of an inflater: a half-block strip across its cell.
class InflaterDrawable : public OrdinaryListenerDrawableNode {
public:
    static InflaterDrawable* create();

    void setup(const engine::Vec2& position, BallHandler::Direction direction) override;
};

}  // namespace Tavrino
