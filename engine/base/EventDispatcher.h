#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/base/EventListener.h"
#include "engine/core/RefPtr.h"

namespace engine {

class Node;

enum class TouchPhase { BEGAN, MOVED, ENDED, CANCELLED };

/// What the player last used: a pointer (mouse or finger) or keys (a keyboard or a controller);
/// NONE before the first touch, wheel or key.
enum class InputDevice { NONE, POINTER, KEYS };

/// The family of a game controller, for naming its buttons as they are printed on it.
enum class PadFamily { GENERIC, XBOX, PLAYSTATION, NINTENDO };

/// Hands touches and keys to the listeners of the running scene, front-most node first
/// (the reverse of drawing order). Listeners may add or remove listeners and nodes while
/// they run; a removed listener hears nothing more, even within the same event.
class EventDispatcher {
public:
    /// Binds the listener to the node and retains it until it is removed or the node dies.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();
    std::size_t getListenerCount() const;

    /// One touch's phase at a location in design units. A touch id that began before is
    /// moved, ended or cancelled; a move or end of an unknown id is ignored.
    void dispatchTouch(TouchPhase phase, int touchId, Vec2 location);
    /// Cancels every touch in progress (the window lost focus, the scene changed).
    void cancelAllTouches();
    /// A key of the keyboard (or of an input script).
    void dispatchKey(KeyCode key, bool pressed);
    /// A key a game controller of `family` holds or lets go: heard as any other key.
    void dispatchPadKey(KeyCode key, bool pressed, PadFamily family);
    /// The mouse wheel turned by `amount` notches with the pointer at `location`.
    void dispatchScroll(Vec2 location, Vec2 amount);
    /// The right or middle mouse button went down or up with the pointer at `location`.
    void dispatchMouseButton(MouseButton button, bool pressed, Vec2 location);
    /// The pointer moved to `location` while the right or middle button is held.
    void dispatchMouseDrag(Vec2 location);

    /// Set before the listeners hear it: POINTER by a touch's begin or the wheel, KEYS by a
    /// key press. Screens show their keyboard focus only while it is KEYS.
    InputDevice getLastInputDevice() const { return lastInputDevice_; }
    /// The family of the controller that pressed the last key, or none when the keyboard did;
    /// set as the last input device is.
    std::optional<PadFamily> getLastKeysPad() const { return lastKeysPad_; }

private:
    /// The live listeners of the given kind, front-most first.
    template <typename ListenerType>
    std::vector<RefPtr<ListenerType>> listenersInPriorityOrder() const;
    void sweep();
    void deliverKey(KeyCode key, bool pressed);

    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, std::shared_ptr<Touch>> touches_;
    int dispatching_ = 0;
    InputDevice lastInputDevice_ = InputDevice::NONE;
    std::optional<PadFamily> lastKeysPad_;
};

}  // namespace engine
