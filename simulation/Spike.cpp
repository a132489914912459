/*
 * Works out a spike's strip once, in setup, and tests the ball against it on every notify. The
 * touching flag turns a lasting overlap into a single sound and a single hit, and it is armed
 * again once the ball leaves the strip or the spike is reset.
 */
#include "simulation/Spike.h"

#include "simulation/BallHandler.h"
#include "simulation/GameEvents.h"
#include "simulation/ObjectDrawings.h"
#include "simulation/StateReceiver.h"
#include "simulation/TTU.h"

namespace Tavrino {

namespace {

// A direction outside the four, or an unknown size, falls through to the empty rectangle, whose
// zero width notify takes as harmless.
engine::Rect hitRectFor(engine::Vec2 cell, BallHandler::Direction direction, Spike::Size size) {
    const float x = cell.x;
    const float y = cell.y;
    if (size == Spike::SMALL) {
        switch (direction) {
            case BallHandler::LEFT:
            case BallHandler::RIGHT: return {x, y + 0.25f, 1, 0.5f};
            case BallHandler::TOP:
            case BallHandler::BOTTOM: return {x + 0.25f, y, 0.5f, 1};
            case BallHandler::NONE: break;
        }
    } else if (size == Spike::BIG) {
        switch (direction) {
            // The origin is the top-left corner, so LEFT and TOP move it back one cell: a big
            // spike at (4, 3) facing LEFT covers x 3 to 5, and is drawn from (3, 3).
            case BallHandler::LEFT: return {x - 1, y, 2, 1};
            case BallHandler::RIGHT: return {x, y, 2, 1};
            case BallHandler::TOP: return {x, y - 1, 1, 2};
            case BallHandler::BOTTOM: return {x, y, 1, 2};
            case BallHandler::NONE: break;
        }
    }
    return {};
}

}  // namespace

Spike::Spike(engine::Vec2 position, BallHandler::Direction direction, Size size) { setup(position, direction, size); }

void Spike::setup(engine::Vec2 cell, BallHandler::Direction facing) { setup(cell, facing, SMALL); }

void Spike::setup(engine::Vec2 cell, BallHandler::Direction facing, Size spikeSize) {
    position = cell;
    direction = facing;
    size = spikeSize;
    hitRect = hitRectFor(position, direction, size);
    drawPosition = size == BIG ? hitRect.origin : position;
}

void Spike::notify(BallHandler& ball) {
    // A spike without a direction has no strip: it would otherwise hurt at the level's corner.
    bool overlaps = hitRect.size.width > 0 && TTU::rectCircleOverlap(hitRect, ball.getBallCircle());
    if (!overlaps) {
        touching = false;
        return;
    }
    if (touching) return;
    touching = true;
    GameEvents::sounds().playSound("audio/pop.mp3", 1);
    if (listener) listener->stateChanged(StateReceiver::BALL_HIT, 0, 1, &hitRect);
}

engine::Node* Spike::toNode() { return ObjectDrawings<Spike>::make(*this); }

std::unique_ptr<BallListenerCastableToNode> Spike::copy() const {
    return std::make_unique<Spike>(position, direction, size);
}

}  // namespace Tavrino
