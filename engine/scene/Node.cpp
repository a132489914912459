/*
 * Keeps the scene tree: parent links, retained and ordered children, transforms composed up the
 * parent chain, and the recursive walk that draws. Additions go through insertChild and the remove
 * calls through detachChild, which pair retain with release and onEnter with onExit. Timers and
 * actions live in the director's scheduler and action manager under the node as target; the node
 * pauses and resumes them there as it enters, leaves or is paused. Children are sorted lazily:
 * additions and z changes only clear childrenSorted_, and code that depends on the order sorts
 * first.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/action/ActionManager.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// Taken anew on each insertion, so a child that is removed and added again goes behind its equals
// in z.
std::uint64_t nextOrderOfArrival = 1;

Scheduler& scheduler() { return Director::getInstance().getScheduler(); }
ActionManager& actionManager() { return Director::getInstance().getActionManager(); }

// The product is computed as int and cannot overflow. Division truncates: 128 with 128 gives 16384
// / 255 = 64, while a factor of 255 leaves the other unchanged.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); }

Color3B multiply(const Color3B& a, const Color3B& b) {
    return {multiply(a.r, b.r), multiply(a.g, b.g), multiply(a.b, b.b)};
}

/// The children as they are now, each retained: a hook of one child may remove another.
std::vector<RefPtr<Node>> snapshot(const std::vector<Node*>& children) {
    return {children.begin(), children.end()};
}

}  // namespace

Node* Node::create() { return createNode<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A child retained elsewhere outlives this node, so its parent link is cleared before the
    // reference is given back.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    // The callback made by scheduleUpdate captures a bare `this`, so it must be gone before the
    // node's memory is.
    Director& director = Director::getInstance();
    director.getEventDispatcher().removeEventListenersForTarget(this);
    director.getScheduler().unscheduleAllForTarget(this);
    director.getActionManager().removeAllActionsFromTarget(this);
}

bool Node::init() { return true; }

void Node::addChild(Node* child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder, child ? child->tag_ : INVALID_TAG, child ? child->name_ : std::string()); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    insertChild(child, localZOrder, tag, child ? child->name_ : std::string());
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    insertChild(child, localZOrder, child ? child->tag_ : INVALID_TAG, name);
}

void Node::insertChild(Node* child, int localZOrder, int tag, const std::string& name) {
    assert(child && "adding a null child");
    assert(child->parent_ == nullptr && "child already has a parent");
    assert(child != this && "a node cannot be its own child");
    // Where asserts are compiled out, a bad call returns here with the tree untouched.
    if (!child || child->parent_ || child == this) return;

    // This reference is given back by detachChild or by the destructor.
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->name_ = name;
    child->orderOfArrival_ = nextOrderOfArrival++;
    children_.push_back(child);
    childrenSorted_ = false;
    // Comes last so that onEnter finds the child linked, named and in the list.
    if (running_) child->onEnter();
}

Node* Node::getChildByTag(int tag) const {
    // Does not sort first: among children sharing a tag, the first in the current storage order
    // wins.
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    // The reference is to the live list, so adding or removing children while iterating over it
    // invalidates the iteration.
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    // std::sort is not stable, so arrival numbers must settle equal z. Children with z 0, 0, -1
    // and arrivals 5, 6, 7 end up in the order 7, 5, 6.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->localZOrder_ != b->localZOrder_ ? a->localZOrder_ < b->localZOrder_
                                                  : a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // The pointer is looked up before it is used, so null or another node's child is ignored.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    // The child leaves the list before its hooks run. Erasing keeps the others in order, so
    // childrenSorted_ stays as it was.
    children_.erase(found);
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // The parent link is still set while the exit and cleanup hooks run. Release must come last,
    // as it may delete the child.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    std::vector<Node*> removed;
    // With the list emptied first, hooks can add children without disturbing the loop, and a hook
    // that removes a sibling finds nothing here, so no child is released twice.
    removed.swap(children_);
    childrenSorted_ = true;
    for (Node* child : removed) detachChild(child, cleanup);
}

void Node::cleanup() {
    actionManager().removeAllActionsFromTarget(this);
    scheduler().unscheduleAllForTarget(this);
    for (auto& child : snapshot(children_)) child->cleanup();
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // The arrival number is kept, so a node that changes its z and later returns to it regains its
    // place among equals.
    if (parent_) parent_->childrenSorted_ = false;
}

void Node::setPosition(const Vec2& position) { position_ = position; }
void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
void Node::setContentSize(const Size& size) { contentSize_ = size; }
void Node::setScale(float scale) { setScale(scale, scale); }

// Goes through the virtual per-axis setters, so a subclass that overrides those also sees uniform
// scaling.
void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }
void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }
void Node::setRotation(float degrees) { rotation_ = degrees; }
void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

AffineTransform Node::getNodeToParentTransform() const {
    float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cosine = rotation_ == 0 ? 1.0f : std::cos(radians);
    float sine = rotation_ == 0 ? 0.0f : std::sin(radians);
    // The signs make positive degrees turn clockwise with y up: at 90 degrees and scale 1, the
    // point (1, 0) maps to (0, -1).
    AffineTransform t{cosine * scaleX_, -sine * scaleX_, sine * scaleY_, cosine * scaleY_, 0, 0};
    Vec2 anchor = getAnchorPointInPoints();
    Vec2 base = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    // The translation is chosen so that the anchor lands on `base`. For size 100x50, anchor (0.5,
    // 0.5), position (200, 100) and scale 2, the anchor is (50, 25) and the translation (100, 50).
    // With the anchor ignored for position, base becomes (250, 125) and the translation (150, 75).
    t.tx = base.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = base.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor multiplies on the left, so the node's own transform is applied to a point
    // first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    // Covers this node's content size alone; children reaching beyond it do not enlarge the box.
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

std::uint8_t Node::getDisplayedOpacity() const {
    // The recursion climbs until a parent does not cascade, giving the same value that visit
    // passes down the tree.
    if (parent_ && parent_->cascadeOpacity_) return multiply(opacity_, parent_->getDisplayedOpacity());
    return opacity_;
}

Color3B Node::getDisplayedColor() const {
    if (parent_ && parent_->cascadeColor_) return multiply(color_, parent_->getDisplayedColor());
    return color_;
}

void Node::onEnter() {
    // Set before the children are visited, so a child added by a hook enters at once through
    // insertChild.
    running_ = true;
    if (!paused_) {
        scheduler().resumeTarget(this);
        actionManager().resumeTarget(this);
    }
    for (auto& child : snapshot(children_)) {
        // An earlier sibling's hook may have removed this child, or it may already have entered.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    // paused_ is left alone, so a node paused explicitly is still paused when it enters again.
    running_ = false;
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::onVisibleSizeChanged(const Size&) {}

void Node::dispatchVisibleSizeChanged(const Size& visibleSize) {
    // Keeps the node alive if its own hook removes it from its parent and drops the last other
    // reference.
    RefPtr<Node> self(this);
    onVisibleSizeChanged(visibleSize);
    for (auto& child : snapshot(children_)) {
        if (child->parent_ == this) child->dispatchVisibleSizeChanged(visibleSize);
    }
}

Scene* Node::getScene() const {
    const Node* top = this;
    while (top->parent_) top = top->parent_;
    // Null when the top of the tree is not a Scene, as in a detached subtree.
    return dynamic_cast<Scene*>(const_cast<Node*>(top));
}

void Node::scheduleUpdate() {
    // Outside a running scene the update is registered as paused, and onEnter resumes it.
    scheduler().scheduleUpdate(this, [this](float dt) { update(dt); }, !running_ || paused_);
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::schedule(std::function<void(float)> callback, const std::string& key, float interval,
                    unsigned repeat, float delay) {
    scheduler().schedule(std::move(callback), this, interval, repeat, delay, !running_ || paused_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    schedule(std::move(callback), key, 0, 0, delay);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }
bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

Action* Node::runAction(Action* action) {
    assert(action && "running a null action");
    if (!action) return nullptr;
    // An action may be given to a node before it joins the scene: it is added paused and starts
    // once onEnter resumes the target.
    actionManager().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAction(Action* action) { actionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager().removeActionByTag(tag, this); }
void Node::stopAllActionsByTag(int tag) { actionManager().removeAllActionsByTag(tag, this); }
void Node::stopAllActions() { actionManager().removeAllActionsFromTarget(this); }
Action* Node::getActionByTag(int tag) const { return actionManager().getActionByTag(tag, this); }
std::size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

void Node::pause() {
    // Affects this node's target alone; its children keep running.
    paused_ = true;
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    // Outside a running scene only the flag changes, and the next onEnter does the resuming.
    if (running_) {
        scheduler().resumeTarget(this);
        actionManager().resumeTarget(this);
    }
}

void Node::visit(Renderer& renderer, const VisitState& parent) {
    if (!visible_) return;
    sortChildren();

    AffineTransform transform = parent.transform * getNodeToParentTransform();
    std::uint8_t opacity = multiply(opacity_, parent.opacity);
    Color3B color = multiply(color_, parent.color);
    // Without cascading, children receive 255 and white, the neutral factors, so only their own
    // look counts.
    VisitState mine{transform, cascadeOpacity_ ? opacity : std::uint8_t(255),
                    cascadeColor_ ? color : Color3B::WHITE};

    // Relies on the sort above: children with negative z are drawn behind the node, the rest in
    // front. With z of -1, 0 and 2, the node is drawn after the first child.
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->visit(renderer, mine);
    draw(renderer, transform, Color4B(color, opacity));
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, mine);
}

void Node::draw(Renderer&, const AffineTransform&, const Color4B&) {}

// Must walk in the same order as visit, or input priority would no longer match what is seen on
// top. Later entries are drawn over earlier ones.
void Node::collectInDrawingOrder(std::vector<const Node*>& nodes) const {
    if (!visible_) return;
    sortChildren();
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->localZOrder_ < 0; ++i) children_[i]->collectInDrawingOrder(nodes);
    nodes.push_back(this);
    for (; i < children_.size(); ++i) children_[i]->collectInDrawingOrder(nodes);
}

}  // namespace engine
