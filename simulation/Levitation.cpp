/*
 * Reports the levitation effect without touching the ball it is handed, and leaves its drawing to
 * ObjectDrawings.
 */
#include "simulation/Levitation.h"

#include "simulation/ObjectDrawings.h"
#include "simulation/StateReceiver.h"

namespace Tavrino {

Levitation::Levitation(engine::Vec2 position, BallHandler::Direction direction) { setup(position, direction); }

void Levitation::enableEffect(BallHandler&) { reportEffect(StateReceiver::LEVITATION); }

engine::Node* Levitation::toNode() { return ObjectDrawings<Levitation>::make(*this); }

// Built from position and direction alone, so the copy starts afresh.
std::unique_ptr<BallListenerCastableToNode> Levitation::copy() const {
    return std::make_unique<Levitation>(position, direction);
}

}  // namespace Tavrino
