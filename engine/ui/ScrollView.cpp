#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Touch.h"
#include "engine/scene/ClipNode.h"

namespace engine {

namespace {

/// The key of the view's per-frame movement among the node's timers.
const char* const MOVEMENT_KEY = "engine.ScrollView.movement";

/// The springing back snaps to the edge once this close, in the view's units.
constexpr float SNAP_DISTANCE = 0.5f;

/// A finger's movement `movement` from `position` along one axis, at half speed past
/// [min, max] when the view bounces, stopped at the edge when it does not.
float dragAxis(float position, float movement, float min, float max, bool bounce) {
    if (!bounce) return std::clamp(position + movement, std::min(min, position), std::max(max, position));
    if (movement > 0 && position + movement > max) {
        float inside = std::max(max - position, 0.0f);
        return position + inside + (movement - inside) * ScrollView::EDGE_RESISTANCE;
    }
    if (movement < 0 && position + movement < min) {
        float inside = std::min(min - position, 0.0f);
        return position + inside + (movement - inside) * ScrollView::EDGE_RESISTANCE;
    }
    return position + movement;
}

float clampPercent(float percent) { return percent >= 0 ? std::min(percent, 100.0f) : 0.0f; }

}  // namespace

ScrollView* ScrollView::create() { return createNode<ScrollView>(); }

bool ScrollView::init() {
    if (!Widget::init()) return false;
    clip_ = ClipNode::create();
    clip_->setAnchorPoint(Vec2());
    // At z 0 the clip comes after the view in drawing order, so the widgets inside hear
    // touches before the view does.
    Widget::addChild(clip_, 0);
    inner_ = Widget::create();
    inner_->setAnchorPoint(Vec2());
    inner_->ignoreContentAdaptWithSize(false);
    clip_->addChild(inner_);
    ignoreContentAdaptWithSize(false);
    setTouchEnabled(true);

    auto* wheel = EventListenerMouse::create();
    wheel->onScroll = [this](Vec2 location, Vec2 notches, Event* event) {
        if (!isTouchEnabled() || !hitTest(location) || !isPointVisibleThroughParents(location)) return;
        event->stopPropagation();
        scrollByWheel(notches);
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(wheel, this);
    return true;
}

void ScrollView::scrollByWheel(Vec2 notches) {
    Vec2 position = inner_->getPosition();
    if (scrollsVertically()) {
        // Turning the wheel towards the player shows what lies further down.
        position.y -= notches.y * WHEEL_STEP;
        if (scrollsHorizontally()) position.x -= notches.x * WHEEL_STEP;
    } else if (scrollsHorizontally()) {
        // A strip that only scrolls sideways takes the plain wheel too: towards the player is right.
        position.x += (notches.y - notches.x) * WHEEL_STEP;
    }
    scrollToPosition(clampToBounds(position), 0, false);
}

void ScrollView::jumpToShow(const Node* descendant) {
    const Size& size = descendant->getContentSize();
    Vec2 low(0, 0), high(0, 0);
    bool first = true;
    for (Vec2 corner : {Vec2(0, 0), Vec2(size.width, 0), Vec2(0, size.height), Vec2(size.width, size.height)}) {
        const Vec2 local = convertToNodeSpace(descendant->convertToWorldSpace(corner));
        low = first ? local : Vec2(std::min(low.x, local.x), std::min(low.y, local.y));
        high = first ? local : Vec2(std::max(high.x, local.x), std::max(high.y, local.y));
        first = false;
    }
    const Size& view = getContentSize();
    Vec2 position = inner_->getPosition();
    // The far edge first, so a node larger than the view shows its top and its left.
    if (scrollsHorizontally()) {
        if (high.x > view.width) position.x -= high.x - view.width;
        if (low.x + (position.x - inner_->getPositionX()) < 0) position.x = inner_->getPositionX() - low.x;
    }
    if (scrollsVertically()) {
        if (low.y < 0) position.y -= low.y;
        if (high.y + (position.y - inner_->getPositionY()) > view.height) {
            position.y = inner_->getPositionY() + view.height - high.y;
        }
    }
    scrollToPosition(clampToBounds(position), 0, false);
}

void ScrollView::onEnter() {
    Widget::onEnter();
    schedule([this](float dt) { step(dt); }, MOVEMENT_KEY);
}

void ScrollView::onExit() {
    trackedTouchId_ = -1;
    trackedSender_.reset();
    dragging_ = false;
    Widget::onExit();
}

bool ScrollView::scrollsHorizontally() const {
    return direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH;
}

bool ScrollView::scrollsVertically() const {
    return direction_ == Direction::VERTICAL || direction_ == Direction::BOTH;
}

// Children.

void ScrollView::addChild(Node* child) { inner_->addChild(child); }

void ScrollView::addChild(Node* child, int localZOrder) { inner_->addChild(child, localZOrder); }

void ScrollView::addChild(Node* child, int localZOrder, int tag) { inner_->addChild(child, localZOrder, tag); }

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    inner_->addChild(child, localZOrder, name);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child == clip_) {
        Widget::removeChild(child, cleanup);
    } else {
        inner_->removeChild(child, cleanup);
    }
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup) { inner_->removeAllChildrenWithCleanup(cleanup); }

// Geometry.

void ScrollView::onSizeChanged() {
    if (!clip_) return;
    float heightChange = getContentSize().height - clip_->getContentSize().height;
    clip_->setContentSize(getContentSize());
    if (scrollsVertically()) inner_->setPositionY(inner_->getPositionY() + heightChange);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    float heightChange = size.height - inner_->getContentSize().height;
    inner_->setContentSize(size);
    if (scrollsVertically()) inner_->setPositionY(inner_->getPositionY() - heightChange);
}

const Size& ScrollView::getInnerContainerSize() const { return inner_->getContentSize(); }

void ScrollView::setInnerContainerPosition(const Vec2& position) { inner_->setPosition(position); }

const Vec2& ScrollView::getInnerContainerPosition() const { return inner_->getPosition(); }

ScrollView::Bounds ScrollView::getBounds() const {
    const Size& view = getContentSize();
    const Size& inner = inner_->getContentSize();
    // A container narrower than the view rests at its left edge, a lower one at its top.
    float minY = view.height - inner.height;
    return {std::min(view.width - inner.width, 0.0f), 0, minY, std::max(minY, 0.0f)};
}

Vec2 ScrollView::clampToBounds(Vec2 position) const {
    Bounds bounds = getBounds();
    if (scrollsHorizontally()) position.x = std::clamp(position.x, bounds.minX, bounds.maxX);
    if (scrollsVertically()) position.y = std::clamp(position.y, bounds.minY, bounds.maxY);
    return position;
}

bool ScrollView::isOutOfBounds() const { return clampToBounds(inner_->getPosition()) != inner_->getPosition(); }

Vec2 ScrollView::alongScrollDirections(Vec2 movement) const {
    return {scrollsHorizontally() ? movement.x : 0, scrollsVertically() ? movement.y : 0};
}

// Jumps and scrolling over time.

Vec2 ScrollView::positionAtPercent(std::optional<float> horizontal, std::optional<float> vertical) const {
    Bounds bounds = getBounds();
    Vec2 position = inner_->getPosition();
    // A direction the view does not scroll in keeps the place the game gave it.
    if (horizontal && scrollsHorizontally()) position.x = bounds.minX * clampPercent(*horizontal) / 100;
    if (vertical && scrollsVertically()) {
        position.y = bounds.minY + (bounds.maxY - bounds.minY) * clampPercent(*vertical) / 100;
    }
    return position;
}

void ScrollView::jumpToPercentHorizontal(float percent) { scrollToPosition(positionAtPercent(percent, {}), 0, false); }

void ScrollView::jumpToPercentVertical(float percent) { scrollToPosition(positionAtPercent({}, percent), 0, false); }

void ScrollView::jumpToPercentBothDirection(const Vec2& percent) {
    scrollToPosition(positionAtPercent(percent.x, percent.y), 0, false);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated) {
    scrollToPosition(positionAtPercent(percent, {}), seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated) {
    scrollToPosition(positionAtPercent({}, percent), seconds, attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated) {
    scrollToPosition(positionAtPercent(percent.x, percent.y), seconds, attenuated);
}

void ScrollView::scrollToPosition(const Vec2& position, float seconds, bool attenuated) {
    stopScrolling();
    if (seconds <= 0) {
        inner_->setPosition(position);
        return;
    }
    autoScrolling_ = true;
    autoScrollStart_ = inner_->getPosition();
    autoScrollTarget_ = position;
    autoScrollSeconds_ = seconds;
    autoScrollElapsed_ = 0;
    autoScrollAttenuated_ = attenuated;
}

float ScrollView::getScrolledPercentHorizontal() const {
    Bounds bounds = getBounds();
    return bounds.minX < 0 ? inner_->getPositionX() / bounds.minX * 100 : 0;
}

float ScrollView::getScrolledPercentVertical() const {
    Bounds bounds = getBounds();
    float range = bounds.maxY - bounds.minY;
    return range > 0 ? (inner_->getPositionY() - bounds.minY) / range * 100 : 0;
}

void ScrollView::stopScrolling() {
    coasting_ = false;
    velocity_ = Vec2();
    bouncingBack_ = false;
    autoScrolling_ = false;
}

bool ScrollView::isScrolling() const { return dragging_ || coasting_ || bouncingBack_ || autoScrolling_; }

void ScrollView::setBounceEnabled(bool enabled) {
    bounceEnabled_ = enabled;
    if (!enabled) bouncingBack_ = false;
}

void ScrollView::setInertiaScrollEnabled(bool enabled) {
    inertiaEnabled_ = enabled;
    if (!enabled) coasting_ = false;
}

bool ScrollView::isPointVisibleForChildren(const Vec2& worldPoint) const { return hitTest(worldPoint); }

// Touches.

void ScrollView::dropLostTouch() {
    if (trackedTouchId_ == -1) return;
    // A widget that left the scene or was hidden while its touch moved the view hears no
    // more of that touch, and so cannot tell the view that it ended; nor can a hidden view.
    const Node* holder = trackedSender_ ? static_cast<const Node*>(trackedSender_.get()) : this;
    bool shown = holder->isRunning();
    for (const Node* node = holder; node && shown; node = node->getParent()) shown = node->isVisible();
    if (!shown) endTracking(true);
}

void ScrollView::setTouchEnabled(bool enabled) {
    Widget::setTouchEnabled(enabled);
    if (!enabled && trackedTouchId_ != -1) endTracking(true);
}

bool ScrollView::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) return false;
    // A widget inside that lets touches through has just handed this very touch over; the
    // view keeps it as the widget's, to cancel the widget's touch when it turns into a drag.
    // Either way the view hears its phases itself as well, which moves the content only once
    // as each phase is measured from where the finger was last.
    bool handedOver = trackedSender_ && trackedTouchId_ == touch->getId() && !dragging_ &&
                      touchStart_ == convertToNodeSpace(touch->getLocation());
    if (!handedOver) beginTracking(touch, nullptr);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    if (touch->getId() == trackedTouchId_) moveTracking(touch);
}

void ScrollView::onTouchEnded(Touch* touch, Event* event) {
    Widget::onTouchEnded(touch, event);
    if (touch->getId() == trackedTouchId_) endTracking(false);
}

void ScrollView::onTouchCancelled(Touch* touch, Event* event) {
    Widget::onTouchCancelled(touch, event);
    if (touch->getId() == trackedTouchId_) endTracking(true);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    RefPtr<ScrollView> self(this);
    switch (type) {
        case TouchEventType::BEGAN:
            // The newest finger moves the content; an older touch whose end never came is
            // dropped with it.
            if (isEnabled() && isTouchEnabled() && hitTest(touch->getLocation())) beginTracking(touch, sender);
            break;
        case TouchEventType::MOVED:
            if (touch->getId() == trackedTouchId_) moveTracking(touch);
            break;
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (touch->getId() == trackedTouchId_) endTracking(type == TouchEventType::CANCELED);
            break;
    }
    Widget::interceptTouchEvent(type, sender, touch);
}

void ScrollView::beginTracking(Touch* touch, Widget* sender) {
    // A finger on the content catches it wherever it was going.
    stopScrolling();
    trackedTouchId_ = touch->getId();
    trackedSender_ = sender;
    dragging_ = false;
    touchStart_ = lastTouch_ = convertToNodeSpace(touch->getLocation());
    movementThisFrame_ = Vec2();
    samples_.clear();
}

void ScrollView::moveTracking(Touch* touch) {
    Vec2 location = convertToNodeSpace(touch->getLocation());
    if (!dragging_) {
        if (alongScrollDirections(location - touchStart_).length() < DRAG_THRESHOLD) return;
        dragging_ = true;
        // From here on the touch is a drag: the widget under the finger and the view itself
        // let go without a click, and the content catches up with the whole way the finger
        // has come.
        if (RefPtr<Widget> sender = trackedSender_) sender->cancelTouch();
        cancelTouch();
        if (touch->getId() != trackedTouchId_) return;
    }
    Vec2 movement = alongScrollDirections(location - lastTouch_);
    lastTouch_ = location;
    dragBy(movement);
}

void ScrollView::dragBy(Vec2 movement) {
    Bounds bounds = getBounds();
    Vec2 before = inner_->getPosition();
    Vec2 after = before;
    if (scrollsHorizontally()) after.x = dragAxis(before.x, movement.x, bounds.minX, bounds.maxX, bounceEnabled_);
    if (scrollsVertically()) after.y = dragAxis(before.y, movement.y, bounds.minY, bounds.maxY, bounceEnabled_);
    inner_->setPosition(after);
    movementThisFrame_ += after - before;
}

Vec2 ScrollView::releaseVelocity() const {
    Vec2 movement = movementThisFrame_;
    float seconds = 0;
    for (const VelocitySample& sample : samples_) {
        movement += sample.movement;
        seconds += sample.seconds;
    }
    return seconds > 0 ? movement / seconds : Vec2();
}

void ScrollView::endTracking(bool cancelled) {
    bool wasDragging = dragging_;
    trackedTouchId_ = -1;
    trackedSender_.reset();
    dragging_ = false;
    if (wasDragging && !cancelled && inertiaEnabled_) {
        velocity_ = releaseVelocity();
        coasting_ = velocity_.length() >= MIN_INERTIA_SPEED;
    }
    samples_.clear();
    movementThisFrame_ = Vec2();
    if (!coasting_) bouncingBack_ = isOutOfBounds();
}

// Movement per frame.

void ScrollView::step(float dt) {
    dropLostTouch();
    if (dt <= 0) return;
    if (dragging_) {
        samples_.push_back({movementThisFrame_, dt});
        movementThisFrame_ = Vec2();
        // Only the last VELOCITY_WINDOW seconds count, but always at least the last frame.
        float seconds = samples_.back().seconds;
        auto first = std::prev(samples_.end());
        while (first != samples_.begin() && seconds + std::prev(first)->seconds <= VELOCITY_WINDOW) {
            --first;
            seconds += first->seconds;
        }
        samples_.erase(samples_.begin(), first);
    }
    if (autoScrolling_) stepAutoScroll(dt);
    if (coasting_) stepInertia(dt);
    if (bouncingBack_) stepBounceBack(dt);
}

void ScrollView::stepAutoScroll(float dt) {
    autoScrollElapsed_ += dt;
    float t = std::min(autoScrollElapsed_ / autoScrollSeconds_, 1.0f);
    float progress = autoScrollAttenuated_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
    inner_->setPosition(autoScrollStart_ + (autoScrollTarget_ - autoScrollStart_) * progress);
    if (t >= 1) autoScrolling_ = false;
}

void ScrollView::stepInertia(float dt) {
    Vec2 position = inner_->getPosition() + velocity_ * dt;
    Vec2 inside = clampToBounds(position);
    velocity_ = velocity_ * std::exp(-INERTIA_DAMPING * dt);
    // Past an edge the content either stops dead or is braked hard before it springs back.
    float outsideBrake = std::exp(-OUTSIDE_DAMPING * dt);
    if (position.x != inside.x) {
        if (!bounceEnabled_) position.x = inside.x;
        velocity_.x = bounceEnabled_ ? velocity_.x * outsideBrake : 0;
    }
    if (position.y != inside.y) {
        if (!bounceEnabled_) position.y = inside.y;
        velocity_.y = bounceEnabled_ ? velocity_.y * outsideBrake : 0;
    }
    inner_->setPosition(position);
    if (velocity_.length() < MIN_INERTIA_SPEED) {
        coasting_ = false;
        velocity_ = Vec2();
        bouncingBack_ = isOutOfBounds();
    }
}

void ScrollView::stepBounceBack(float dt) {
    Vec2 position = inner_->getPosition();
    Vec2 target = clampToBounds(position);
    position = position + (target - position) * (1 - std::exp(-BOUNCE_RATE * dt));
    if (position.distance(target) < SNAP_DISTANCE) {
        position = target;
        bouncingBack_ = false;
    }
    inner_->setPosition(position);
}

// Copies.

Widget* ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget& source) {
    Widget::copySpecialProperties(source);
    const auto* view = dynamic_cast<const ScrollView*>(&source);
    if (!view) return;
    direction_ = view->direction_;
    bounceEnabled_ = view->bounceEnabled_;
    inertiaEnabled_ = view->inertiaEnabled_;
    scrollBarEnabled_ = view->scrollBarEnabled_;
    // The view takes its size first, so that the container is not moved by it afterwards.
    ignoreContentAdaptWithSize(false);
    inner_->setContentSize(view->inner_->getContentSize());
    inner_->setScale(view->inner_->getScaleX(), view->inner_->getScaleY());
    inner_->setPosition(view->inner_->getPosition());
}

void ScrollView::copyClonedChildren(const Widget& source) {
    const auto* view = dynamic_cast<const ScrollView*>(&source);
    if (view) addClonesOfChildWidgets(*view->inner_);
}

}  // namespace engine
