#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;

/// Everything a node hands down to its children while the tree is drawn.
struct VisitState {
    AffineTransform transform;  ///< node space → device pixels
    std::uint8_t opacity = 255;  ///< the parent's displayed opacity, if it cascades, else 255
    Color3B color;               ///< likewise for colour
};

/// A node of the scene graph: a transform, children ordered by z and order of arrival,
/// timers and actions. Positions are in the parent's space; rotation is in degrees,
/// clockwise; the anchor point is a fraction of the content size.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    /// A repeat count that never runs out, for `schedule`.
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;

    static Node* create();
    /// Public for `createNode`; nodes are made through their `create()` factories.
    Node();
    ~Node() override;
    /// The node's set-up that `create()` runs; false makes `create()` return null.
    virtual bool init();

    // Children. A parent retains its children; z orders them, equal z keeps order of arrival.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    /// The children sorted by z and order of arrival.
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// Removes the node from its parent and stops its actions and timers.
    void removeFromParent();
    /// As `removeFromParent`; with cleanup false the actions and timers resume when the node
    /// is added again.
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Stops the actions and timers of this node and all its descendants.
    virtual void cleanup();

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    /// Any pointer the game wants to keep with the node; not owned.
    void setUserData(void* data) { userData_ = data; }
    void* getUserData() const { return userData_; }

    // Geometry.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    /// The anchor in points of the node's own space.
    Vec2 getAnchorPointInPoints() const;
    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    /// The x scale; meaningful as one number when both scales agree.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    /// When set, `position` places the node's bottom-left corner rather than its anchor; the
    /// anchor still centres scaling and rotation. Layers and scenes work this way.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }
    /// Node space → the space of the top of its tree (the scene's space, design units).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// Relative to the anchor point rather than the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // Look. Opacity and colour reach the children only where cascading is switched on.
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    /// The opacity the node is drawn with, after what its ancestors cascade to it.
    std::uint8_t getDisplayedOpacity() const;
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }
    Color3B getDisplayedColor() const;
    void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled) { cascadeColor_ = enabled; }
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // Life in the running scene.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    /// The scene at the top of the node's tree, or null.
    Scene* getScene() const;

    // The size of the screen.
    /// The visible area has a new size or pixel density: the window was resized, maximised
    /// or switched to or from fullscreen, or moved to a screen of another density. Called
    /// once per change, after the director's visible size is set (`visibleSize`, design
    /// units), on every node of the running scene, hidden ones included, each before its
    /// children. A node that placed or sized itself from the visible size does so again
    /// here, by the same formulas as when it was built, so that it looks exactly as if it
    /// had been built at the new size; its state, timers and actions go on untouched. The
    /// children heard are the ones the node has once its own call returns, so children it
    /// builds anew hear the change too. The default does nothing. A subtree kept out of the
    /// scene while the size changes hears nothing; a scene hears of the change when it is run.
    virtual void onVisibleSizeChanged(const Size& visibleSize);
    /// Hands the change to this node and then to its subtree, as described above.
    void dispatchVisibleSizeChanged(const Size& visibleSize);

    // Updates and timers.
    /// Calls `update(dt)` every frame from now on.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);
    /// Calls `callback` under `key`: first after `delay` (or, with no delay, after
    /// `interval`), then every `interval` seconds (every frame at 0), `repeat` more times or
    /// for ever with REPEAT_FOREVER. The argument is the time since the previous call.
    /// A key already scheduled on this node is replaced.
    void schedule(std::function<void(float)> callback, const std::string& key, float interval = 0,
                  unsigned repeat = REPEAT_FOREVER, float delay = 0);
    void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // Actions.
    /// Starts the action on this node and returns it; the node's action manager retains it.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    /// Stops this node's updates, timers, actions and input until `resume`.
    virtual void pause();
    virtual void resume();
    bool isPaused() const { return paused_; }

    // Drawing.
    /// Draws the node and its subtree; skips the subtree of an invisible node altogether.
    virtual void visit(Renderer& renderer, const VisitState& parent);
    /// Draws the node itself with its node → device transform and its displayed look.
    virtual void draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color);
    /// Appends this node and its visible subtree in drawing order: input priority follows it.
    void collectInDrawingOrder(std::vector<const Node*>& nodes) const;

    /// Increases with every child ever added anywhere: the tie-breaker of equal z.
    std::uint64_t getOrderOfArrival() const { return orderOfArrival_; }

protected:
    void sortChildren() const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;

private:
    void insertChild(Node* child, int localZOrder, int tag, const std::string& name);
    void detachChild(Node* child, bool cleanup);

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenSorted_ = true;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;
    void* userData_ = nullptr;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    bool running_ = false;
    bool paused_ = false;
};

/// The factory shape every node type shares: a new node set up by `init(args...)`,
/// autoreleased, or null if set-up failed.
template <typename T, typename... Args>
T* createNode(Args&&... args) {
    T* node = new T();
    if (node->init(std::forward<Args>(args)...)) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

}  // namespace engine
