#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"
#include "engine/platform/HostBridge.h"

namespace Tavrino {

/// The host's side of a bridge that answers nothing and remembers every message it got. While
/// it exists it is the bridge's host.
class RecordingHost : public engine::HostEndpoint {
public:
    explicit RecordingHost(engine::HostBridge& bridge) : bridge_(bridge) { bridge_.setHost(this); }
    ~RecordingHost() override { bridge_.setHost(nullptr); }
    RecordingHost(const RecordingHost&) = delete;
    RecordingHost& operator=(const RecordingHost&) = delete;

    void onMessage(const std::string& name, const engine::Value& value) override {
        messages.emplace_back(name, value);
        if (reaction) reaction(name);
    }

    /// The names of the messages so far, in order.
    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& message : messages) result.push_back(message.first);
        return result;
    }

    std::vector<std::pair<std::string, engine::Value>> messages;
    /// Runs after each message is recorded.
    std::function<void(const std::string&)> reaction;

private:
    engine::HostBridge& bridge_;
};

}  // namespace Tavrino
