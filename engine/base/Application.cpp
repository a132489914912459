#include "engine/base/Application.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/FrameClock.h"
#include "engine/base/Log.h"
#include "engine/base/SdlInput.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scene/PngTexture.h"
#include "engine/scene/Texture.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

std::atomic<bool> terminationRequested{false};

// Only sets the atomic flag, as little else is allowed in a signal handler; the loop sees it at
// its next turn.
extern "C" void requestTermination(int) { terminationRequested = true; }

/// Owns the SDL window and renderer for the length of a run.
struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;

    // The renderer draws into the window, so it goes first. Null members are skipped, which covers
    // a window that was only partly opened.
    ~Window() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

void setWindowIcon(SDL_Window* window, const std::string& assetPath) {
    const Result<FileUtils::Data> bytes = FileUtils::getInstance().getDataFromFile(assetPath);
    const Result<SDL_Surface*> icon =
        bytes ? PngTexture::decodeSurface(bytes->data(), bytes->size()) : Result<SDL_Surface*>(fail(bytes.error()));
    if (!icon) {
        Log::diagnostic("WINDOW", "no icon " + assetPath + ": " + icon.error());
        return;
    }
    SDL_SetWindowIcon(window, *icon);
    SDL_FreeSurface(*icon);
}

bool openWindow(const RunOptions& options, RendererChoice& choice, Window& out) {
    // A fullscreen start goes through the same switch as F11, once the input is there.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    out.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.windowWidth, options.windowHeight, flags);
    if (!out.window) return false;
    // Also grows a window asked for below the minimum.
    SDL_SetWindowMinimumSize(out.window, Application::MINIMUM_WINDOW_WIDTH, Application::MINIMUM_WINDOW_HEIGHT);
    out.renderer = choice.createRenderer(out.window);
    return out.renderer != nullptr;
}

void updateViewSize(const Window& window) {
    int pixelWidth = 0, pixelHeight = 0, width = 0, height = 0;
    SDL_GetRendererOutputSize(window.renderer, &pixelWidth, &pixelHeight);
    SDL_GetWindowSize(window.window, &width, &height);
    // A window folded away to nothing keeps the layout it had.
    if (pixelWidth <= 0 || pixelHeight <= 0 || width <= 0 || height <= 0) return;
    Director& director = Director::getInstance();
    // The window may have moved to another screen: the sizes it is offered are that one's.
    if (SDL_Rect usable; SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window.window), &usable) == 0) {
        director.setScreenSize(Size(static_cast<float>(usable.w), static_cast<float>(usable.h)));
    }
    director.setWindowSize(Size(static_cast<float>(width), static_cast<float>(height)));
    director.setSurfaceSize(Size(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)));
    if (Renderer* renderer = director.getRenderer()) renderer->setOutputSize(pixelWidth, pixelHeight);
}

/// What the first frame need not wait for: the window's icon, a picture to decode, and the
/// controllers, whose search reads the system's device lists and SDL's table of known pads
/// (pads found then come as device events).
void finishStartUp(const RunOptions& options, SDL_Window* window) {
    if (!options.iconPath.empty()) setWindowIcon(window, options.iconPath);
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::diagnostic("INPUT", std::string("no game controllers: ") + SDL_GetError());
    }
}

/// The frames of one run: events, scripted input, the director's frame, screenshots, pacing.
class FrameLoop {
public:
    FrameLoop(Application& application, const RunOptions& options, const Window& window, Renderer& renderer)
        : application_(application),
          options_(options),
          window_(window),
          renderer_(renderer),
          director_(Director::getInstance()),
          input_(window.window, director_.getEventDispatcher()),
          clock_(options.headless ? FrameClock::fixed(options.fps) : FrameClock::realTime(UNSYNCED_FRAMES_PER_SECOND)),
          screenshotsLeft_(options.screenshots.size()) {
        if (options.fullscreen) director_.setFullscreen(true);
    }

    /// Runs until the window closes, a signal comes or the frame limit is reached; the exit code.
    int run() {
        while (running_ && !terminationRequested && !director_.isEndRequested()) {
            handleEvents();
            if (!running_ || !director_.isAnimating()) continue;

            std::uint64_t frame = director_.getFrameCount() + 1;
            pace();
            playScriptedInput(frame);
            director_.drawFrame(clock_.tick());
            logFrameStats(frame);
            takeScreenshots(frame);
            SDL_RenderPresent(window_.renderer);
            if (frame == 1) finishStartUp(options_, window_.window);
            if (options_.frames && frame >= *options_.frames) running_ = false;
            clock_.waitForNextFrame();
        }
        if (screenshotsLeft_ > 0 && exitCode_ == 0) {
            std::fprintf(stderr, "tavrino: the run ended before every screenshot frame was drawn\n");
            exitCode_ = 1;
        }
        return exitCode_;
    }

private:
    void handleEvents() {
        SDL_Event event;
        // While in the background nothing is drawn: wait for events instead of spinning.
        bool haveEvent = director_.isAnimating() ? SDL_PollEvent(&event) : SDL_WaitEventTimeout(&event, 100);
        // A drag sends many sizes between two frames; the scene lays itself out for the last.
        bool resized = false;
        for (; haveEvent; haveEvent = SDL_PollEvent(&event)) {
            switch (input_.handle(event)) {
                case SdlInput::Outcome::QUIT: running_ = false; break;
                case SdlInput::Outcome::RESIZED: resized = true; break;
                case SdlInput::Outcome::BACKGROUND:
                    if (director_.isAnimating()) {
                        director_.stopAnimation();
                        application_.applicationDidEnterBackground();
                    }
                    break;
                case SdlInput::Outcome::FOREGROUND:
                    if (!director_.isAnimating()) {
                        director_.startAnimation();
                        clock_.restart();
                        application_.applicationWillEnterForeground();
                    }
                    break;
                case SdlInput::Outcome::FOCUS_LOST:
                    if (director_.isAnimating()) application_.applicationDidLoseFocus();
                    break;
                case SdlInput::Outcome::HANDLED: break;
            }
        }
        if (resized) updateViewSize(window_);
    }

    /// Takes up the director's frame pacing when it changed: the renderer's vsync and the
    /// clock's cap. A renderer that cannot follow the refresh is capped as a real-time clock
    /// always was, so the loop never spins.
    void pace() {
        if (clock_.isFixed()) return;
        const bool vsync = director_.isVsync();
        const int cap = director_.getFrameRateCap();
        if (paced_ && vsync == pacedVsync_ && cap == pacedCap_) return;
        paced_ = true;
        pacedVsync_ = vsync;
        pacedCap_ = cap;
        SDL_RenderSetVSync(window_.renderer, vsync ? 1 : 0);
        SDL_RendererInfo info{};
        const bool synced = vsync && SDL_GetRendererInfo(window_.renderer, &info) == 0 &&
                            (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        clock_.setFramesPerSecond(vsync ? (synced ? 0 : UNSYNCED_FRAMES_PER_SECOND) : cap);
    }

    void playScriptedInput(std::uint64_t frame) {
        const auto& events = options_.input.events;
        for (; nextInput_ < events.size() && events[nextInput_].frame <= frame; ++nextInput_) {
            if (input_.play(events[nextInput_]) == SdlInput::Outcome::RESIZED) updateViewSize(window_);
        }
    }

    void logFrameStats(std::uint64_t frame) const {
        if (!Log::isVerbose() || frame % 60 != 0) return;
        const FrameStats& stats = renderer_.getFrameStats();
        Log::diagnostic("RENDER", "frame " + std::to_string(frame) + ": " + std::to_string(stats.triangles) + " triangles, " +
                                      std::to_string(stats.drawCalls) + " draw calls, " + std::to_string(stats.culledQuads) +
                                      " quads culled");
    }

    void takeScreenshots(std::uint64_t frame) {
        for (const ScreenshotRequest& shot : options_.screenshots) {
            if (shot.frame != frame) continue;
            --screenshotsLeft_;
            if (const Result<> saved = saveScreenshot(window_.renderer, shot.path); !saved) {
                std::fprintf(stderr, "tavrino: cannot save screenshot %s: %s\n", shot.path.c_str(),
                             saved.error().c_str());
                exitCode_ = 1;
            }
        }
    }

    Application& application_;
    const RunOptions& options_;
    const Window& window_;
    Renderer& renderer_;
    Director& director_;
    SdlInput input_;
    FrameClock clock_;
    /// The cap of a real-time clock that the screen's refresh does not pace.
    static constexpr int UNSYNCED_FRAMES_PER_SECOND = 60;

    bool paced_ = false;
    bool pacedVsync_ = false;
    int pacedCap_ = 0;
    std::size_t nextInput_ = 0;
    std::size_t screenshotsLeft_;
    bool running_ = true;
    int exitCode_ = 0;
};

bool isWindowless(const char* videoDriver) {
    return videoDriver && (std::strcmp(videoDriver, "offscreen") == 0 || std::strcmp(videoDriver, "dummy") == 0);
}

void reportNoWindow() {
    std::fprintf(stderr, "tavrino: cannot open a window: %s (use --headless without a display)\n", SDL_GetError());
}

}  // namespace

int Application::run(const RunOptions& options) {
    // Whatever the way out, what start-up autoreleased goes too, also when no frame ever ran.
    struct DrainPoolAtEnd {
        ~DrainPoolAtEnd() { AutoreleasePool::getInstance().drain(); }
    } drainPoolAtEnd;
    if (options.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Show the offscreen window's pixels as they are, not through a CPU-emulated OpenGL
        // that costs milliseconds a frame and brings its own allocations along.
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 0);
    }
    if (!options.headless && !getenv("SDL_VIDEODRIVER")) {
        const bool hasX = getenv("DISPLAY") != nullptr, hasWayland = getenv("WAYLAND_DISPLAY") != nullptr;
        if (!hasX && !hasWayland) {
            // Asked for a display that is not there, the display libraries print lines of their own.
            SDL_SetError("no display");
            reportNoWindow();
            return 1;
        }
        if (!hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    // Asks the display about its OpenGL while SDL starts and the window opens.
    RendererChoice rendererChoice(options.renderer, options.headless);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        reportNoWindow();
        return 1;
    }
    if (!options.headless && !getenv("SDL_VIDEODRIVER") && isWindowless(SDL_GetCurrentVideoDriver())) {
        // Without a display SDL quietly falls back to a window nobody can see: a player who
        // starts the game would be left with nothing on screen and no word why.
        SDL_SetError("no display");
        reportNoWindow();
        SDL_Quit();
        return 1;
    }
    int exitCode = 1;
    if (Window window; !openWindow(options, rendererChoice, window)) {
        reportNoWindow();
    } else {
        std::signal(SIGINT, requestTermination);
        std::signal(SIGTERM, requestTermination);
        Director& director = Director::getInstance();
        {
            Renderer renderer(window.renderer);
            director.setRenderer(&renderer);
            updateViewSize(window);

            if (applicationDidFinishLaunching()) exitCode = FrameLoop(*this, options, window, renderer).run();
            applicationWillTerminate();

            director.reset();
            director.setRenderer(nullptr);
        }  // the renderer's own pictures go with it, before the count of what is left
        if (std::size_t left = Texture::forgetRendererTextures(); left > 0) {
            Log::warning("TEXTURE", std::to_string(left) + " textures outlive the window's renderer");
        }
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
    AudioEngine::getInstance().end();
    SDL_Quit();
    return exitCode;
}

}  // namespace engine
