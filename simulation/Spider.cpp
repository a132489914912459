/*
 * Moves the spider one step per notify, turns it at its bounds, passes the new corner to the
 * drawing if there is one, and then tests for a bite at the moved position. No touch is
 * remembered, so a hit is reported on each step that the overlap lasts.
 */
#include "simulation/Spider.h"

#include <algorithm>
#include <cmath>

#include "simulation/BallHandler.h"
#include "simulation/GameEvents.h"
#include "simulation/ObjectDrawings.h"
#include "simulation/StateReceiver.h"
#include "simulation/TTU.h"

namespace Tavrino {

Spider::Spider() = default;

Spider::~Spider() = default;

void Spider::setup(engine::Vec2 position, engine::Vec2 first, engine::Vec2 second, Direction heading, float speed) {
    body.origin = position;
    // The corners may come in any order: (5, 2) and (1, 4) give origin (1, 2) and size 4 × 2.
    bounds = {std::min(first.x, second.x), std::min(first.y, second.y), std::abs(second.x - first.x),
              std::abs(second.y - first.y)};
    direction = heading;
    step = speed * STEP_PER_SPEED;
    startPosition = position;
    startDirection = heading;
}

void Spider::notify(BallHandler& ball) {
    body.origin += unitVector(direction) * step;
    // The spider has stepped out by at most one step; it walks back from there.
    if (!bounds.containsPoint(body.origin)) direction = opposite(direction);
    if (drawable) drawable->notify(body.origin);

    Circle bite = ball.getBallCircle();
    // Shrinks a local copy; the ball keeps its radius.
    bite.r -= RADIUS_TOLERANCE;
    if (TTU::rectCircleOverlap(body, bite)) {
        GameEvents::sounds().playSound("audio/pop.mp3", 1);
        if (listener) listener->stateChanged(StateReceiver::BALL_HIT, 0, 1, nullptr);
    }
}

engine::Node* Spider::toNode() { return keptDrawingNode(*this, drawable); }

void Spider::reset() {
    drawable.reset();
    body.origin = startPosition;
    direction = startDirection;
}

std::unique_ptr<BallListenerCastableToNode> Spider::copy() const { return std::make_unique<Spider>(); }

}  // namespace Tavrino
