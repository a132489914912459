#include "engine/render/RendererChoice.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>

#include "engine/base/Log.h"

namespace engine {

namespace {

/// The names Mesa and others give their CPU rasterisers, in lower case.
constexpr std::array<std::string_view, 4> SOFTWARE_RASTERISERS = {"llvmpipe", "softpipe", "swrast",
                                                                  "software rasterizer"};

/// Loading and starting a GL driver takes a tenth of a second or so; one that has not answered
/// in ten seconds is stuck, and a stuck driver is no driver to draw with.
constexpr auto ANSWER_TIMEOUT = std::chrono::seconds(10);

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER, without GL's headers

/// In the child: the OpenGL renderer of the display SDL connects to, or why there is none.
Result<std::string> askOpenGlRenderer() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(std::string("no video: ") + SDL_GetError());
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) return fail(SDL_GetError());
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return fail(SDL_GetError());
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(GL_RENDERER_NAME) : nullptr;
    if (!name) return fail("the driver names no renderer");
    return std::string(reinterpret_cast<const char*>(name));
}

/// In the child: asks, writes the answer ('+' and the name, or '-' and why not) and ends
/// without running anything of the parent's (no exit handlers, no flushed buffers).
[[noreturn]] void answerAndExit(int fd) {
    const Result<std::string> renderer = askOpenGlRenderer();
    const std::string answer = renderer ? "+" + *renderer : "-" + renderer.error();
    for (std::size_t written = 0; written < answer.size();) {
        const ssize_t n = write(fd, answer.data() + written, answer.size() - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    _exit(0);
}

/// Whether a software renderer's window surface goes to the window without a GL texture (the
/// player's environment may say otherwise).
bool isPresentedWithoutGl() {
    const char* hint = SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    return hint && (SDL_strcmp(hint, "0") == 0 || SDL_strcasecmp(hint, "false") == 0 ||
                    SDL_strcasecmp(hint, "software") == 0);
}

SDL_Renderer* createSoftware(SDL_Window* window) {
    // Before SDL makes the window's surface: without it SDL shows the surface through a GL
    // texture, which on a software rasteriser costs more than drawing the frame.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

RendererChoice::RendererChoice(Preference preference, bool headless) : preference_(preference), headless_(headless) {
    if (headless || preference != Preference::AUTO) return;
    int pipe[2];
    if (pipe2(pipe, O_CLOEXEC) != 0) return;
    // A child of its own, so that the rasteriser's libraries load there and go with it.
    child_ = fork();
    if (child_ == 0) {
        close(pipe[0]);
        answerAndExit(pipe[1]);
    }
    close(pipe[1]);
    if (child_ < 0) {
        close(pipe[0]);
        return;
    }
    answer_ = pipe[0];
}

RendererChoice::~RendererChoice() {
    if (answer_ >= 0) close(answer_);
    if (child_ > 0) {
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
}

Result<std::string> RendererChoice::waitForAnswer() {
    if (answer_ < 0) return fail("no child to ask");
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + ANSWER_TIMEOUT;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd ready{answer_, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return fail("no answer from the driver");
        char buffer[256];
        const ssize_t n = read(answer_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        answer.append(buffer, static_cast<std::size_t>(n));
    }
    close(answer_);
    answer_ = -1;
    waitpid(child_, nullptr, 0);
    child_ = -1;
    if (answer.empty()) return fail("the driver ended the question");
    if (answer[0] == '-') return fail(answer.substr(1));
    return answer.substr(1);
}

RendererChoice::Decision RendererChoice::decide(Preference preference, bool headless,
                                                const Result<std::string>& openGlRenderer) {
    // Headless runs draw with the software renderer: the same pixels on every machine.
    if (headless) return {};
    switch (preference) {
        case Preference::SOFTWARE: return {true, "the software renderer was asked for"};
        case Preference::ACCELERATED: return {false, "the accelerated renderer was asked for"};
        case Preference::AUTO: break;
    }
    if (!openGlRenderer) return {true, "no OpenGL (" + openGlRenderer.error() + ")"};
    if (isSoftwareRasteriser(*openGlRenderer)) return {true, "OpenGL renderer is " + *openGlRenderer + " (software)"};
    return {false, "OpenGL renderer is " + *openGlRenderer};
}

bool RendererChoice::isSoftwareRasteriser(std::string_view openGlRenderer) {
    std::string lower(openGlRenderer);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(SOFTWARE_RASTERISERS.begin(), SOFTWARE_RASTERISERS.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

SDL_Renderer* RendererChoice::createRenderer(SDL_Window* window) {
    // A headless run started no child, so there is no answer to wait for.
    const Decision decision = decide(preference_, headless_, waitForAnswer());
    SDL_Renderer* renderer = nullptr;
    if (!decision.software) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) renderer = createSoftware(window);
    if (SDL_RendererInfo info; renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        std::string line = std::string("drawing with SDL's ") + info.name + " renderer";
        if (!headless_ && (info.flags & SDL_RENDERER_SOFTWARE) && isPresentedWithoutGl()) line += ", presented without GL";
        Log::diagnostic("WINDOW", decision.why.empty() ? line : decision.why + ": " + line);
    }
    return renderer;
}

}  // namespace engine
