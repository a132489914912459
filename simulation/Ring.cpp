/*
 * Places a ring's two solid posts in the physics world and decides when the ball has gone through.
 * `setup` fixes the two markers that `notify` tests against the ball's circle, so it must come
 * before `setPhysicsWrapper` and `notify`. The first pass tells the drawing and the listener;
 * later ones are ignored until `reset`.
 */
#include "simulation/Ring.h"

#include "simulation/BallHandler.h"
#include "simulation/ObjectDrawings.h"
#include "simulation/PhysicsWrapper.h"
#include "simulation/StateReceiver.h"

namespace Tavrino {

namespace {

/// Where the two posts sit along the ring and how big they are: the opening between them is
/// 1.1 for a small ring (narrower than the big ball) and 1.48 for a big one.
struct PostLayout {
    // Offsets of the posts from the ring's position along the opening, and the length of a post's
    // edge. The opening is far - near - side: 1.55 - 0.25 - 0.2 = 1.1.
    float near;
    float far;
    float side;
};

PostLayout postLayoutFor(Ring::Size size) {
    if (size == Ring::BIG) return {0.0f, 1.74f, 0.26f};
    return {0.25f, 1.55f, 0.2f};
}

bool isStanding(BallHandler::Direction direction) {
    return direction == BallHandler::TOP || direction == BallHandler::BOTTOM;
}

}  // namespace

Ring::Ring(engine::Vec2 position, BallHandler::Direction direction, Size size) { setup(position, direction, size); }

Ring::~Ring() = default;

void Ring::setup(engine::Vec2 cell, BallHandler::Direction facing) { setup(cell, facing, size); }

void Ring::setup(engine::Vec2 cell, BallHandler::Direction facing, Size ringSize) {
    position = cell;
    direction = facing;
    size = ringSize;
    // The markers lie 0.4 apart across the plane, level with the middle of the opening, which is 1
    // for both sizes. A standing ring at (3, 5) gets (3.3, 6) and (3.7, 6).
    if (isStanding(direction)) {
        firstMarker = {position.x + 0.3f, position.y + 1};
        secondMarker = {position.x + 0.7f, position.y + 1};
    } else {
        firstMarker = {position.x + 1, position.y + 0.3f};
        secondMarker = {position.x + 1, position.y + 0.7f};
    }
}

void Ring::setPhysicsWrapper(PhysicsWrapper* physics) {
    if (!physics) return;
    PostLayout posts = postLayoutFor(size);
    const float x = position.x;
    const float y = position.y;
    if (isStanding(direction)) {
        physics->addStaticRectangle({x + 0.4f, y + posts.near, posts.side, posts.side}, nullptr);
        physics->addStaticRectangle({x + 0.4f, y + posts.far, posts.side, posts.side}, nullptr);
    } else {
        physics->addStaticRectangle({x + posts.near, y + 0.4f, posts.side, posts.side}, nullptr);
        physics->addStaticRectangle({x + posts.far, y + 0.4f, posts.side, posts.side}, nullptr);
    }
}

void Ring::notify(BallHandler& ball) {
    if (ringPassed) return;
    Circle circle = ball.getBallCircle();
    if (!circle.contains(firstMarker) || !circle.contains(secondMarker)) return;
    ringPassed = true;
    // There is no drawing before the first `toNode`, or when no maker is registered; the pass
    // counts all the same.
    if (drawable) drawable->deactivate();
    if (listener) listener->stateChanged(StateReceiver::RING_PASSED, 0, 0, nullptr);
}

// The markers share one coordinate, so the rectangle is a flat line: 0.4 by 0 for a standing ring.
std::optional<engine::Rect> Ring::getReach() const {
    const float x = std::min(firstMarker.x, secondMarker.x);
    const float y = std::min(firstMarker.y, secondMarker.y);
    return engine::Rect{x, y, std::abs(firstMarker.x - secondMarker.x), std::abs(firstMarker.y - secondMarker.y)};
}

engine::Node* Ring::toNode() { return keptDrawingNode(*this, drawable); }

void Ring::reset() {
    drawable.reset();
    ringPassed = false;
}

// The copy starts not passed, without listener or drawing.
std::unique_ptr<BallListenerCastableToNode> Ring::copy() const {
    return std::make_unique<Ring>(position, direction, size);
}

}  // namespace Tavrino
