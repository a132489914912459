/*
 * Runs per-frame updates and interval timers, with the updates first in each update call. Both
 * kinds are Entry objects that go through run, which skips removed and paused ones, lets advance
 * add the time and calls those that are due. While updating_ is set, removal only marks entries,
 * and update sweeps both lists at the end.
 */
#include "engine/base/Scheduler.h"

#include <algorithm>
#include <utility>

namespace engine {

void Scheduler::add(Entries& entries, std::unique_ptr<Entry> entry, bool paused) {
    // The pause flag belongs to the target, not the entry, so the newest scheduling sets it for
    // everything that target has scheduled.
    paused_[entry->target] = paused;
    entries.push_back(std::move(entry));
}

void Scheduler::scheduleUpdate(const void* target, Callback callback, bool paused) {
    unscheduleUpdate(target);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->callback = std::move(callback);
    entry->remainingRepeats = REPEAT_FOREVER;
    // Counts as started from the outset, so advance does not look for a delay.
    entry->started = true;
    add(updates_, std::move(entry), paused);
}

void Scheduler::unscheduleUpdate(const void* target) {
    removeWhere(updates_, [target](const Entry& e) { return e.target == target; });
}

void Scheduler::schedule(Callback callback, const void* target, float interval, unsigned repeat,
                         float delay, bool paused, const std::string& key) {
    unschedule(key, target);
    auto entry = std::make_unique<Entry>();
    entry->target = target;
    entry->key = key;
    entry->callback = std::move(callback);
    entry->interval = std::max(interval, 0.0f);
    entry->delay = std::max(delay, 0.0f);
    // Counts the calls after the first: a repeat of 2 gives three calls.
    entry->remainingRepeats = repeat;
    add(timers_, std::move(entry), paused);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    removeWhere(timers_, [&](const Entry& e) { return e.target == target && e.key == key; });
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const std::unique_ptr<Entry>& e) {
        return !e->removed && e->target == target && e->key == key;
    });
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto ofTarget = [target](const Entry& e) { return e.target == target; };
    removeWhere(updates_, ofTarget);
    removeWhere(timers_, ofTarget);
    paused_.erase(target);
}

void Scheduler::pauseTarget(const void* target) { paused_[target] = true; }

void Scheduler::resumeTarget(const void* target) {
    auto found = paused_.find(target);
    if (found != paused_.end()) found->second = false;
}

bool Scheduler::isTargetPaused(const void* target) const {
    auto found = paused_.find(target);
    return found != paused_.end() && found->second;
}

void Scheduler::removeWhere(Entries& entries, const std::function<bool(const Entry&)>& matches) {
    for (auto& entry : entries) {
        if (!entry->removed && matches(*entry)) {
            entry->removed = true;
            needsSweep_ = true;
        }
    }
    if (!updating_) sweep(entries);
}

void Scheduler::sweep(Entries& entries) {
    std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->removed; });
}

bool Scheduler::advance(Entry& entry, float dt) {
    entry.elapsed += dt;
    entry.sinceLastCall += dt;
    // A delay above zero replaces the interval before the first call; it is not added to it.
    float wait = entry.started ? entry.interval : (entry.delay > 0 ? entry.delay : entry.interval);
    return entry.elapsed >= wait;
}

void Scheduler::run(Entries& entries, float dt) {
    // The count is fixed up front, so entries that callbacks add to this list wait for the next
    // update. Holding entries by unique_ptr keeps the Entry pointer valid when the vector grows.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = entries[i].get();
        // The pause test precedes advance, so no time builds up while a target is paused.
        if (entry->removed || isTargetPaused(entry->target) || !advance(*entry, dt)) continue;

        // With an interval of 0.5 and 0.6 elapsed, the callback is told 0.6 and 0.1 carries over.
        // After a gap of 2 seconds the carry is capped at 0.5, so the timer fires now and again on
        // the next update, not four times.
        float sinceLastCall = std::exchange(entry->sinceLastCall, 0.0f);
        float wait = entry->started ? entry->interval : (entry->delay > 0 ? entry->delay : entry->interval);
        // Carry the overshoot into the next period so a repeating timer keeps its rhythm.
        entry->elapsed = wait > 0 ? std::min(entry->elapsed - wait, entry->interval) : 0;
        entry->started = true;
        if (entry->remainingRepeats == 0) {
            entry->removed = true;
            needsSweep_ = true;
        } else if (entry->remainingRepeats != REPEAT_FOREVER) {
            --entry->remainingRepeats;
        }
        // The entry stays in place until the sweep, so the callback may outlive its removal.
        entry->callback(sinceLastCall);
    }
}

void Scheduler::update(float dt) {
    updating_ = true;
    run(updates_, dt);
    run(timers_, dt);
    updating_ = false;
    if (needsSweep_) {
        needsSweep_ = false;
        sweep(updates_);
        sweep(timers_);
    }
}

}  // namespace engine
