#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "engine/core/Result.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

/// Which of SDL's renderers draws the game's window. Where OpenGL is a software rasteriser
/// (Mesa's llvmpipe on a machine without a GPU), SDL's accelerated renderer only emulates a GPU
/// on the CPU, and costs several times what SDL's software renderer does when that one is
/// presented straight to the window; there the game draws in software. A GPU keeps the
/// accelerated renderer.
class RendererChoice {
public:
    enum class Preference {
        AUTO,         ///< software where OpenGL is a software rasteriser or missing, else accelerated
        SOFTWARE,     ///< SDL's software renderer, presented without GL
        ACCELERATED,  ///< SDL's accelerated renderer with vsync (software where SDL has none)
    };

    /// What a window gets and why, before SDL makes the renderer.
    struct Decision {
        bool software = true;
        /// The WINDOW diagnostic's reason ("OpenGL renderer is llvmpipe (software)").
        std::string why;
    };

    /// A headless run draws with the software renderer, as ever; a window as `preference`
    /// says. With AUTO a child process starts asking the display for its OpenGL renderer, so
    /// that the game itself never loads a rasteriser it will not draw with (its libraries stay
    /// resident to the end). Call before SDL_Init, while the program runs one thread.
    RendererChoice(Preference preference, bool headless);
    /// Ends a child not waited for.
    ~RendererChoice();
    RendererChoice(const RendererChoice&) = delete;
    RendererChoice& operator=(const RendererChoice&) = delete;

    /// The renderer for the window (the caller owns it), after waiting for the child's answer
    /// where there is one; null when SDL can make none. Says under --verbose which and why.
    SDL_Renderer* createRenderer(SDL_Window* window);

    /// What a run gets with `preference` and the display's OpenGL renderer (its name, or why
    /// there is none): a headless run always the software renderer, with no reason to give.
    static Decision decide(Preference preference, bool headless, const Result<std::string>& openGlRenderer);

    /// Whether an OpenGL renderer of this name (GL_RENDERER) rasterises on the CPU.
    static bool isSoftwareRasteriser(std::string_view openGlRenderer);

private:
    /// The child's answer; a failure when it gave none in time.
    Result<std::string> waitForAnswer();

    Preference preference_;
    bool headless_;
    pid_t child_ = -1;
    int answer_ = -1;
};

}  // namespace engine
