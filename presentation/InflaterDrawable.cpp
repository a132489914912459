/*
 * Passes the inflater image and a size of 0.5 by 1 block to the shared setup, which does the
 * drawing work.
 */
#include "presentation/InflaterDrawable.h"

namespace Tavrino {

InflaterDrawable* InflaterDrawable::create() { return engine::createNode<InflaterDrawable>(); }

void InflaterDrawable::setup(const engine::Vec2& position, BallHandler::Direction direction) {
    OrdinaryListenerDrawableNode::setup(position, direction, engine::Size(0.5f, 1), "graphics/sand/inflater.png");
}

}  // namespace Tavrino
