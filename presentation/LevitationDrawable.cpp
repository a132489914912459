/*
 * Passes a picture one block wide and high to the base class, which places it and turns it.
 */
#include "presentation/LevitationDrawable.h"

namespace Tavrino {

LevitationDrawable* LevitationDrawable::create() { return engine::createNode<LevitationDrawable>(); }

void LevitationDrawable::setup(const engine::Vec2& position, BallHandler::Direction direction) {
    OrdinaryListenerDrawableNode::setup(position, direction, engine::Size(1, 1), "graphics/sand/levitation.png");
}

}  // namespace Tavrino
