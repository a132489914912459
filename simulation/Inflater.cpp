/*
 * A level object that reports a grow event for a small ball and shapes its solid body from its
 * cell and direction. Copies are built anew from position and direction.
 */
#include "simulation/Inflater.h"

#include "simulation/ObjectDrawings.h"
#include "simulation/StateReceiver.h"

namespace Tavrino {

Inflater::Inflater(engine::Vec2 position, BallHandler::Direction direction) { setup(position, direction); }

// The strip is centred by a quarter-cell margin: cell (3, 2) facing LEFT gives {3, 2.25, 1, 0.5},
// and facing TOP {3.25, 2, 0.5, 1}.
engine::Rect Inflater::bodyRectFor(engine::Vec2 cell, BallHandler::Direction facing) const {
    switch (facing) {
        case BallHandler::LEFT:
        case BallHandler::RIGHT: return {cell.x, cell.y + 0.25f, 1, 0.5f};
        case BallHandler::TOP:
        case BallHandler::BOTTOM: return {cell.x + 0.25f, cell.y, 0.5f, 1};
        case BallHandler::NONE: break;
    }
    return {};
}

void Inflater::notify(BallHandler& ball) { reportResize(ball, BallHandler::SMALL, StateReceiver::BALL_GROW); }

engine::Node* Inflater::toNode() { return ObjectDrawings<Inflater>::make(*this); }

std::unique_ptr<BallListenerCastableToNode> Inflater::copy() const {
    return std::make_unique<Inflater>(position, direction);
}

}  // namespace Tavrino
