/*
 * Moves a keyboard focus among registered widgets and activates the focused one. Key presses show
 * the focus or step it, by geometry for arrows and by registration order for the next key, while
 * pressing and going back happen on key release. Each step ends in refreshHighlight(), which
 * settles which widget holds the focus and hangs the highlight on it. update() catches what no key
 * reports: a switch to another input device, a dialog opening or closing above, a focused widget
 * that became unusable. Navigators on screen share one list in order of entry, from which each
 * tells whether a later modal one covers it.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/ui/MenuKeys.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

using Meaning = MenuKeys::Meaning;

// NEXT counts as a direction although it has no vector: onKeyPressed() sends it to nextInOrder()
// before directionOf() is asked.
bool isDirectionKey(KeyCode key) {
    const Meaning meaning = MenuKeys::meaningOf(key);
    return meaning == Meaning::LEFT || meaning == Meaning::RIGHT || meaning == Meaning::UP ||
           meaning == Meaning::DOWN || meaning == Meaning::NEXT;
}

bool isPressKey(KeyCode key) { return MenuKeys::meaningOf(key) == Meaning::PRESS; }

bool isBackKey(KeyCode key) { return MenuKeys::meaningOf(key) == Meaning::BACK; }

// World y grows upwards, so UP is positive. A key without a direction gives the zero vector.
Vec2 directionOf(KeyCode key) {
    switch (MenuKeys::meaningOf(key)) {
        case Meaning::LEFT: return Vec2(-1, 0);
        case Meaning::RIGHT: return Vec2(1, 0);
        case Meaning::UP: return Vec2(0, 1);
        case Meaning::DOWN: return Vec2(0, -1);
        default: return Vec2();
    }
}

// Starts with the node itself, since a visible widget inside a hidden parent is not on screen.
// Null counts as shown, so callers check for it first.
bool isShownAllTheWayUp(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

/// The widget's content rectangle in world units.
Rect worldBoxOf(const Node* node) {
    const Size& size = node->getContentSize();
    // Two opposite corners are converted and then sorted, because a mirrored node swaps them: the
    // rectangle's size stays non-negative, as the overlap tests in bearingOf() need.
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = node->convertToWorldSpace(Vec2(size.width, size.height));
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

/// How the candidate lies from the focused widget, seen along an arrow's direction.
struct Bearing {
    float along = 0;   ///< centre to centre, in the direction
    float across = 0;  ///< centre to centre, sideways, unsigned
    float gap = 0;     ///< edge to edge in the direction, never below 0
    bool inLine = false;  ///< the two overlap sideways: the candidate is straight ahead
};

// The direction must be a unit vector along one axis. For example, going right from a box spanning
// x 0 to 100, y 0 to 40 to one spanning x 150 to 250, y 10 to 50: the centres are (150, 10) apart,
// so along is 150 and across 10; half the widths add up to 100, leaving a gap of 50; the boxes
// share y 10 to 40, so the second is in line.
Bearing bearingOf(const Rect& from, const Rect& to, Vec2 direction) {
    const bool horizontal = direction.x != 0;
    const Vec2 offset = Vec2(to.getMidX() - from.getMidX(), to.getMidY() - from.getMidY());
    Bearing bearing;
    bearing.along = offset.x * direction.x + offset.y * direction.y;
    bearing.across = std::fabs(offset.x * direction.y - offset.y * direction.x);
    const float halfExtents = horizontal ? (from.size.width + to.size.width) / 2 : (from.size.height + to.size.height) / 2;
    bearing.gap = std::max(0.0f, bearing.along - halfExtents);
    const float overlap = horizontal ? std::min(from.getMaxY(), to.getMaxY()) - std::max(from.getMinY(), to.getMinY())
                                     : std::min(from.getMaxX(), to.getMaxX()) - std::max(from.getMinX(), to.getMinX());
    bearing.inLine = overlap > 0;
    return bearing;
}

/// The navigators on screen, in the order they entered: a later modal one is a dialog over the
/// earlier ones.
std::vector<const FocusNavigator*>& runningNavigators() {
    // The pointers own nothing: onEnter() adds a navigator and onExit() takes it out again.
    static std::vector<const FocusNavigator*> navigators;
    return navigators;
}

// The search begins at the parent, so a scroll view is not its own enclosing one; of nested views
// the innermost is returned.
ScrollView* enclosingScrollView(const Node* node) {
    for (Node* ancestor = node->getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (auto* view = dynamic_cast<ScrollView*>(ancestor)) return view;
    }
    return nullptr;
}

}  // namespace

FocusNavigator* FocusNavigator::create() { return createNode<FocusNavigator>(); }

bool FocusNavigator::init() {
    if (!Node::init()) return false;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
    keys->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

void FocusNavigator::onEnter() {
    Node::onEnter();
    runningNavigators().push_back(this);
    // Must come before show(): a value left from an earlier stay on screen would make
    // refreshHighlight() return at once. update() works out the real state.
    covered_ = false;
    // A screen opened with a key shows its focus at once.
    if (Director::getInstance().getEventDispatcher().getLastInputDevice() == InputDevice::KEYS) show();
    scheduleUpdate();
}

void FocusNavigator::onExit() {
    hide();
    std::erase(runningNavigators(), this);
    // A key still held now must not act through its release if the navigator enters again.
    heardPresses_.clear();
    steppedFrom_.reset();
    Node::onExit();
}

void FocusNavigator::onVisibleSizeChanged(const Size& visibleSize) {
    Node::onVisibleSizeChanged(visibleSize);
    if (!highlight_ || !highlight_->getParent()) return;
    // The highlight has to be dropped, not just kept: refreshHighlight() leaves one that already
    // sits on the target alone, and here the factory should build another for the new size.
    highlight_->removeFromParent();
    highlight_.reset();
    refreshHighlight();
}

// The order of registration matters: it is the order of nextInOrder(), and the first usable widget
// takes the focus when none is set. Null and duplicates are ignored.
void FocusNavigator::addWidget(Widget* widget) {
    if (!widget || std::find(widgets_.begin(), widgets_.end(), widget) != widgets_.end()) return;
    widgets_.emplace_back(widget);
    if (shown_ && !focused_) refreshHighlight();
}

void FocusNavigator::removeWidget(Widget* widget) {
    // The way back must not lead to a widget that is no longer registered.
    if (steppedFrom_ == widget) steppedFrom_.reset();
    if (focused_ == widget) {
        focused_->setFocused(false);
        if (highlight_) highlight_->removeFromParent();
        focused_.reset();
    }
    // The temporary RefPtr also keeps the widget alive while its entry is erased.
    std::erase(widgets_, RefPtr<Widget>(widget));
    if (shown_) refreshHighlight();
}

bool FocusNavigator::isUsable(const Widget* widget) const {
    return widget && widget->isRunning() && widget->isEnabled() && isShownAllTheWayUp(widget);
}

// Falls back to the first usable widget without storing it, so the result can differ from focused_
// until refreshHighlight() writes it there.
Widget* FocusNavigator::getFocused() const {
    if (isUsable(focused_.get())) return focused_.get();
    for (const auto& widget : widgets_) {
        if (isUsable(widget.get())) return widget.get();
    }
    return nullptr;
}

// An unregistered widget is ignored. A registered but unusable one is accepted, yet while the
// focus is shown refreshHighlight() replaces it at once with the first usable widget.
void FocusNavigator::focus(Widget* widget) {
    if (std::find(widgets_.begin(), widgets_.end(), widget) == widgets_.end()) return;
    if (focused_ && focused_ != widget) focused_->setFocused(false);
    focused_ = widget;
    if (shown_) refreshHighlight();
}

// Looks just at navigators that entered after this one. With a screen entered first and a modal
// dialog second, the screen is covered and the dialog is not; hiding the dialog's node uncovers
// the screen even before it exits.
bool FocusNavigator::isCovered() const {
    const std::vector<const FocusNavigator*>& running = runningNavigators();
    auto at = std::find(running.begin(), running.end(), this);
    if (at == running.end()) return false;
    return std::any_of(at + 1, running.end(),
                       [](const FocusNavigator* later) { return later->modal_ && isShownAllTheWayUp(later); });
}

void FocusNavigator::show() {
    shown_ = true;
    refreshHighlight();
}

void FocusNavigator::hide() {
    shown_ = false;
    takeHighlightAway();
}

// Leaves focused_ and shown_ as they are, so that the focus can come back to the same widget.
void FocusNavigator::takeHighlightAway() {
    if (focused_) focused_->setFocused(false);
    if (highlight_) highlight_->removeFromParent();
}

void FocusNavigator::refreshHighlight() {
    // Under a dialog the highlight waits; the focused button is kept for its return.
    if (covered_) return;
    Widget* target = getFocused();
    // The old widget is told before focused_ is overwritten, or it would go on looking focused.
    if (focused_ && focused_ != target) focused_->setFocused(false);
    focused_ = target;
    if (!target) {
        if (highlight_) highlight_->removeFromParent();
        return;
    }
    target->setFocused(true);
    if (ScrollView* view = enclosingScrollView(target)) view->jumpToShow(target);
    // Nothing to rebuild when the highlight is already on the target, which makes repeated calls
    // cheap.
    if (highlight_ && highlight_->getParent() == target) return;
    if (highlight_) highlight_->removeFromParent();
    highlight_ = highlightFactory_ ? highlightFactory_(target) : nullptr;
    if (highlight_) target->addChild(highlight_.get(), HIGHLIGHT_Z);
}

void FocusNavigator::update(float) {
    const bool keys = Director::getInstance().getEventDispatcher().getLastInputDevice() == InputDevice::KEYS;
    if (shown_ && !keys) {
        hide();
        return;
    }
    const bool covered = isCovered();
    if (covered != covered_) {
        // Stored before either branch, because show() reaches refreshHighlight(), which does
        // nothing while covered_ is set.
        covered_ = covered;
        if (covered_) {
            takeHighlightAway();
        } else if (keys) {
            // Back from a dialog played with keys: the focus is where it was.
            show();
        }
    }
    // The buttons came on screen after the navigator, or the focused one was removed, hidden
    // or switched off: the focus lands or moves on.
    if (shown_ && (!focused_ || !isUsable(focused_.get()))) refreshHighlight();
}

// One pass keeps the best candidate of three kinds, and the strictest kind that found one wins.
// The step just taken can be undone: the opposite arrow prefers the widget the focus came from.
Widget* FocusNavigator::nearestInDirection(Vec2 direction) const {
    Widget* from = getFocused();
    if (!from) return nullptr;
    const Rect origin = worldBoxOf(from);
    // Straight ahead by the gap between the edges, then within 45 degrees, then anywhere on
    // that side; in the last two a button ahead beats a nearer one far off to the side.
    Widget* inLine = nullptr;
    Widget* inCone = nullptr;
    Widget* onSide = nullptr;
    float inLineGap = std::numeric_limits<float>::max(), inLineAcross = inLineGap;
    float inConeScore = inLineGap, onSideScore = inLineGap;
    bool wayBackOpen = false;
    for (const auto& widget : widgets_) {
        if (widget == from || !isUsable(widget.get())) continue;
        const Bearing bearing = bearingOf(origin, worldBoxOf(widget.get()), direction);
        // Drops widgets behind the focused one or level with it, such as a neighbour in the same
        // row when the arrow points up.
        if (bearing.along <= 1) continue;
        if (widget == steppedFrom_) wayBackOpen = true;
        // Sideways distance costs double: a widget 100 ahead and 50 aside scores 200 and loses to
        // one 150 straight ahead, which scores 150.
        const float score = bearing.along + 2 * bearing.across;
        // Within a unit counts as level: of two buttons side by side the earlier registered wins.
        const bool nearer = bearing.gap < inLineGap - 1 ||
                            (bearing.gap < inLineGap + 1 && bearing.across < inLineAcross - 1);
        if (bearing.inLine && nearer) {
            inLineGap = bearing.gap;
            inLineAcross = bearing.across;
            inLine = widget.get();
        }
        if (bearing.across <= bearing.along && score < inConeScore - 1) {
            inConeScore = score;
            inCone = widget.get();
        }
        if (score < onSideScore - 1) {
            onSideScore = score;
            onSide = widget.get();
        }
    }
    const bool goingBack = wayBackOpen && direction == -steppedDirection_;
    // The way back yields to a widget straight ahead unless it is straight ahead itself. Otherwise
    // an arrow could skip the button right in front for one off to the side.
    if (goingBack && (!inLine || bearingOf(origin, worldBoxOf(steppedFrom_.get()), direction).inLine)) {
        return steppedFrom_.get();
    }
    if (inLine) return inLine;
    return inCone ? inCone : onSide;
}

void FocusNavigator::moveTo(Widget* widget, Vec2 direction) {
    // Read before focus() changes the answer.
    Widget* from = getFocused();
    focus(widget);
    steppedFrom_ = from;
    steppedDirection_ = direction;
}

Widget* FocusNavigator::nextInOrder() const {
    Widget* from = getFocused();
    if (!from) return nullptr;
    auto at = std::find(widgets_.begin(), widgets_.end(), from);
    // Counts up to the full size so that the walk wraps round and ends at the starting widget:
    // with three widgets and the focus on index 2, step 1 gives (2 + 1) % 3 = 0, and step 3 gives
    // 2 again.
    for (std::size_t step = 1; step <= widgets_.size(); ++step) {
        const auto& candidate = widgets_[(static_cast<std::size_t>(at - widgets_.begin()) + step) % widgets_.size()];
        if (isUsable(candidate.get())) return candidate.get();
    }
    return from;
}

void FocusNavigator::onKeyPressed(KeyCode key, Event* event) {
    const bool handles = isDirectionKey(key) || isPressKey(key) || (isBackKey(key) && backHandler_);
    // A modal navigator swallows every key press, even those it has no use for, so none reaches
    // what lies beneath. Another one stops just the presses it can act on; going back needs a
    // handler but no focused widget.
    if (modal_ || (handles && getFocused()) || (isBackKey(key) && backHandler_)) event->stopPropagation();
    if (!handles) return;
    heardPresses_.insert(key);
    if (!isDirectionKey(key) || !getFocused()) return;
    // The first arrow reveals where the focus is and does not move it.
    if (!shown_) {
        show();
        return;
    }
    if (MenuKeys::meaningOf(key) == Meaning::NEXT) {
        // The zero direction matches no arrow's opposite, so no way back is offered after a step
        // in order.
        if (Widget* next = nextInOrder()) moveTo(next, Vec2());
        return;
    }
    if (Widget* next = nearestInDirection(directionOf(key))) moveTo(next, directionOf(key));
}

void FocusNavigator::onKeyReleased(KeyCode key, Event* event) {
    // A release counts only if its press was heard here: the key that opened this screen, let go
    // after it appeared, must not press a button on it. The erase comes first so that arrow keys
    // are forgotten too.
    if (!heardPresses_.erase(key) || isDirectionKey(key)) return;
    event->stopPropagation();
    // The handler or the button may remove the screen, and this navigator with it.
    RefPtr<FocusNavigator> self(this);
    if (isBackKey(key)) {
        // Checked again, as the handler may have been cleared between press and release.
        if (backHandler_) {
            // A copy is called, since the handler may replace or clear backHandler_ while it runs.
            const std::function<void()> back = backHandler_;
            back();
        }
        return;
    }
    Widget* target = getFocused();
    if (!target) return;
    // With no focus in view, the press key just shows it; a second press activates the widget.
    if (!shown_) {
        show();
        return;
    }
    // Keeps the widget alive through activate(), whose callbacks may remove it.
    RefPtr<Widget> pressed(target);
    pressed->activate();
}

}  // namespace engine
