/*
 * Sets the node's position by blending between two points, the first read when the move starts.
 * The relative move shifts both points along with outside changes, while the absolute one keeps
 * them fixed.
 */
#include "engine/action/MoveActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

namespace {

/// Exact at both ends, unlike a + (b - a) * t.
Vec2 lerp(const Vec2& a, const Vec2& b, float t) { return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)}; }

}  // namespace

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
    end_ = start_ + delta_;
    previous_ = start_;
}

void MoveBy::update(float t) {
    // Whatever moved the node since the last update shifts the whole path. With a path from 0 to
    // 10 and the node left at 5, finding it at 8 makes the path 3 to 13.
    Vec2 byOthers = target_->getPosition() - previous_;
    start_ += byOthers;
    end_ += byOthers;
    previous_ = lerp(start_, end_, t);
    target_->setPosition(previous_);
}

MoveBy* MoveBy::clone() const { return withTagOf(create(getDuration(), delta_)); }

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return autoreleased(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) { target_->setPosition(lerp(start_, end_, t)); }

MoveTo* MoveTo::clone() const { return withTagOf(create(getDuration(), end_)); }

}  // namespace engine
