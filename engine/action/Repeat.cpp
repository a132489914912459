/*
 * Drives an inner action through run after run. The counted repeat maps its own progress onto
 * runs, while the endless one passes on frame time and restarts the inner action when it is done.
 * Inner work may stop or restart the repeat itself, so both compare the run id afterwards and
 * leave if it changed.
 */
#include "engine/action/Repeat.h"

#include <algorithm>
#include <cassert>
#include <limits>

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    assert(action && "repeating a null action");
    return action ? autoreleased(new Repeat(action, times)) : nullptr;
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(static_cast<float>(static_cast<double>(action->getDuration()) * times)),
      inner_(action),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) {
        innerStarted_ = false;
        inner_->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // An ease around this action may pass progress outside 0 to 1.
    t = std::clamp(t, 0.0f, 1.0f);
    // Progress counted in runs: 2.25 is a quarter into the third run.
    double runs = t >= 1 ? times_ : static_cast<double>(t) * times_;
    // The interval's tolerance, converted from a share of the whole duration to runs.
    double slack = times_ * TIME_TOLERANCE;
    std::uint32_t run = getRunId();
    // One update may finish several runs: with 3 times, a jump from 0 to t = 0.75 gives 2.25 runs,
    // so two are completed and the third is started and set to 0.25. With 0 times the inner action
    // never starts.
    while (completed_ < times_) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
            if (getRunId() != run) return;
        }
        if (runs + slack < completed_ + 1.0) {
            inner_->update(std::clamp(static_cast<float>(runs - completed_), 0.0f, 1.0f));
            return;
        }
        inner_->update(1);
        if (getRunId() != run) return;
        // Cleared first, so a `stop` of the repeat from inside the inner `stop` does not stop the
        // inner action twice.
        innerStarted_ = false;
        inner_->stop();
        ++completed_;
    }
}

Repeat* Repeat::clone() const { return withTagOf(create(inner_->clone(), times_)); }

RepeatForever* RepeatForever::create(ActionInterval* action) {
    assert(action && "repeating a null action");
    return action ? autoreleased(new RepeatForever(action)) : nullptr;
}

RepeatForever::RepeatForever(ActionInterval* action)
    : Action(std::numeric_limits<float>::infinity()), inner_(action) {}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    std::uint32_t run = getRunId();
    inner_->step(dt);
    if (getRunId() != run) return;
    float duration = inner_->getDuration();
    while (inner_->isDone()) {
        // The tolerance can end a round slightly early, which would make this negative.
        float overshoot = std::max(inner_->getElapsed() - duration, 0.0f);
        inner_->stop();
        inner_->startWithTarget(target_);
        // A zero-length action is done after each first step, so looping on would never end.
        if (duration <= 0) return;
        // The first step of a round counts as time 0, so the overshoot goes in a second one.
        inner_->step(0);
        if (getRunId() != run) return;
        // A long frame may cover several rounds: 2.5 s into a one-second action leaves 1.5 s here,
        // then 0.5 s on the next pass.
        if (overshoot > 0) inner_->step(overshoot);
        if (getRunId() != run) return;
    }
}

RepeatForever* RepeatForever::clone() const { return withTagOf(create(inner_->clone())); }

}  // namespace engine
