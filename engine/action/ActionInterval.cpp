/*
 * Turns frame times into progress from 0 to 1 and hands it to `update`. Starting again resets the
 * clock, so one action can run many times.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
}

void ActionInterval::step(float dt) {
    if (firstStep_) {
        firstStep_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    float duration = getDuration();
    // Asking `isDone` first also keeps a zero duration out of the division: 0 >= 0 holds, so t is
    // 1.
    float t = isDone() ? 1.0f : static_cast<float>(elapsed_ / duration);
    update(std::clamp(t, 0.0f, 1.0f));
}

bool ActionInterval::isDone() const {
    float duration = getDuration();
    return !firstStep_ && elapsed_ >= duration - duration * TIME_TOLERANCE;
}

DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

DelayTime* DelayTime::clone() const { return withTagOf(create(getDuration())); }

}  // namespace engine
