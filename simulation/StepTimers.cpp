#include "simulation/StepTimers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Tavrino {

void StepTimers::schedule(Callback callback, const std::string& key, float interval, unsigned repeat, float delay) {
    Timer timer;
    timer.callback = std::move(callback);
    timer.periodSteps = std::max<std::int64_t>(stepsFor(interval), 1);
    timer.dueStep = step + stepsFor(delay) + timer.periodSteps;
    timer.callsLeft = repeat + 1;
    timer.interval = interval;
    timer.order = timersMade++;
    // A key that is still pending is replaced, and its time starts again.
    timers[key] = std::move(timer);
}

void StepTimers::advance() {
    ++step;
    // Due timers run in the order they were made; a call may schedule or replace timers.
    std::vector<std::pair<std::uint64_t, std::string>> due;
    for (const auto& [key, timer] : timers) {
        if (timer.dueStep <= step) due.emplace_back(timer.order, key);
    }
    std::sort(due.begin(), due.end());
    for (const auto& [order, key] : due) {
        auto found = timers.find(key);
        if (found == timers.end() || found->second.order != order) continue;
        Timer& timer = found->second;
        Callback callback = timer.callback;
        float interval = timer.interval;
        if (--timer.callsLeft == 0) {
            timers.erase(found);
        } else {
            timer.dueStep += timer.periodSteps;
        }
        callback(interval);
    }
}

std::int64_t StepTimers::stepsFor(float seconds) const {
    return static_cast<std::int64_t>(std::llround(static_cast<double>(seconds) / static_cast<double>(stepTime)));
}

}  // namespace Tavrino
