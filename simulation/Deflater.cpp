/*
 * Implements the block that reports a shrink when a ball of size BIG is the one touching it; its
 * drawings and copies are built from the position and direction that setup stores, and nothing
 * else is carried over.
 */
#include "simulation/Deflater.h"

#include "presentation/DeflaterDrawable.h"
#include "simulation/ObjectDrawableNodes.h"
#include "simulation/StateReceiver.h"

namespace Tavrino {

Deflater::Deflater(engine::Vec2 position, BallHandler::Direction direction) { setup(position, direction); }

void Deflater::notify(BallHandler& ball) { reportResize(ball, BallHandler::BIG, StateReceiver::BALL_SHRINK); }

engine::Node* Deflater::toNode() { return freshDrawableNode<DeflaterDrawable>(position, direction); }

std::unique_ptr<BallListenerCastableToNode> Deflater::copy() const {
    return std::make_unique<Deflater>(position, direction);
}

}  // namespace Tavrino
