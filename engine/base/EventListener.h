#pragma once

#include <functional>
#include <set>

#include "engine/base/Event.h"
#include "engine/base/KeyCode.h"
#include "engine/base/Touch.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

/// A listener bound to a node: it hears events only while its node is in the running scene,
/// visible all the way up and not paused; listeners of front-most nodes hear first.
class EventListener : public Ref {
public:
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getNode() const { return node_; }

private:
    friend class EventDispatcher;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool registered_ = false;
};

/// Touches one at a time: a listener claims a touch by answering true on began, and then
/// hears its moves and its end. A swallowing listener keeps claimed touches from the
/// listeners behind it.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

private:
    friend class EventDispatcher;
    bool swallowTouches_ = false;
    std::set<int> claimedTouches_;
};

/// The mouse buttons other than the left one, which makes touches.
enum class MouseButton { RIGHT, MIDDLE };

/// The mouse wheel: `amount` is in notches, x to the right and y away from the player (SDL's
/// sense), heard with the pointer's place in design units. The right and middle buttons going
/// down and up, and the pointer's moves while one of them is held, in design units too.
class EventListenerMouse : public EventListener {
public:
    static EventListenerMouse* create();

    std::function<void(Vec2 location, Vec2 amount, Event*)> onScroll;
    std::function<void(MouseButton button, bool pressed, Vec2 location, Event*)> onButton;
    std::function<void(Vec2 location, Event*)> onDrag;
};

/// Key presses and releases in our own key codes.
class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;
};

}  // namespace engine
