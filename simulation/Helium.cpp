/*
 * A level object that reports the HELIUM effect without touching the ball itself, and is copied by
 * building a new one from its position and direction.
 */
#include "simulation/Helium.h"

#include "simulation/ObjectDrawings.h"
#include "simulation/StateReceiver.h"

namespace Tavrino {

Helium::Helium(engine::Vec2 position, BallHandler::Direction direction) { setup(position, direction); }

void Helium::enableEffect(BallHandler&) { reportEffect(StateReceiver::HELIUM); }

engine::Node* Helium::toNode() { return ObjectDrawings<Helium>::make(*this); }

std::unique_ptr<BallListenerCastableToNode> Helium::copy() const {
    return std::make_unique<Helium>(position, direction);
}

}  // namespace Tavrino
