#pragma once

#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class Touch;

/// The phases a widget's touch callback hears. A touch that ends outside the widget, or that
/// a scroll view around it takes over as a drag, ends with CANCELED.
enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

/// Where a widget's picture comes from: an image file in the assets, or a sprite frame of a
/// sheet already in the SpriteFrameCache.
enum class TextureResType { LOCAL, PLIST };

/// The base of the engine's interface widgets: a node that can hear touches on its content
/// rectangle, be switched off, highlight while pressed and be copied with `clone()`.
/// Touches arrive through the director's EventDispatcher with the priority of the widget in
/// the scene graph, so the front-most widget hears first; a swallowing widget (the default)
/// keeps its touches from the widgets behind it. A widget follows one touch at a time: a new
/// one replaces the one it held. It hands each touch it hears on to the widgets it sits in,
/// so that a scroll view can take a drag over from a button inside it.
class Widget : public Node {
public:
    using ClickCallback = std::function<void(Widget*)>;
    using TouchCallback = std::function<void(Widget*, TouchEventType)>;
    /// The outline a focus highlight follows: the content rectangle, or the circle in it for a
    /// round button.
    enum class FocusShape { BOX, ROUND };

    static Widget* create();
    Widget();
    ~Widget() override;
    bool init() override;

    /// Off by default for plain widgets and pictures, on for buttons and scroll views.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// On by default: the widgets behind do not hear a touch this widget claimed.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    /// A disabled widget ignores touches and shows its disabled look; a touch in progress is
    /// cancelled.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    /// True while a touch that began on the widget is held inside it.
    bool isHighlighted() const { return highlighted_; }
    /// Whether the widget passes the touches it hears on to the widgets it sits in (on by
    /// default); a scroll view around it sees drags only while this is on.
    void setPropagateTouchEvents(bool propagate) { propagateTouchEvents_ = propagate; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    /// Whether a point in world (design) units lies on the widget's content rectangle.
    virtual bool hitTest(const Vec2& worldPoint) const;

    /// Replaces the click callback: it runs when a touch that began inside ends inside and
    /// was not taken over by a scroll view.
    void addClickEventListener(ClickCallback callback);
    /// Replaces the callback that hears every phase of the widget's touches.
    void addTouchEventListener(TouchCallback callback);
    /// Where the current or last touch began, last moved and ended, in world units.
    Vec2 getTouchBeganPosition() const { return touchBeganPosition_; }
    Vec2 getTouchMovePosition() const { return touchMovePosition_; }
    Vec2 getTouchEndPosition() const { return touchEndPosition_; }
    /// Runs the click callback as a click on an enabled widget would: how a focused button is
    /// pressed with Enter, Space or a controller's A. The callback may remove the widget.
    void activate();
    /// Whether the keyboard focus is on the widget (set by a FocusNavigator).
    void setFocused(bool focused);
    bool isFocused() const { return focused_; }
    /// BOX unless the widget's picture is round.
    void setFocusShape(FocusShape shape) { focusShape_ = shape; }
    FocusShape getFocusShape() const { return focusShape_; }

    /// Ends the touch this widget holds as if it had been cancelled: it unhighlights and its
    /// callback hears CANCELED. Later phases of that touch still reach the widgets around it.
    void cancelTouch();

    /// With `ignore` true (the default) the content size follows the widget's own picture
    /// or text; with false it is the size last given to `setContentSize`, and the picture is
    /// fitted to it where the widget can stretch it.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& size) override;
    /// The size last asked for with `setContentSize`, whether or not it is in use.
    const Size& getCustomSize() const { return customSize_; }

    /// A new widget of the same kind with the same settings, look, callbacks and copies of
    /// its child widgets; it shares no state with this one and is not in any scene. Plain
    /// nodes the game added as children are not copied.
    Widget* clone() const;

    void onExit() override;

protected:
    /// A new, unset widget of this one's kind for `clone()`.
    virtual Widget* createCloneInstance() const;
    /// Copies what this kind of widget adds to the widget base; called with the source
    /// after the base settings were copied. Overrides call their parent's version first.
    virtual void copySpecialProperties(const Widget& source);
    /// Adds copies of the source's child widgets; containers whose children live elsewhere
    /// override it.
    virtual void copyClonedChildren(const Widget& source);
    /// Adds a copy of each widget among the children of `parent`, with its z-order.
    void addClonesOfChildWidgets(const Node& parent);

    /// The size of the widget's own picture or text; a plain widget has none of its own and
    /// keeps the size it is given.
    virtual Size getNaturalSize() const { return customSize_; }
    /// Runs after the content size changed, to fit the widget's pictures to it.
    virtual void onSizeChanged() {}
    /// For widgets whose picture or text changed size: applies the new natural size when
    /// the content size follows it.
    void updateContentSizeFromNatural();
    /// For widgets with nine-patch pictures: on, the content size stops following the
    /// picture and keeps the size asked for (or, when none was, the current one) for the
    /// picture to stretch over; off brings back the earlier choice.
    void setStretchedToCustomSize(bool stretched);

    /// Runs when the widget becomes highlighted, unhighlighted, enabled or disabled.
    virtual void onPressStateChanged() {}

    /// The touch handlers of the widget's own listener. `onTouchBegan` claims touches that
    /// hit the widget while it can hear them; overrides call the base versions.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    /// A widget inside this one (`sender`) heard a phase of its touch; the base passes it on
    /// to the widget this one sits in. A scroll view overrides it to take over drags.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch);
    /// Whether the widgets this one sits in leave the point visible (a scroll view clips
    /// what lies outside it); widgets that clip their children override it.
    virtual bool isPointVisibleForChildren(const Vec2& worldPoint) const;
    bool isPointVisibleThroughParents(const Vec2& worldPoint) const;
    /// The nearest ancestor that is a widget, or null.
    Widget* getParentWidget() const;

private:
    void setHighlighted(bool highlighted);
    void updateListener();
    void propagateTouchEvent(TouchEventType type, Touch* touch);
    /// Lets go of the widget's touch and tells the parent widget; false when a parent (a
    /// scroll view) had taken the touch over, so the widget has nothing more to do.
    bool finishTouch(TouchEventType type, Touch* touch);
    void fireTouchCallback(TouchEventType type);

    RefPtr<EventListenerTouchOneByOne> listener_;
    bool touchEnabled_ = false;
    bool swallowTouches_ = true;
    bool enabled_ = true;
    bool highlighted_ = false;
    bool propagateTouchEvents_ = true;
    bool focused_ = false;
    FocusShape focusShape_ = FocusShape::BOX;
    bool ignoreSize_ = true;
    bool ignoreSizeBeforeStretching_ = true;
    Size customSize_;
    /// The id of the touch this widget claimed, while it lasts; -1 when none.
    int touchId_ = -1;
    /// The claimed touch was cancelled or taken over: its later phases only pass through.
    bool touchTakenOver_ = false;
    Vec2 touchBeganPosition_;
    Vec2 touchMovePosition_;
    Vec2 touchEndPosition_;
    ClickCallback clickCallback_;
    TouchCallback touchCallback_;
};

}  // namespace engine
