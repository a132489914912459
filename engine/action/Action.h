#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Node;

/// Something that changes a node over time: moves, fades, waits, calls back. An action runs
/// on one node at a time; the action manager starts it, steps it every frame and stops it
/// once it is done or removed. Made with the static `create(...)` of each kind, autoreleased.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// Binds the action to `target` and takes the target's current state as the starting
    /// point. Overrides call the base first.
    virtual void startWithTarget(Node* target);
    /// Ends the run; the action may be started again afterwards. Called once when the action
    /// finishes or is removed, possibly from the target's destructor: an override must not
    /// touch the target. Overrides call the base last.
    virtual void stop();
    /// Advances the action by `dt` seconds of game time.
    virtual void step(float dt) = 0;
    /// Applies the progress `t`: 0 is the start, 1 the end. Eases may pass values a little
    /// outside [0, 1].
    virtual void update(float t) = 0;
    virtual bool isDone() const = 0;
    /// A fresh, unstarted copy with the same settings and tag, autoreleased.
    virtual Action* clone() const = 0;

    /// The node the action runs on, or null when it is not running.
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// In seconds: 0 for instant actions, infinity for actions that never end.
    float getDuration() const { return duration_; }

protected:
    Action() = default;
    explicit Action(float duration) : duration_(duration > 0 ? duration : 0) {}
    /// The copy's tag follows the original's; every `clone` passes its copy through this.
    template <typename T>
    T* withTagOf(T* copy) const {
        copy->setTag(tag_);
        return copy;
    }
    /// Changes whenever the action starts or stops. A callback run by a child may stop or
    /// restart the action that runs the child; composites compare this before and after
    /// each call into a child and return at once when it changed.
    std::uint32_t getRunId() const { return runId_; }

    Node* target_ = nullptr;

private:
    float duration_ = 0;
    int tag_ = INVALID_TAG;
    std::uint32_t runId_ = 0;
};

/// An action with an end: an instant or an interval. Only these go into sequences, spawns
/// and repeats.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;

protected:
    using Action::Action;
};

/// Hands the creator's reference of a new action to the autorelease pool: the last line of
/// every `create`.
template <typename T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

}  // namespace engine
