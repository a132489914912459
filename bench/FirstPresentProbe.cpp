// Preloaded into both programs the first-frame benchmark starts (LD_PRELOAD), so that both are
// measured alike and neither carries a hook of its own: at the first SDL_RenderPresent it
// writes the moment the frame was presented (CLOCK_MONOTONIC nanoseconds) to the file
// TAVRINO_FIRST_PRESENT_FILE names and, under callgrind, dumps the instructions run so far.
#include <dlfcn.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// SDL's renderer is only passed on: the probe needs no SDL of its own.
struct SDL_Renderer;

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    present(renderer);
    static bool presented = false;
    if (presented) return;
    presented = true;
    CALLGRIND_DUMP_STATS;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* path = std::getenv("TAVRINO_FIRST_PRESENT_FILE")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(file);
        }
    }
}
