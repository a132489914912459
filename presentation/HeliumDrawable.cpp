/*
 * Passes the helium image and a size of 0.8 by 1 block to the shared setup, which does the drawing
 * work.
 */
#include "presentation/HeliumDrawable.h"

namespace Tavrino {

HeliumDrawable* HeliumDrawable::create() { return engine::createNode<HeliumDrawable>(); }

void HeliumDrawable::setup(const engine::Vec2& position, BallHandler::Direction direction) {
    OrdinaryListenerDrawableNode::setup(position, direction, engine::Size(0.8f, 1), "graphics/sand/helium.png");
}

}  // namespace Tavrino
