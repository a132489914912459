#pragma once

#include "engine/action/ActionInterval.h"
#include "engine/core/RefPtr.h"

namespace engine {

/// Runs an action a number of times, one run after the other, each from the node's state at
/// the end of the previous run.
class Repeat final : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Repeat* clone() const override;

    FiniteTimeAction* getInnerAction() const { return inner_.get(); }

private:
    Repeat(FiniteTimeAction* action, unsigned times);

    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

/// Runs an action over and over until it is removed; never done. The time a step runs past
/// the end of one round goes into the next, so a repeated one-second move stays in step with
/// the clock whatever the frame times. An inner action of zero length runs once a frame.
class RepeatForever final : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    /// Progress means nothing without an end; `step` drives the inner action.
    void update(float) override {}
    bool isDone() const override { return false; }
    RepeatForever* clone() const override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

private:
    explicit RepeatForever(ActionInterval* action);

    RefPtr<ActionInterval> inner_;
};

}  // namespace engine
