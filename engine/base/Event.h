#pragma once

namespace engine {

/// An input event on its way through the listeners; a listener may stop it going further.
class Event {
public:
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    bool stopped_ = false;
};

}  // namespace engine
