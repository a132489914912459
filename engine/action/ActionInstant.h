#pragma once

#include <functional>

#include "engine/action/Action.h"

namespace engine {

/// An action that happens all at once: it does its work in its one step and is then done.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;

protected:
    ActionInstant() = default;

private:
    bool done_ = false;
};

/// Calls a function: the way a sequence tells the game that a part of it is over.
class CallFunc final : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    /// Calls the function. It may stop this action, or the one that contains it, and even
    /// release the node; the action manager keeps both alive until the step is over.
    void update(float t) override;
    CallFunc* clone() const override;

private:
    explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}

    std::function<void()> function_;
};

}  // namespace engine
