/*
 * Claims one touch at a time, passes its phases up the parent widgets and then turns them into
 * highlight, touch callback and click. The began handler records the touch's id, and later
 * handlers drop any other id. Parents hear each phase before the widget's own callback, so one of
 * them can call `cancelTouch` and silence the rest of the touch for this widget. Sizing runs
 * alongside: the requested size is remembered apart from the content size, which follows either
 * that or the natural size. Cloning replays these settings on a fresh instance, then fits its size
 * and copies its child widgets.
 */
#include "engine/ui/Widget.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"

namespace engine {

Widget* Widget::create() { return createNode<Widget>(); }

Widget::Widget() = default;

Widget::~Widget() = default;

bool Widget::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // A widget's pictures and text are its look: fading or tinting the widget reaches them.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    if (!enabled) {
        // Without a listener the widget hears nothing more of its touch.
        cancelTouch();
        // `cancelTouch` keeps the id so that later phases can pass through; with the listener
        // about to go, none will arrive, so the id is dropped here.
        touchId_ = -1;
        touchTakenOver_ = false;
    }
    touchEnabled_ = enabled;
    updateListener();
}

void Widget::setSwallowTouches(bool swallow) {
    swallowTouches_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

// Brings the listener in line with `touchEnabled_`. A listener exists only while touch is on, so
// the stored `swallowTouches_` is applied when a new one is made.
void Widget::updateListener() {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    if (!touchEnabled_) {
        if (listener_) dispatcher.removeEventListener(listener_.get());
        listener_.reset();
        return;
    }
    if (listener_) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallowTouches_);
    listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    dispatcher.addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void Widget::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Runs before the flag changes, so the callback hears CANCELED while `isEnabled()` is still
    // true.
    if (!enabled) cancelTouch();
    enabled_ = enabled;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    // Converting the point into node space accounts for the widget's own and its ancestors'
    // transforms. In a 100 by 40 widget, local (30, 10) hits and (120, 10) misses.
    return Rect(Vec2(), getContentSize()).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isPointVisibleForChildren(const Vec2&) const { return true; }

// One refusal anywhere up the chain hides the point. Plain nodes between widgets are stepped over,
// and the widget itself is not asked.
bool Widget::isPointVisibleThroughParents(const Vec2& worldPoint) const {
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        auto* widget = dynamic_cast<Widget*>(ancestor);
        if (widget && !widget->isPointVisibleForChildren(worldPoint)) return false;
    }
    return true;
}

Widget* Widget::getParentWidget() const {
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (auto* widget = dynamic_cast<Widget*>(ancestor)) return widget;
    }
    return nullptr;
}

void Widget::addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

void Widget::addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }

void Widget::fireTouchCallback(TouchEventType type) {
    if (touchCallback_) touchCallback_(this, type);
}

void Widget::propagateTouchEvent(TouchEventType type, Touch* touch) {
    if (!propagateTouchEvents_) return;
    RefPtr<Widget> parent = getParentWidget();
    if (parent) parent->interceptTouchEvent(type, this, touch);
}

// `sender` stays the widget that was touched however far the phase climbs. A widget on the way
// with propagation off ends the climb.
void Widget::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    if (!propagateTouchEvents_) return;
    RefPtr<Widget> parent = getParentWidget();
    if (parent) parent->interceptTouchEvent(type, sender, touch);
}

bool Widget::onTouchBegan(Touch* touch, Event*) {
    // Returning false leaves the touch unclaimed and the state of a touch already held unchanged.
    if (!enabled_ || !touchEnabled_) return false;
    Vec2 location = touch->getLocation();
    if (!hitTest(location) || !isPointVisibleThroughParents(location)) return false;

    // A callback may remove the widget from the scene, dropping the last reference to it.
    RefPtr<Widget> self(this);
    // A new touch replaces the one the widget held: the end of that one may never come,
    // as a widget hidden or paused meanwhile is not told.
    touchId_ = touch->getId();
    touchTakenOver_ = false;
    touchBeganPosition_ = touchMovePosition_ = location;
    setHighlighted(true);
    // The widgets around hear first, so that a scroll view stops coasting before the button
    // under the finger reacts.
    propagateTouchEvent(TouchEventType::BEGAN, touch);
    // A parent that cancelled the touch during BEGAN has already caused CANCELED, so BEGAN must
    // not follow it. The touch stays claimed, which lets its later phases reach the parents.
    if (!touchTakenOver_) fireTouchCallback(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event*) {
    if (touch->getId() != touchId_) return;
    RefPtr<Widget> self(this);
    touchMovePosition_ = touch->getLocation();
    // A scroll view around may take the touch over while it hears this move.
    propagateTouchEvent(TouchEventType::MOVED, touch);
    // The id is -1 here if a parent's reaction switched touch off or took the widget out of the
    // scene.
    if (touchTakenOver_ || touchId_ == -1) return;
    // Sliding off removes the highlight and sliding back restores it; MOVED is reported in both
    // cases.
    setHighlighted(hitTest(touchMovePosition_) && isPointVisibleThroughParents(touchMovePosition_));
    fireTouchCallback(TouchEventType::MOVED);
}

bool Widget::finishTouch(TouchEventType type, Touch* touch) {
    touchEndPosition_ = touch->getLocation();
    // Read before the reset, and the reset comes before the parents hear. A parent calling
    // `cancelTouch` in this last phase then finds no touch, so the callback gets a single ending.
    bool takenOver = touchTakenOver_;
    touchId_ = -1;
    touchTakenOver_ = false;
    propagateTouchEvent(type, touch);
    return !takenOver;
}

void Widget::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() != touchId_) return;
    RefPtr<Widget> self(this);
    if (!finishTouch(TouchEventType::ENDED, touch)) return;
    bool inside = hitTest(touchEndPosition_) && isPointVisibleThroughParents(touchEndPosition_);
    setHighlighted(false);
    // The touch is already released when the parents hear its end, so disabling the widget at that
    // point cancels nothing; this check turns the end into CANCELED instead.
    if (!inside || !enabled_) {
        fireTouchCallback(TouchEventType::CANCELED);
        return;
    }
    fireTouchCallback(TouchEventType::ENDED);
    if (clickCallback_) clickCallback_(this);
}

void Widget::onTouchCancelled(Touch* touch, Event*) {
    if (touch->getId() != touchId_) return;
    RefPtr<Widget> self(this);
    if (!finishTouch(TouchEventType::CANCELED, touch)) return;
    setHighlighted(false);
    fireTouchCallback(TouchEventType::CANCELED);
}

// Leaves highlight and touch callback alone and does not need touch to be enabled.
void Widget::activate() {
    if (!enabled_ || !clickCallback_) return;
    RefPtr<Widget> self(this);
    // A copy, so a callback that replaces the widget's own one runs to its end.
    const ClickCallback callback = clickCallback_;
    callback(this);
}

void Widget::setFocused(bool focused) { focused_ = focused; }

void Widget::cancelTouch() {
    if (touchId_ == -1 || touchTakenOver_) return;
    RefPtr<Widget> self(this);
    // Set before the callbacks run, so a nested `cancelTouch` returns at once. `touchId_` is kept,
    // or later phases would no longer match and reach the parents.
    touchTakenOver_ = true;
    setHighlighted(false);
    fireTouchCallback(TouchEventType::CANCELED);
}

void Widget::onExit() {
    // The dispatcher no longer tells a widget out of the scene how its touch ends.
    touchId_ = -1;
    touchTakenOver_ = false;
    setHighlighted(false);
    Node::onExit();
}

void Widget::setContentSize(const Size& size) {
    // Stored even when not in use, and before `getNaturalSize`, which returns it for a plain
    // widget. With a natural size of 80 by 30, asking for 200 by 50 changes nothing until
    // `ignoreContentAdaptWithSize(false)` applies it.
    customSize_ = size;
    Node::setContentSize(ignoreSize_ ? getNaturalSize() : size);
    onSizeChanged();
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    // Calls the Node version because the widget's own would overwrite `customSize_` with the
    // natural size.
    Node::setContentSize(ignore ? getNaturalSize() : customSize_);
    onSizeChanged();
}

void Widget::updateContentSizeFromNatural() {
    if (!ignoreSize_) return;
    Node::setContentSize(getNaturalSize());
    onSizeChanged();
}

void Widget::setStretchedToCustomSize(bool stretched) {
    if (!stretched) {
        ignoreContentAdaptWithSize(ignoreSizeBeforeStretching_);
        return;
    }
    ignoreSizeBeforeStretching_ = ignoreSize_;
    // Without a requested size the widget would collapse to zero; one showing a 64 by 32 picture
    // stays 64 by 32.
    if (customSize_ == Size()) customSize_ = getContentSize();
    ignoreContentAdaptWithSize(false);
}

// Held touch, highlight and focus are not carried over. Copied callbacks receive the copy as their
// widget argument.
Widget* Widget::clone() const {
    Widget* copy = createCloneInstance();
    if (!copy) return nullptr;
    copy->setPosition(getPosition());
    copy->setAnchorPoint(getAnchorPoint());
    copy->setScale(getScaleX(), getScaleY());
    copy->setRotation(getRotation());
    copy->setIgnoreAnchorPointForPosition(isIgnoreAnchorPointForPosition());
    copy->setLocalZOrder(getLocalZOrder());
    copy->setTag(getTag());
    copy->setName(getName());
    copy->setUserData(getUserData());
    copy->setVisible(isVisible());
    copy->setOpacity(getOpacity());
    copy->setColor(getColor());
    copy->setCascadeOpacityEnabled(isCascadeOpacityEnabled());
    copy->setCascadeColorEnabled(isCascadeColorEnabled());
    copy->setSwallowTouches(swallowTouches_);
    copy->setTouchEnabled(touchEnabled_);
    copy->setEnabled(enabled_);
    copy->propagateTouchEvents_ = propagateTouchEvents_;
    copy->focusShape_ = focusShape_;
    copy->clickCallback_ = clickCallback_;
    copy->touchCallback_ = touchCallback_;
    // Written straight to the fields, since the setters would run a layout before the copy has its
    // pictures.
    copy->customSize_ = customSize_;
    copy->ignoreSize_ = ignoreSize_;
    copy->ignoreSizeBeforeStretching_ = ignoreSizeBeforeStretching_;
    copy->copySpecialProperties(*this);
    // The size goes last: the pictures it fits were only just set up.
    copy->ignoreContentAdaptWithSize(ignoreSize_);
    copy->copyClonedChildren(*this);
    return copy;
}

Widget* Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copySpecialProperties(const Widget&) {}

void Widget::copyClonedChildren(const Widget& source) { addClonesOfChildWidgets(source); }

// Each `clone()` copies its own children in turn, so whole widget subtrees are copied. A plain
// node is skipped along with any widgets beneath it.
void Widget::addClonesOfChildWidgets(const Node& parent) {
    for (Node* child : parent.getChildren()) {
        auto* widget = dynamic_cast<Widget*>(child);
        if (!widget) continue;
        if (Widget* copy = widget->clone()) addChild(copy, copy->getLocalZOrder());
    }
}

}  // namespace engine
