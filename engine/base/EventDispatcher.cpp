/*
 * Routes input to listeners attached to scene nodes. Each dispatch raises a nesting counter, takes
 * a snapshot of the eligible listeners sorted front to back, calls them until one stops the event,
 * then lowers the counter and sweeps out those removed meanwhile. Touches carry state between
 * calls, since a listener must claim a touch at its beginning to hear the rest, while keys, wheel
 * and mouse buttons are offered afresh each time. The record of the last device used is updated
 * before the handlers run, so they can read it.
 */
#include "engine/base/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A listener sits on one node at a time; adding it again while it is registered does nothing.
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->registered_ = true;
    listeners_.emplace_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->registered_) return;
    // Marked before the sweep, which may drop the last reference to the listener.
    listener->registered_ = false;
    listener->node_ = nullptr;
    sweep();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    for (auto& listener : listeners_) {
        if (listener->registered_ && listener->node_ == node) {
            listener->registered_ = false;
            listener->node_ = nullptr;
        }
    }
    sweep();
}

void EventDispatcher::removeAllEventListeners() {
    for (auto& listener : listeners_) {
        listener->registered_ = false;
        listener->node_ = nullptr;
    }
    sweep();
}

std::size_t EventDispatcher::getListenerCount() const {
    // Removed listeners can linger in the list until the outermost dispatch ends, so the list's
    // size could count too many.
    return std::count_if(listeners_.begin(), listeners_.end(),
                         [](const RefPtr<EventListener>& l) { return l->registered_; });
}

void EventDispatcher::sweep() {
    // While an event is on its way the list is being walked through a snapshot; removal then
    // only marks the listener, and the list is tidied when the outermost dispatch ends.
    if (dispatching_ > 0) return;
    std::erase_if(listeners_, [](const RefPtr<EventListener>& l) { return !l->registered_; });
}

// Ranks nodes by their place in the drawing order, then sorts the matching listeners by descending
// rank. With A drawn at 0 and C at 2, listeners added as C1, A1, C2 come out as C1, C2, A1. The
// result holds references, so a listener removed by an earlier one stays in memory until the walk
// is over.
template <typename ListenerType>
std::vector<RefPtr<ListenerType>> EventDispatcher::listenersInPriorityOrder() const {
    std::vector<RefPtr<ListenerType>> result;
    Scene* scene = Director::getInstance().getRunningScene();
    if (!scene) return result;

    std::vector<const Node*> drawingOrder;
    scene->collectInDrawingOrder(drawingOrder);
    std::unordered_map<const Node*, std::size_t> rank;
    for (std::size_t i = 0; i < drawingOrder.size(); ++i) rank[drawingOrder[i]] = i;

    std::vector<std::pair<std::size_t, ListenerType*>> ranked;
    for (const auto& listener : listeners_) {
        auto* typed = dynamic_cast<ListenerType*>(listener.get());
        if (!typed || !typed->registered_ || !typed->isEnabled()) continue;
        const Node* node = typed->getNode();
        auto found = rank.find(node);
        // The rank lookup comes first: it shows that the node is in the running scene before the
        // node is dereferenced.
        if (found == rank.end() || !node->isRunning() || node->isPaused()) continue;
        ranked.emplace_back(found->second, typed);
    }
    // Front-most first; several listeners on one node keep the order they were added in.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (auto& [unused, listener] : ranked) result.emplace_back(listener);
    return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int touchId, Vec2 location) {
    auto found = touches_.find(touchId);
    if (phase == TouchPhase::BEGAN) {
        lastInputDevice_ = InputDevice::POINTER;
        // A began for a touch still in progress means its end was lost: start it anew.
        if (found != touches_.end()) dispatchTouch(TouchPhase::CANCELLED, touchId, location);
        // After a recursive cancel the old entry is gone, so the id is free for a fresh Touch.
        found = touches_.emplace(touchId, std::make_shared<Touch>(touchId, location)).first;
    } else if (found == touches_.end()) {
        return;
    } else {
        found->second->moveTo(location);
    }
    // Held here, the touch outlives the dispatch even if a listener cancels every touch.
    std::shared_ptr<Touch> held = found->second;
    Touch* touch = held.get();
    const bool ended = phase == TouchPhase::ENDED || phase == TouchPhase::CANCELLED;
    // Erased before the handlers run, so a handler that cancels every touch does not end this one
    // a second time.
    if (ended) touches_.erase(found);

    ++dispatching_;
    auto listeners = listenersInPriorityOrder<EventListenerTouchOneByOne>();
    Event event;
    for (auto& listener : listeners) {
        // An earlier handler of this same event may have removed the listener.
        if (!listener->registered_) continue;
        bool claimed = false;
        if (phase == TouchPhase::BEGAN) {
            // An empty callback claims nothing, and without a claim the listener hears neither
            // moves nor the end.
            claimed = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
            if (claimed) listener->claimedTouches_.insert(touchId);
        } else if (listener->claimedTouches_.count(touchId)) {
            claimed = true;
            const auto& handler = phase == TouchPhase::MOVED   ? listener->onTouchMoved
                                  : phase == TouchPhase::ENDED ? listener->onTouchEnded
                                                               : listener->onTouchCancelled;
            if (phase != TouchPhase::MOVED) listener->claimedTouches_.erase(touchId);
            if (handler) handler(touch, &event);
        }
        // If a swallowing listener in front claims touch 3, those behind do not hear it begin, so
        // they hold no claim on its later phases either. Declining the touch lets it travel on.
        if ((claimed && listener->isSwallowTouches()) || event.isStopped()) break;
    }
    // Listeners that could not hear the end (their node left or was paused) forget the touch.
    if (ended) {
        // A claim left behind would pass this listener the moves of a later touch that reuses the
        // id.
        for (auto& listener : listeners_) {
            if (auto* touchListener = dynamic_cast<EventListenerTouchOneByOne*>(listener.get())) {
                touchListener->claimedTouches_.erase(touchId);
            }
        }
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::cancelAllTouches() {
    // Copied first because each cancel erases from touches_. An id that a handler has already
    // cancelled is unknown by its turn and is ignored.
    std::vector<std::pair<int, Vec2>> active;
    for (const auto& [id, touch] : touches_) active.emplace_back(id, touch->getLocation());
    for (const auto& [id, location] : active) dispatchTouch(TouchPhase::CANCELLED, id, location);
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    // Only a press changes the record; letting go of a keyboard key leaves the controller family
    // as it was.
    if (pressed) lastKeysPad_.reset();
    deliverKey(key, pressed);
}

void EventDispatcher::dispatchPadKey(KeyCode key, bool pressed, PadFamily family) {
    if (pressed) lastKeysPad_ = family;
    deliverKey(key, pressed);
}

// A release goes to whichever listeners are eligible now, so one of them may hear it without
// having heard the press.
void EventDispatcher::deliverKey(KeyCode key, bool pressed) {
    if (pressed) lastInputDevice_ = InputDevice::KEYS;
    ++dispatching_;
    Event event;
    for (auto& listener : listenersInPriorityOrder<EventListenerKeyboard>()) {
        if (!listener->registered_) continue;
        const auto& handler = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (handler) handler(key, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::dispatchScroll(Vec2 location, Vec2 amount) {
    lastInputDevice_ = InputDevice::POINTER;
    ++dispatching_;
    Event event;
    for (auto& listener : listenersInPriorityOrder<EventListenerMouse>()) {
        if (!listener->registered_) continue;
        if (listener->onScroll) listener->onScroll(location, amount, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::dispatchMouseButton(MouseButton button, bool pressed, Vec2 location) {
    // Going down and coming up both count as pointer use, unlike a key, where only the press
    // counts.
    lastInputDevice_ = InputDevice::POINTER;
    ++dispatching_;
    Event event;
    for (auto& listener : listenersInPriorityOrder<EventListenerMouse>()) {
        if (!listener->registered_) continue;
        if (listener->onButton) listener->onButton(button, pressed, location, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

// Leaves the last input device alone, so a key pressed in mid-drag keeps KEYS in force while the
// pointer moves on.
void EventDispatcher::dispatchMouseDrag(Vec2 location) {
    ++dispatching_;
    Event event;
    for (auto& listener : listenersInPriorityOrder<EventListenerMouse>()) {
        if (!listener->registered_) continue;
        if (listener->onDrag) listener->onDrag(location, &event);
        if (event.isStopped()) break;
    }
    --dispatching_;
    sweep();
}

}  // namespace engine
