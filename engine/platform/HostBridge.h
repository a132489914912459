#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"

namespace engine {

/// The host application's side of the bridge: it receives the game's named messages.
class HostEndpoint {
public:
    virtual ~HostEndpoint() = default;
    /// Called on the main thread from `HostBridge::send`. The host answers, now or later and
    /// from any thread, through `HostBridge::deliverFromHost`.
    virtual void onMessage(const std::string& name, const Value& value) = 0;
};

/// Named messages with one value between the game and the host application (adverts,
/// rewarded videos, platform achievements, saved games).
///
/// Replies from the host may arrive on any thread; they wait in a queue until the frame's
/// `dispatchPending`, which runs their handlers on the main thread. So a handler never runs
/// inside the frame that caused its reply, and it may touch the scene. Everything but
/// `deliverFromHost` is main thread only.
class HostBridge {
public:
    using Handler = std::function<void(const Value&)>;

    static HostBridge& getInstance();

    /// A bridge of its own, without host or handlers (tests make these).
    HostBridge() = default;
    HostBridge(const HostBridge&) = delete;
    HostBridge& operator=(const HostBridge&) = delete;

    /// The host that receives `send`; not owned; null detaches it.
    void setHost(HostEndpoint* host) { host_ = host; }

    /// Fire and forget. Without a host the message is dropped (named under `--verbose`).
    void send(const std::string& name, const Value& value);

    /// Registers the handler of the host's reply `name` in `group`. A name has one handler:
    /// registering it again, in any group, replaces the earlier one.
    void addSelector(const std::string& group, const std::string& name, Handler handler);
    /// Unregisters every handler of the group; safe from inside a handler, its own included.
    void removeSelectorsInGroup(const std::string& group);
    bool hasSelector(const std::string& name) const { return selectors_.contains(name); }

    /// Queues a reply from the host. Any thread. A reply whose name has no handler when it
    /// is dispatched is dropped (named under `--verbose`).
    void deliverFromHost(std::string name, Value value);
    /// Runs the handlers of the replies queued before this call, in the order they came.
    /// Replies delivered meanwhile (by a handler, or by the host's thread) wait for the next
    /// call. The director calls it once a frame.
    void dispatchPending();

private:
    struct Selector {
        std::string group;
        Handler handler;
    };
    using Message = std::pair<std::string, Value>;

    HostEndpoint* host_ = nullptr;
    std::map<std::string, Selector> selectors_;
    std::mutex queueMutex_;
    std::vector<Message> queue_;
};

}  // namespace engine
