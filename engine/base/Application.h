#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/InputScript.h"
#include "engine/render/RendererChoice.h"

namespace engine {

/// A picture of the drawn frame, saved as PNG after that frame is drawn.
struct ScreenshotRequest {
    std::uint64_t frame = 0;
    std::string path;
};

/// How the program runs: in a window or headless, and what a headless run does.
struct RunOptions {
    /// Offscreen video, dummy audio, the software renderer and a fixed frame clock.
    bool headless = false;
    /// Ends the run cleanly after this many frames.
    std::optional<std::uint64_t> frames;
    /// Frames per second of the fixed clock of a headless run.
    int fps = 60;
    std::vector<ScreenshotRequest> screenshots;
    InputScript input;
    /// The window's first size, in window pixels; never less than the minimum size.
    int windowWidth = 960;
    int windowHeight = 540;
    bool fullscreen = false;
    std::string title = "Tavrino";
    /// Which of SDL's renderers draws the window; a headless run always draws in software.
    RendererChoice::Preference renderer = RendererChoice::Preference::AUTO;
    /// A PNG in the asset tree shown as the window's icon; none when empty or unreadable.
    std::string iconPath;
};

/// The program around the game: the window, the frame loop, input and the life cycle. The
/// game derives from it and answers the life-cycle hooks.
class Application {
public:
    /// The smallest window the player can drag to, in window pixels: below it the heads-up
    /// display would overlap itself.
    static constexpr int MINIMUM_WINDOW_WIDTH = 640;
    static constexpr int MINIMUM_WINDOW_HEIGHT = 360;

    virtual ~Application() = default;

    /// The window and the director exist; build the first scene. False ends the run with
    /// exit code 1.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The window was minimised or hidden; the director has stopped its frames.
    virtual void applicationDidEnterBackground() {}
    /// The window is back; the director runs its frames again.
    virtual void applicationWillEnterForeground() {}
    /// Another window took the keyboard while this one still shows (touches in progress are
    /// already cancelled).
    virtual void applicationDidLoseFocus() {}
    /// The one way out: window closed, SIGINT, SIGTERM or the end of a headless run. The game
    /// saves what it must here.
    virtual void applicationWillTerminate() {}

    /// Runs until the end; returns the exit code (0, or 1 when there can be no window).
    int run(const RunOptions& options);
};

}  // namespace engine
