#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "engine/base/DesignResolution.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

/// The one director: the running scene, the view (design resolution and visible area), and
/// the frame — timers and actions, drawing, then the autorelease pool. The window and the
/// loop that calls `drawFrame` belong to the Application.
class Director {
public:
    static Director& getInstance();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    EventDispatcher& getEventDispatcher() { return *eventDispatcher_; }
    /// Null until the application has a window (and in unit tests).
    Renderer* getRenderer() const { return renderer_; }
    /// Draws with another renderer from now on. Every cached texture (images, sprite frames,
    /// glyph pages) belongs to the previous renderer and is dropped first, while that
    /// renderer still exists: call this before destroying an SDL renderer.
    void setRenderer(Renderer* renderer);

    // View.
    /// The design resolution every screen of the game is laid out in, and the one the
    /// director starts with: 1080 units high, whatever the window's shape.
    static constexpr Size DESIGN_RESOLUTION{1080, 1080};
    /// Fixed-height policy: the visible height is always `height` units; the width is kept
    /// only as the design's nominal width.
    void setDesignResolutionSize(float width, float height);
    Size getDesignResolutionSize() const { return designSize_; }
    /// The drawing surface in device pixels (the window's size in pixels, hi-DPI included);
    /// the game picks image resolutions from it. Recomputes the visible area; when the
    /// surface changed, the running scene hears it at once through
    /// `Node::onVisibleSizeChanged`, once, with the visible size already set.
    void setSurfaceSize(Size pixels);
    Size getSurfaceSize() const { return surfaceSize_; }
    /// The window's size in its own coordinates (mouse positions), which on hi-DPI screens
    /// differ from the surface's pixels.
    void setWindowSize(Size points) { windowSize_ = points; }
    Size getVisibleSize() const { return resolution_.visibleSize; }
    Vec2 getVisibleOrigin() const { return resolution_.visibleOrigin; }
    /// The visible size; the whole world the scenes are laid out in.
    Size getWinSize() const { return resolution_.visibleSize; }
    float getPixelsPerUnit() const { return resolution_.pixelsPerUnit; }
    /// Design units (y up) → device pixels (y down), the transform the scene is drawn with.
    AffineTransform getProjection() const;
    /// A window position (mouse or finger, y down) → design units (y up).
    Vec2 convertWindowToDesign(Vec2 windowPoint) const;

    // Scenes.
    /// Shows the scene from now on; the previous one leaves and is released. A scene built
    /// at another visible size hears the current one (`Node::onVisibleSizeChanged`) before
    /// it enters.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }

    // Frames.
    /// One frame: the host's replies that arrived since the last frame are handled, timers and
    /// actions advance by `dt` seconds, the scene is drawn (when there is a renderer), and the
    /// autorelease pool is drained.
    void drawFrame(float dt);
    std::uint64_t getFrameCount() const { return frameCount_; }
    /// While stopped (the application is in the background) frames neither advance nor draw.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    /// How the application paces its frames from the next one on: in step with the screen's
    /// refresh (`vsync`), else at most `framesPerSecond` a second, 0 for as many as it draws.
    /// A headless run keeps its fixed clock.
    void setFramePacing(bool vsync, int framesPerSecond) {
        vsync_ = vsync;
        framesPerSecond_ = framesPerSecond;
    }
    bool isVsync() const { return vsync_; }
    int getFrameRateCap() const { return framesPerSecond_; }

    // Window.
    /// What switches the window between fullscreen (true) and windowed; the input of the
    /// application's window sets it, and empty takes it away.
    void setFullscreenSwitch(std::function<void(bool fullscreen)> fullscreenSwitch) {
        fullscreenSwitch_ = std::move(fullscreenSwitch);
    }
    /// Switches the window to fullscreen or back; nothing without a window.
    void setFullscreen(bool fullscreen) {
        if (fullscreenSwitch_) fullscreenSwitch_(fullscreen);
    }
    /// What gives the window another size when windowed; set and taken away as the switch.
    void setWindowResizer(std::function<void(int width, int height)> windowResizer) {
        windowResizer_ = std::move(windowResizer);
    }
    /// The window's size when windowed, in window coordinates; a fullscreen window takes it
    /// when it goes back. Nothing without a window.
    void resizeWindow(int width, int height) {
        if (windowResizer_) windowResizer_(width, height);
    }
    /// Hears the player switch the window with F11 or Alt+Enter (true for fullscreen), so the
    /// game's own record of it stays true; empty hears nothing.
    void setFullscreenListener(std::function<void(bool fullscreen)> listener) { fullscreenListener_ = std::move(listener); }
    /// Tells the listener; the application's input calls it after a switch by the keys.
    void fullscreenSwitched(bool fullscreen) {
        if (fullscreenListener_) fullscreenListener_(fullscreen);
    }
    /// The usable part of the screen the window is on, in window coordinates (no panels or
    /// docks); empty while unknown, as in unit tests.
    void setScreenSize(Size points) { screenSize_ = points; }
    Size getScreenSize() const { return screenSize_; }

    /// Leaves the running scene and drops it: the end of the program, or a test's tear-down.
    void reset();
    /// Asks the application to end the program cleanly after the current frame, as closing
    /// the window does.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

private:
    Director();
    /// Recomputes the visible area and tells the running scene when it changed.
    void updateResolution();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    Renderer* renderer_ = nullptr;
    Size designSize_ = DESIGN_RESOLUTION;
    Size surfaceSize_{1080, 1080};
    Size windowSize_{1080, 1080};
    DesignResolution resolution_;
    RefPtr<Scene> runningScene_;
    std::uint64_t frameCount_ = 0;
    bool animating_ = true;
    bool endRequested_ = false;
    Color4B clearColor_{0, 0, 0, 255};
    std::function<void(bool)> fullscreenSwitch_;
    std::function<void(int, int)> windowResizer_;
    std::function<void(bool)> fullscreenListener_;
    Size screenSize_;
    bool vsync_ = true;
    int framesPerSecond_ = 0;
};

}  // namespace engine
