#pragma once

#include "engine/action/Action.h"

namespace engine {

/// An action that takes a set time. The first step after a start counts as time 0, so an
/// action started during a frame begins where the node is instead of jumping ahead by that
/// frame's time; a zero duration completes on the first step.
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;

    /// Seconds since the first step.
    float getElapsed() const { return static_cast<float>(elapsed_); }

    /// Frame times are floats: sixty steps of 1/60 s may add up to a hair under a second, and
    /// that second must still end on the sixtieth step. Times this close to an end, relative
    /// to the whole duration, count as having reached it.
    static constexpr float TIME_TOLERANCE = 1e-6f;

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
    bool firstStep_ = true;
};

/// Does nothing for a while: the pause between the parts of a sequence.
class DelayTime final : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}
    DelayTime* clone() const override;

private:
    using ActionInterval::ActionInterval;
};

}  // namespace engine
