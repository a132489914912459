/*
 * Gives the ball one extra life when its circle touches a disc one block wide in the middle of a
 * cell. The catch goes to the receiver as a state change, to the history as an event and to the
 * drawing if there is one.
 */
#include "simulation/Bubble.h"

#include "simulation/BallHandler.h"
#include "simulation/BuiltInIds.h"
#include "simulation/GameEvents.h"
#include "simulation/ObjectDrawings.h"
#include "simulation/StateReceiver.h"

namespace Tavrino {

Bubble::Bubble(engine::Vec2 position, BallHandler::Direction direction) { setup(position, direction); }

Bubble::~Bubble() = default;

void Bubble::setup(engine::Vec2 cell, BallHandler::Direction facing) {
    position = cell;
    direction = facing;
    circle = {position.x + BuiltInIds::BLOCK_HALF_SIZE, position.y + BuiltInIds::BLOCK_HALF_SIZE, 0.5f};
}

void Bubble::notify(BallHandler& ball) {
    if (caught || !circle.overlaps(ball.getBallCircle())) return;
    // Set before the report, so later steps with the ball still inside give no second life.
    caught = true;
    engine::Vec2 centre(circle.x, circle.y);
    if (listener) listener->stateChanged(StateReceiver::EXTRA_LIFE, 0, 1, &centre);
    GameEvents::history().notify("bubble");
    if (drawable) drawable->activate();
}

engine::Node* Bubble::toNode() { return keptDrawingNode(*this, drawable); }

void Bubble::reset() {
    drawable.reset();
    caught = false;
}

std::unique_ptr<BallListenerCastableToNode> Bubble::copy() const {
    return std::make_unique<Bubble>(position, direction);
}

}  // namespace Tavrino
