/*
 * Turns the node either to an angle by the shorter way or by a given amount, both from the
 * rotation read at the start.
 */
#include "engine/action/RotateActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Brings the difference into -180 to 180: from 350 to 10 it is -340, which becomes a turn of
    // 20.
    turn_ = std::remainder(end_ - start_, 360.0f);
}

// The last step sets the requested angle itself, 10 in that case and not 370.
void RotateTo::update(float t) { target_->setRotation(t == 1 ? end_ : start_ + turn_ * t); }

RotateTo* RotateTo::clone() const { return withTagOf(create(getDuration(), end_)); }

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getRotation();
    end_ = start_ + turn_;
}

void RotateBy::update(float t) {
    // Turns made by others since the last update shift both ends, so simultaneous turns add up.
    float byOthers = target_->getRotation() - previous_;
    start_ += byOthers;
    end_ += byOthers;
    previous_ = std::lerp(start_, end_, t);
    target_->setRotation(previous_);
}

RotateBy* RotateBy::clone() const { return withTagOf(create(getDuration(), turn_)); }

}  // namespace engine
