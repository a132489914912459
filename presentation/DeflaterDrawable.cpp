/*
 * Passes a full 1 × 1 block size and the deflater image to the shared setup, which does the
 * drawing work.
 */
#include "presentation/DeflaterDrawable.h"

namespace Tavrino {

DeflaterDrawable* DeflaterDrawable::create() { return engine::createNode<DeflaterDrawable>(); }

void DeflaterDrawable::setup(const engine::Vec2& position, BallHandler::Direction direction) {
    OrdinaryListenerDrawableNode::setup(position, direction, engine::Size(1, 1), "graphics/sand/deflater.png");
}

}  // namespace Tavrino
