/*
 * Plays finite actions back to back by turning the progress t into seconds and comparing these
 * with the stored end time of each part. startWithTarget rewinds to the first part; update then
 * starts, advances, finishes and stops parts in order until it meets one that is not yet due to
 * end.
 */
#include "engine/action/Sequence.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {

float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& parts) {
    double total = 0;
    for (const auto& part : parts) total += part->getDuration();
    return static_cast<float>(total);
}

}  // namespace

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<RefPtr<FiniteTimeAction>> parts;
    for (FiniteTimeAction* action : actions) {
        assert(action && "null action in a sequence");
        if (action) parts.emplace_back(action);
    }
    return autoreleased(new Sequence(std::move(parts)));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> parts)
    : ActionInterval(totalDuration(parts)), parts_(std::move(parts)) {
    double end = 0;
    for (const auto& part : parts_) {
        end += part->getDuration();
        ends_.push_back(end);
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_) {
        currentStarted_ = false;
        parts_[current_]->stop();
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    double now = static_cast<double>(t) * getDuration();
    double slack = getDuration() * TIME_TOLERANCE;
    // Code run by a part may stop or restart this sequence. Once the run id has changed, current_
    // and currentStarted_ no longer belong to this call.
    std::uint32_t run = getRunId();
    while (current_ < parts_.size()) {
        FiniteTimeAction* part = parts_[current_].get();
        if (!currentStarted_) {
            currentStarted_ = true;
            part->startWithTarget(target_);
            if (getRunId() != run) return;
        }
        // With parts of 1 s and 2 s, t 0.5 is 1.5 s: the first part finishes and the second gets
        // (1.5 - 1) / 2 = 0.25. At t 1 all remaining parts finish, whatever rounding did to the
        // end times.
        if (t < 1 && now + slack < ends_[current_]) {
            double begin = ends_[current_] - part->getDuration();
            part->update(std::clamp(static_cast<float>((now - begin) / part->getDuration()), 0.0f, 1.0f));
            return;
        }
        part->update(1);
        if (getRunId() != run) return;
        // Cleared before the call, so that a nested stop of the sequence does not stop this part
        // twice.
        currentStarted_ = false;
        part->stop();
        ++current_;
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& part : parts_) copies.push_back(part->clone());
    return withTagOf(create(copies));
}

}  // namespace engine
