#pragma once

#include <string>

namespace Tavrino {

/// Where a running game's named history events go ("bubble", "distance", ...; the history hub
/// lists them with their payloads). The payload is only valid during the call.
class HistorySink {
public:
    virtual void notify(const std::string& event, void* payload = nullptr) = 0;

protected:
    ~HistorySink() = default;
};

}  // namespace Tavrino
