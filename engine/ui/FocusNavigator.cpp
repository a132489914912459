#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace engine {

namespace {

bool isDirectionKey(KeyCode key) {
    return key == KeyCode::LEFT_ARROW || key == KeyCode::RIGHT_ARROW || key == KeyCode::UP_ARROW ||
           key == KeyCode::DOWN_ARROW || key == KeyCode::TAB;
}

bool isPressKey(KeyCode key) { return key == KeyCode::ENTER || key == KeyCode::SPACE || key == KeyCode::BUTTON_A; }

Vec2 directionOf(KeyCode key) {
    switch (key) {
        case KeyCode::LEFT_ARROW: return Vec2(-1, 0);
        case KeyCode::RIGHT_ARROW: return Vec2(1, 0);
        case KeyCode::UP_ARROW: return Vec2(0, 1);
        case KeyCode::DOWN_ARROW: return Vec2(0, -1);
        default: return Vec2();
    }
}

Vec2 worldCentreOf(const Node* node) {
    const Size& size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

bool isShownAllTheWayUp(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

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
    // A screen opened with a key shows its focus at once.
    if (Director::getInstance().getEventDispatcher().getLastInputDevice() == InputDevice::KEYS) show();
    scheduleUpdate();
}

void FocusNavigator::onExit() {
    hide();
    heardPresses_.clear();
    Node::onExit();
}

void FocusNavigator::onVisibleSizeChanged(const Size& visibleSize) {
    Node::onVisibleSizeChanged(visibleSize);
    if (!highlight_ || !highlight_->getParent()) return;
    highlight_->removeFromParent();
    highlight_.reset();
    refreshHighlight();
}

void FocusNavigator::addWidget(Widget* widget) {
    if (!widget || std::find(widgets_.begin(), widgets_.end(), widget) != widgets_.end()) return;
    widgets_.emplace_back(widget);
    if (shown_ && !focused_) refreshHighlight();
}

void FocusNavigator::removeWidget(Widget* widget) {
    if (focused_ == widget) {
        focused_->setFocused(false);
        if (highlight_) highlight_->removeFromParent();
        focused_.reset();
    }
    std::erase(widgets_, RefPtr<Widget>(widget));
    if (shown_) refreshHighlight();
}

bool FocusNavigator::isUsable(const Widget* widget) const {
    return widget && widget->isRunning() && widget->isEnabled() && isShownAllTheWayUp(widget);
}

Widget* FocusNavigator::getFocused() const {
    if (isUsable(focused_.get())) return focused_.get();
    for (const auto& widget : widgets_) {
        if (isUsable(widget.get())) return widget.get();
    }
    return nullptr;
}

void FocusNavigator::focus(Widget* widget) {
    if (std::find(widgets_.begin(), widgets_.end(), widget) == widgets_.end()) return;
    if (focused_ && focused_ != widget) focused_->setFocused(false);
    focused_ = widget;
    if (shown_) refreshHighlight();
}

void FocusNavigator::show() {
    shown_ = true;
    refreshHighlight();
}

void FocusNavigator::hide() {
    shown_ = false;
    if (focused_) focused_->setFocused(false);
    if (highlight_) highlight_->removeFromParent();
}

void FocusNavigator::refreshHighlight() {
    Widget* target = getFocused();
    if (focused_ && focused_ != target) focused_->setFocused(false);
    focused_ = target;
    if (!target) {
        if (highlight_) highlight_->removeFromParent();
        return;
    }
    target->setFocused(true);
    if (ScrollView* view = enclosingScrollView(target)) view->jumpToShow(target);
    if (highlight_ && highlight_->getParent() == target) return;
    if (highlight_) highlight_->removeFromParent();
    highlight_ = highlightFactory_ ? highlightFactory_(target) : nullptr;
    if (highlight_) target->addChild(highlight_.get(), HIGHLIGHT_Z);
}

void FocusNavigator::update(float) {
    if (shown_ && Director::getInstance().getEventDispatcher().getLastInputDevice() == InputDevice::POINTER) {
        hide();
        return;
    }
    // The focused button was removed, hidden or switched off: the focus moves on.
    if (shown_ && focused_ && !isUsable(focused_.get())) refreshHighlight();
}

Widget* FocusNavigator::nearestInDirection(Vec2 direction) const {
    Widget* from = getFocused();
    if (!from) return nullptr;
    const Vec2 origin = worldCentreOf(from);
    Widget* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (const auto& widget : widgets_) {
        if (widget == from || !isUsable(widget.get())) continue;
        const Vec2 offset = worldCentreOf(widget.get()) - origin;
        const float along = offset.x * direction.x + offset.y * direction.y;
        const float across = std::fabs(offset.x * direction.y - offset.y * direction.x);
        // Only what lies within 45 degrees of the direction is in it.
        if (along <= 1 || across > along) continue;
        // A button straight ahead beats a nearer one far off to the side.
        const float score = along + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = widget.get();
        }
    }
    return best;
}

Widget* FocusNavigator::nextInOrder() const {
    Widget* from = getFocused();
    if (!from) return nullptr;
    auto at = std::find(widgets_.begin(), widgets_.end(), from);
    for (std::size_t step = 1; step <= widgets_.size(); ++step) {
        const auto& candidate = widgets_[(static_cast<std::size_t>(at - widgets_.begin()) + step) % widgets_.size()];
        if (isUsable(candidate.get())) return candidate.get();
    }
    return from;
}

void FocusNavigator::onKeyPressed(KeyCode key, Event* event) {
    const bool handles = isDirectionKey(key) || isPressKey(key) || (key == KeyCode::ESCAPE && backHandler_);
    if (modal_ || (handles && getFocused()) || (key == KeyCode::ESCAPE && backHandler_)) event->stopPropagation();
    if (!handles) return;
    heardPresses_.insert(key);
    if (!isDirectionKey(key) || !getFocused()) return;
    if (!shown_) {
        show();
        return;
    }
    Widget* next = key == KeyCode::TAB ? nextInOrder() : nearestInDirection(directionOf(key));
    if (next) focus(next);
}

void FocusNavigator::onKeyReleased(KeyCode key, Event* event) {
    if (!heardPresses_.erase(key) || isDirectionKey(key)) return;
    event->stopPropagation();
    // The handler or the button may remove the screen, and this navigator with it.
    RefPtr<FocusNavigator> self(this);
    if (key == KeyCode::ESCAPE) {
        if (backHandler_) {
            const std::function<void()> back = backHandler_;
            back();
        }
        return;
    }
    Widget* target = getFocused();
    if (!target) return;
    if (!shown_) {
        show();
        return;
    }
    RefPtr<Widget> pressed(target);
    pressed->activate();
}

}  // namespace engine
