#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "simulation/Scheduler.h"

namespace Tavrino {

/// The rules' timers, counted in the game's fixed steps rather than in frames or on the
/// clock, so that a game played at any frame rate, and its replay, end their effects at the
/// same step. Seconds become steps of the given length.
class StepTimers : public Scheduler {
public:
    explicit StepTimers(float stepSeconds) : stepTime(stepSeconds) {}

    void schedule(Callback callback, const std::string& key, float interval, unsigned repeat, float delay) override;

    /// One step is over: the timers due run, in the order they were made.
    void advance();
    /// Forgets every pending timer.
    void clear() { timers.clear(); }

private:
    struct Timer {
        Callback callback;
        std::int64_t dueStep = 0;
        std::int64_t periodSteps = 0;
        unsigned callsLeft = 0;
        float interval = 0;
        std::uint64_t order = 0;
    };

    std::int64_t stepsFor(float seconds) const;

    float stepTime;
    std::int64_t step = 0;
    std::uint64_t timersMade = 0;
    std::map<std::string, Timer> timers;
};

}  // namespace Tavrino
