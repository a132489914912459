#include "simulation/Checkpoint.h"

#include "simulation/BallHandler.h"
#include "simulation/ObjectDrawings.h"
#include "simulation/StateReceiver.h"
#include "simulation/TTU.h"

namespace Tavrino {

Checkpoint::Checkpoint(engine::Vec2 position, BallHandler::Direction direction) { setup(position, direction); }

Checkpoint::~Checkpoint() = default;

void Checkpoint::setup(engine::Vec2 cell, BallHandler::Direction facing) {
    position = cell;
    direction = facing;
    area = {position, {1, 1}};
}

void Checkpoint::notify(BallHandler& ball) {
    if (reached || !TTU::rectCircleOverlap(area, ball.getBallCircle())) return;
    // The report comes before `reached` is set: the rules answer it by telling every
    // checkpoint that one was reached, and this one must not take that for itself.
    engine::Vec2 corner = area.origin;
    if (listener) listener->stateChanged(StateReceiver::CHECKPOINT_REACHED, 0, 1, &corner);
    if (drawable) drawable->activate();
    reached = true;
}

void Checkpoint::emitSignal(int value) {
    if (value == 1 && reached && drawable) drawable->deactivate();
}

engine::Node* Checkpoint::toNode() { return keptDrawingNode(*this, drawable); }

void Checkpoint::reset() {
    drawable.reset();
    reached = false;
}

std::unique_ptr<BallListenerCastableToNode> Checkpoint::copy() const {
    return std::make_unique<Checkpoint>(position, direction);
}

}  // namespace Tavrino
