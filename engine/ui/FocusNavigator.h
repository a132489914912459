#pragma once

#include <functional>
#include <set>
#include <vector>

#include "engine/base/KeyCode.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {

class Event;
class Widget;

/// Keyboard and controller play of a screen's buttons. A screen adds one navigator as a child
/// and registers its buttons in a sensible reading order. Then the keys of the four directions
/// (the arrows and a controller's d-pad and stick, or what `MenuKeys` says the player chose) move
/// the focus to the nearest registered button in their direction, Tab moves it to the next one
/// in order, the press keys (Enter, Space or a controller's A) press the focused button and the
/// back keys (Escape or B) run the back handler.
///
/// An arrow first looks straight ahead: among the buttons that share a row (or a column) with
/// the focused one it takes the nearest. Failing that it takes the nearest within 45 degrees,
/// and failing that the nearest anywhere on that side. The opposite arrow goes back where the
/// focus came from, unless a button straight ahead is in the way, so that a step between two
/// rows that do not line up can always be undone.
///
/// The focus lands on the first registered button (or the one given to `focus`) as soon as
/// that button is on screen. While a modal navigator that entered later runs (a dialog over
/// the screen), this one's highlight steps aside; it comes back on the same button when the
/// dialog leaves.
///
/// The focus shows only while the player uses keys: the first key reveals it without acting,
/// a touch or a mouse click hides it again, so a screen played by touch looks untouched. The
/// look of the focus (a highlight laid over the focused button) comes from the highlight
/// factory the interface kit gives.
///
/// Presses act on the key's release, as the back key does everywhere in the game, and only for
/// a press this navigator heard, so a key pressed on the screen before never presses a button
/// of the one it opened. A navigator of a front-most screen hears keys first; a modal one keeps
/// every key press from the screens below it.
class FocusNavigator : public Node {
public:
    /// Makes the node shown over the focused widget, as a child of it.
    using HighlightFactory = std::function<Node*(Widget* focused)>;
    /// The highlight's local z-order in the focused widget.
    static constexpr int HIGHLIGHT_Z = 1000;

    static FocusNavigator* create();
    bool init() override;

    /// Registers a widget; the first one registered takes the focus first and Tab follows the
    /// order of registration.
    void addWidget(Widget* widget);
    void removeWidget(Widget* widget);
    const std::vector<RefPtr<Widget>>& getWidgets() const { return widgets_; }
    /// What Escape or a controller's B does; without one those keys go on to the screens below.
    void setBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }
    void setHighlightFactory(HighlightFactory factory) { highlightFactory_ = std::move(factory); }
    void setModal(bool modal) { modal_ = modal; }

    /// Moves the focus to a registered widget (shown only while keys are in use).
    void focus(Widget* widget);
    /// The widget the focus is on; it may be hidden. Null when there is none to be on.
    Widget* getFocused() const;
    bool isFocusShown() const { return shown_; }
    /// Whether a modal navigator that entered after this one is running and shown.
    bool isCovered() const;

    /// Hides the focus after a touch and follows a focused widget that left the screen.
    void update(float dt) override;
    /// The highlight is made again for the focused widget's new size on screen.
    void onVisibleSizeChanged(const Size& visibleSize) override;
    void onEnter() override;
    void onExit() override;

private:
    bool isUsable(const Widget* widget) const;
    void onKeyPressed(KeyCode key, Event* event);
    void onKeyReleased(KeyCode key, Event* event);
    /// The usable widget to go to from the focused one in the direction (x right, y up).
    Widget* nearestInDirection(Vec2 direction) const;
    Widget* nextInOrder() const;
    void moveTo(Widget* widget, Vec2 direction);
    void show();
    void hide();
    void takeHighlightAway();
    void refreshHighlight();

    std::vector<RefPtr<Widget>> widgets_;
    RefPtr<Widget> focused_;
    RefPtr<Node> highlight_;
    HighlightFactory highlightFactory_;
    std::function<void()> backHandler_;
    std::set<KeyCode> heardPresses_;
    /// The last arrow's step: where it came from and its direction, for the way back.
    RefPtr<Widget> steppedFrom_;
    Vec2 steppedDirection_;
    bool modal_ = false;
    bool shown_ = false;
    bool covered_ = false;
};

}  // namespace engine
