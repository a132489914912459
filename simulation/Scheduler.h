#pragma once

#include <functional>
#include <string>

namespace Tavrino {

/// Timers of a running game, kept by whoever hosts it; pending calls die with the host.
class Scheduler {
public:
    /// Receives the time elapsed since it was scheduled, in seconds.
    using Callback = std::function<void(float)>;

    virtual ~Scheduler() = default;
    /// Calls callback after interval seconds, then repeat more times (0: once) every interval,
    /// after a first delay. Scheduling under a key that is still pending replaces that call,
    /// so its time starts again.
    virtual void schedule(Callback callback, const std::string& key, float interval, unsigned repeat,
                          float delay) = 0;
};

}  // namespace Tavrino
