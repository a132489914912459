/*
 * Asks the inherited resize report for a shrink, naming BIG as the ball size it applies to.
 */
#include "simulation/Deflater.h"

#include "simulation/ObjectDrawings.h"
#include "simulation/StateReceiver.h"

namespace Tavrino {

Deflater::Deflater(engine::Vec2 position, BallHandler::Direction direction) { setup(position, direction); }

void Deflater::notify(BallHandler& ball) { reportResize(ball, BallHandler::BIG, StateReceiver::BALL_SHRINK); }

engine::Node* Deflater::toNode() { return ObjectDrawings<Deflater>::make(*this); }

// Built from position and direction alone, so no other state of this object goes along.
std::unique_ptr<BallListenerCastableToNode> Deflater::copy() const {
    return std::make_unique<Deflater>(position, direction);
}

}  // namespace Tavrino
