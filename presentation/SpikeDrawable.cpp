#include "presentation/SpikeDrawable.h"

namespace Tavrino {

SpikeDrawable* SpikeDrawable::create() { return engine::createNode<SpikeDrawable>(); }

SpikeDrawable::~SpikeDrawable() = default;

void SpikeDrawable::setup(const engine::Vec2& position, BallHandler::Direction direction) {
    setup(position, direction, Spike::SMALL);
}

void SpikeDrawable::setup(const engine::Vec2& position, BallHandler::Direction direction, Spike::Size size) {
    switch (size) {
        case Spike::SMALL:
            OrdinaryListenerDrawableNode::setup(position, direction, engine::Size(0.5f, 1), "graphics/sand/spike.png");
            return;
        case Spike::BIG: {
            // The cactus is drawn upright over 1 × 2 and turned; its centre must be the
            // centre of the two cells it hurts in, which lie down from the position for an
            // upright cactus and to the right of it for one lying on its side.
            engine::Vec2 corner = position;
            if (direction == BallHandler::LEFT || direction == BallHandler::RIGHT) {
                corner.x += BuiltInIds::BLOCK_HALF_SIZE;
            } else if (direction != BallHandler::NONE) {
                corner.y += BuiltInIds::BLOCK_HALF_SIZE;
            }
            OrdinaryListenerDrawableNode::setup(corner, direction, engine::Size(1, 2), "graphics/sand/cactus.png");
            return;
        }
    }
}

}  // namespace Tavrino
