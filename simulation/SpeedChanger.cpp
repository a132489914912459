/*
 * Supplies what is particular to the speed block: enableEffect leaves the ball itself alone and
 * only reports SPEED, while copy builds a fresh block from the same position and direction.
 */
#include "simulation/SpeedChanger.h"

#include "simulation/ObjectDrawings.h"
#include "simulation/StateReceiver.h"

namespace Tavrino {

SpeedChanger::SpeedChanger(engine::Vec2 position, BallHandler::Direction direction) { setup(position, direction); }

void SpeedChanger::enableEffect(BallHandler&) { reportEffect(StateReceiver::SPEED); }

engine::Node* SpeedChanger::toNode() { return ObjectDrawings<SpeedChanger>::make(*this); }

std::unique_ptr<BallListenerCastableToNode> SpeedChanger::copy() const {
    return std::make_unique<SpeedChanger>(position, direction);
}

}  // namespace Tavrino
