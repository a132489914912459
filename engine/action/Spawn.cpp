/*
 * Plays finite actions side by side by handing the elapsed seconds to each part as a fraction of
 * that part's own duration. Each part has a state that update moves from waiting through running
 * to finished, and finished parts are skipped until startWithTarget or stop sets them back to
 * waiting.
 */
#include "engine/action/Spawn.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    float longest = 0;
    for (const auto& part : parts) longest = std::max(longest, part->getDuration());
    return longest;
}

}  // namespace

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    for (FiniteTimeAction* action : actions) {
        assert(action && "null action in a spawn");
        if (action) parts.emplace_back(action);
    }
    return autoreleased(new Spawn(std::move(parts)));
}

// The base is initialised first, so the durations are read before the parts are moved. states_
// takes its size from parts_, which therefore has to stay declared before it.
Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> parts)
    : ActionInterval(longestDuration(parts)), parts_(std::move(parts)), states_(parts_.size(), State::WAITING) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(states_.begin(), states_.end(), State::WAITING);
}

void Spawn::stop() {
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (states_[i] == State::RUNNING) parts_[i]->stop();
        states_[i] = State::WAITING;
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    double now = static_cast<double>(t) * getDuration();
    double slack = getDuration() * TIME_TOLERANCE;
    std::uint32_t run = getRunId();
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        if (states_[i] == State::FINISHED) continue;
        FiniteTimeAction* part = parts_[i].get();
        if (states_[i] == State::WAITING) {
            states_[i] = State::RUNNING;
            part->startWithTarget(target_);
            if (getRunId() != run) return;
        }
        double duration = part->getDuration();
        // With parts of 1 s and 4 s, t 0.5 is 2 s: the first part finishes and the second gets 2 /
        // 4 = 0.5. A part of zero length goes straight to the finishing branch and is never
        // divided by.
        if (now + slack < duration) {
            part->update(static_cast<float>(now / duration));
        } else {
            part->update(1);
            if (getRunId() != run) return;
            // Marked before the call, so that a nested stop of the spawn does not stop this part
            // twice.
            states_[i] = State::FINISHED;
            part->stop();
        }
        if (getRunId() != run) return;
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& part : parts_) copies.push_back(part->clone());
    return withTagOf(create(copies));
}

}  // namespace engine
