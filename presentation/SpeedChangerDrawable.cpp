/*
 * Fixes the size at one block square and the picture, then hands position and direction unchanged
 * to the base setup.
 */
#include "presentation/SpeedChangerDrawable.h"

namespace Tavrino {

SpeedChangerDrawable* SpeedChangerDrawable::create() { return engine::createNode<SpeedChangerDrawable>(); }

void SpeedChangerDrawable::setup(const engine::Vec2& position, BallHandler::Direction direction) {
    OrdinaryListenerDrawableNode::setup(position, direction, engine::Size(1, 1), "graphics/sand/speed.png");
}

}  // namespace Tavrino
