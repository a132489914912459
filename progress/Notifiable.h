#pragma once

namespace Tavrino {

/// Anything that listens to a history event: the counters and the achievements.
class Notifiable {
public:
    virtual ~Notifiable() = default;

    /// Reacts to one event. The payload's type is fixed by the event (see `HistoryListener`) and
    /// may be null; it is only valid during the call.
    virtual void notify(void* payload) = 0;
};

}  // namespace Tavrino
