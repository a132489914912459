#pragma once

#include <functional>

#include "engine/scene/Layer.h"

namespace engine {
class FocusNavigator;
}

namespace Tavrino {

class AbstractWindow;
class CommonBackground;

/// The base of every full-screen secondary screen (pause, win, lose, store, achievements,
/// preferences, synchronisation): a dimmer that fades in and one window that slides down from
/// far above into the middle of the screen, and back up when the screen is dismissed by its own
/// buttons or by a tap on the dimmer.
///
/// A subclass creates its window in its own `init` after this one's, sizes, scales and fills
/// it, gives it to `setWindow` (which places it above the screen and adds it) and calls
/// `showScreen()`. It overrides `hideScreen()` to call `hideScreen(function)` with a function
/// that removes the screen from its parent. It registers its buttons with `getFocus()` for the
/// keyboard and the controller; Escape or a controller's B dismisses the screen as the dimmer
/// does.
class TypicalAbstractWindowLayer : public engine::Layer {
public:
    static constexpr float SHOW_SECONDS = 0.2f;
    static constexpr float HIDE_SECONDS = 0.3f;
    /// The tag of the window's running slide.
    static constexpr int SLIDE_TAG = 0x511de;

    /// Creates the dimmer, which dismisses the screen when tapped, and starts its fade-in.
    bool init() override;

    /// Slides the window to the middle of the screen.
    void showScreen();
    /// Slides the window to `position`, in the screen's units.
    void showScreen(const engine::Vec2& position);
    /// Slides the window up out of sight while the dimmer fades out, then calls `done` (when
    /// set). A screen already on its way out ignores further calls, so a second tap during
    /// the slide-out never runs `done` twice.
    void hideScreen(const std::function<void()>& done);
    /// As `hideScreen(done)` for callers that hold the function by value.
    void hideScr(std::function<void()> done);
    /// Dismisses the screen; the base only slides the window out.
    virtual void hideScreen();

    AbstractWindow* getWindow() const { return window_; }
    CommonBackground* getBackground() const { return background_; }
    engine::FocusNavigator* getFocus() const { return focus_; }
    /// Whether `hideScreen` has begun.
    bool isHiding() const { return hiding_; }

    /// Where the window waits before it slides in and where it goes when it slides out: far
    /// above the visible area.
    engine::Vec2 getHiddenPosition() const;

    /// Keeps the window where it belongs on the resized screen: in the middle (or as far from
    /// the middle as `showScreen` put it), or above the screen when hidden or leaving. A slide
    /// under way goes on to the new place in the time it had left; the dimmer covers the new
    /// screen by itself.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

protected:
    /// Places the window at the hidden position and adds it above the dimmer.
    void setWindow(AbstractWindow* window);

private:
    void slideWindowTo(const engine::Vec2& position, float seconds, const std::function<void()>& done);

    /// The middle of the screen.
    engine::Vec2 centre() const;

    AbstractWindow* window_ = nullptr;
    CommonBackground* background_ = nullptr;
    engine::FocusNavigator* focus_ = nullptr;
    bool shown_ = false;
    bool hiding_ = false;
    /// Where `showScreen` rests the window, from the middle of the screen.
    engine::Vec2 shownOffset_;
    /// What the running slide calls at its end.
    std::function<void()> slideDone_;
};

}  // namespace Tavrino
