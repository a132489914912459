#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

/// Per-frame updates and keyed timers, grouped by target (the node that owns them) so that a
/// node can pause, resume or drop all of its own at once. Safe against changes made by the
/// callbacks themselves: a callback may unschedule itself or others, schedule new ones or
/// destroy its node; a new entry first runs on the next frame.
class Scheduler {
public:
    using Callback = std::function<void(float)>;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    /// Calls `callback(dt)` every frame before the timers. One per target; scheduling again
    /// replaces it.
    void scheduleUpdate(const void* target, Callback callback, bool paused);
    void unscheduleUpdate(const void* target);
    /// A keyed timer: first call after `delay`, or after `interval` when there is no delay;
    /// then every `interval` seconds (each frame at 0), `repeat` further times or for ever.
    /// The argument is the time since the previous call. The same key on the same target
    /// replaces the pending timer, so its time starts again.
    void schedule(Callback callback, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    bool isScheduled(const std::string& key, const void* target) const;
    /// Drops every update and timer of the target.
    void unscheduleAllForTarget(const void* target);

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    /// Advances everything by `dt` seconds: the updates, then the timers, each in the order
    /// they were scheduled.
    void update(float dt);

private:
    struct Entry {
        const void* target;
        std::string key;  ///< empty for a per-frame update
        Callback callback;
        float interval = 0;
        float delay = 0;
        unsigned remainingRepeats = 0;
        float elapsed = 0;       ///< towards the next call, carrying overshoot
        float sinceLastCall = 0; ///< what the callback is told
        bool started = false;  ///< the delay (or first interval) is behind it
        bool removed = false;
    };

    using Entries = std::vector<std::unique_ptr<Entry>>;

    void add(Entries& entries, std::unique_ptr<Entry> entry, bool paused);
    void removeWhere(Entries& entries, const std::function<bool(const Entry&)>& matches);
    /// Runs the entries that existed when the frame began; entries stay where they are while
    /// callbacks run (removal only marks them), so a running callback is never destroyed.
    void run(Entries& entries, float dt);
    bool advance(Entry& entry, float dt);
    void sweep(Entries& entries);

    Entries updates_;
    Entries timers_;
    std::unordered_map<const void*, bool> paused_;
    bool updating_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
