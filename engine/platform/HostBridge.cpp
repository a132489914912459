/*
 * Passes the game's messages straight to the host, but holds the host's replies in a mutex-guarded
 * queue until the main thread takes them and finds their handlers by name.
 */
#include "engine/platform/HostBridge.h"

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr std::string_view AREA = "HOST";

}  // namespace

HostBridge& HostBridge::getInstance() {
    static HostBridge bridge;
    return bridge;
}

void HostBridge::send(const std::string& name, const Value& value) {
    if (!host_) {
        Log::diagnostic(AREA, "no host, message dropped: " + name);
        return;
    }
    // The queue's lock is not held here, so the host may answer from inside `onMessage`.
    host_->onMessage(name, value);
}

void HostBridge::addSelector(const std::string& group, const std::string& name, Handler handler) {
    selectors_.insert_or_assign(name, Selector{group, std::move(handler)});
}

void HostBridge::removeSelectorsInGroup(const std::string& group) {
    std::erase_if(selectors_, [&](const auto& entry) { return entry.second.group == group; });
}

void HostBridge::deliverFromHost(std::string name, Value value) {
    std::lock_guard lock(queueMutex_);
    queue_.emplace_back(std::move(name), std::move(value));
}

void HostBridge::dispatchPending() {
    std::vector<Message> batch;
    {
        std::lock_guard lock(queueMutex_);
        // Swapping keeps the lock short and frees it before handlers run, so a handler that queues
        // a reply does not deadlock.
        batch.swap(queue_);
    }
    for (const auto& [name, value] : batch) {
        // Looked up per message, so a handler removed earlier in the batch is not run.
        auto found = selectors_.find(name);
        if (found == selectors_.end()) {
            Log::diagnostic(AREA, "no handler, reply dropped: " + name);
            continue;
        }
        // A copy, because the handler may unregister (and so destroy) itself while it runs.
        Handler handler = found->second.handler;
        handler(value);
    }
}

}  // namespace engine
