#pragma once

#include <optional>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/Widget.h"

namespace engine {

class ClipNode;

/// A window onto a larger inner container that the player drags. Children added to the view
/// go into the inner container, whose content size (not its scale, which only zooms what it
/// shows) sets how far it scrolls; what lies outside the view is clipped and hears no touches.
///
/// The inner container's position is that of its bottom-left corner in the view. In a view
/// that scrolls vertically its top edge starts at the view's top, and a container smaller
/// than the view stays there; horizontally its left edge starts at the view's left.
///
/// A drag that starts on a button inside the view scrolls the view once the finger has moved
/// DRAG_THRESHOLD units along a scrolling direction: the button's touch is then cancelled and
/// it does not click. Released, the content coasts and slows down; dragged past an edge it
/// follows the finger at half speed and springs back. All movement advances in the view's
/// per-frame step, so a run with a fixed frame time moves the same way every time.
/// The view draws no scroll bar.
class ScrollView : public Widget {
public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };

    /// In the view's own units.
    static constexpr float DRAG_THRESHOLD = 10;
    /// Past an edge the content moves by this share of the finger's movement.
    static constexpr float EDGE_RESISTANCE = 0.5f;
    /// Coasting speed decays as exp(-rate × seconds); faster past an edge.
    static constexpr float INERTIA_DAMPING = 3;
    static constexpr float OUTSIDE_DAMPING = 25;
    /// Coasting ends below this speed, in units per second.
    static constexpr float MIN_INERTIA_SPEED = 10;
    /// The release speed is the finger's movement over at most this many seconds before it.
    static constexpr float VELOCITY_WINDOW = 0.1f;
    /// Springing back closes the gap to the edge as exp(-rate × seconds).
    static constexpr float BOUNCE_RATE = 12;

    static ScrollView* create();
    bool init() override;

    /// VERTICAL by default.
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    /// The node that holds the view's children.
    Widget* getInnerContainer() const { return inner_; }
    /// Keeps the container's top edge where it is in a view that scrolls vertically.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    /// Places the container at once, without limits: a position past an edge springs back
    /// only after the next touch.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;

    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

    /// Percentages run from the left (0) to the right (100) and from the top (0) to the
    /// bottom (100) of the scrolled range; they are clamped to 0–100. Jumps stop any movement.
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentVertical(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);
    void jumpToLeft() { jumpToPercentHorizontal(0); }
    void jumpToRight() { jumpToPercentHorizontal(100); }
    void jumpToTop() { jumpToPercentVertical(0); }
    void jumpToBottom() { jumpToPercentVertical(100); }
    /// The same places reached over `seconds`, slowing down towards the end when
    /// `attenuated`. A touch on the view stops the movement.
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float seconds, bool attenuated);
    void scrollToLeft(float seconds, bool attenuated) { scrollToPercentHorizontal(0, seconds, attenuated); }
    void scrollToRight(float seconds, bool attenuated) { scrollToPercentHorizontal(100, seconds, attenuated); }
    void scrollToTop(float seconds, bool attenuated) { scrollToPercentVertical(0, seconds, attenuated); }
    void scrollToBottom(float seconds, bool attenuated) { scrollToPercentVertical(100, seconds, attenuated); }
    /// Moves the container to `position` over `seconds` (at once for 0 or less).
    void scrollToPosition(const Vec2& position, float seconds, bool attenuated);
    /// Where the container is in the scrolled range, as above; 0 when there is no range.
    float getScrolledPercentHorizontal() const;
    float getScrolledPercentVertical() const;

    /// Moves the content at once, within its range, just far enough that `descendant` (a node
    /// inside the view) lies wholly in the view, or as much of it as fits.
    void jumpToShow(const Node* descendant);
    /// How far the content moves for a notch of the mouse wheel, in the view's units.
    static constexpr float WHEEL_STEP = 60;

    /// Stops coasting, springing back and scrolling over time.
    void stopScrolling();
    /// Whether the content is being dragged, coasts, springs back or scrolls over time.
    bool isScrolling() const;

    /// On by default.
    void setBounceEnabled(bool enabled);
    bool isBounceEnabled() const { return bounceEnabled_; }
    /// On by default.
    void setInertiaScrollEnabled(bool enabled);
    bool isInertiaScrollEnabled() const { return inertiaEnabled_; }
    /// Kept for callers that hide the bar; the view draws none either way.
    void setScrollBarEnabled(bool enabled) { scrollBarEnabled_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBarEnabled_; }

    /// Off, the content stays where it is, though the widgets inside still hear touches.
    void setTouchEnabled(bool enabled) override;

    void onEnter() override;
    void onExit() override;

protected:
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget& source) override;
    void copyClonedChildren(const Widget& source) override;
    void onSizeChanged() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool isPointVisibleForChildren(const Vec2& worldPoint) const override;

private:
    /// The limits of the container's position: min and max per axis.
    struct Bounds {
        float minX, maxX, minY, maxY;
    };
    struct VelocitySample {
        Vec2 movement;
        float seconds;
    };

    bool scrollsHorizontally() const;
    bool scrollsVertically() const;
    Bounds getBounds() const;
    Vec2 clampToBounds(Vec2 position) const;
    /// The container's position at the given percentages; a missing one keeps that axis.
    Vec2 positionAtPercent(std::optional<float> horizontal, std::optional<float> vertical) const;
    bool isOutOfBounds() const;
    /// The movement along the directions the view scrolls in.
    Vec2 alongScrollDirections(Vec2 movement) const;

    void dropLostTouch();
    void beginTracking(Touch* touch, Widget* sender);
    void moveTracking(Touch* touch);
    void endTracking(bool cancelled);
    void dragBy(Vec2 movement);
    Vec2 releaseVelocity() const;

    void step(float dt);
    void stepInertia(float dt);
    void stepBounceBack(float dt);
    void stepAutoScroll(float dt);

    /// The wheel over the view scrolls it, vertically where it can, else horizontally.
    void scrollByWheel(Vec2 notches);

    ClipNode* clip_ = nullptr;
    Widget* inner_ = nullptr;
    Direction direction_ = Direction::VERTICAL;
    bool bounceEnabled_ = true;
    bool inertiaEnabled_ = true;
    bool scrollBarEnabled_ = true;

    /// The touch that moves the content, heard directly or through a widget inside; -1 when
    /// none.
    int trackedTouchId_ = -1;
    /// The widget inside that claimed the tracked touch; null when the view claimed it.
    RefPtr<Widget> trackedSender_;
    bool dragging_ = false;
    Vec2 touchStart_;
    Vec2 lastTouch_;
    /// What the finger moved the content by since the last frame, and in the frames before.
    Vec2 movementThisFrame_;
    std::vector<VelocitySample> samples_;

    bool coasting_ = false;
    Vec2 velocity_;
    bool bouncingBack_ = false;

    bool autoScrolling_ = false;
    Vec2 autoScrollStart_;
    Vec2 autoScrollTarget_;
    float autoScrollSeconds_ = 0;
    float autoScrollElapsed_ = 0;
    bool autoScrollAttenuated_ = false;
};

}  // namespace engine
