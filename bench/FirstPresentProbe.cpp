// Preloaded into the programs the start benchmarks start (LD_PRELOAD), so that every program is
// measured alike and none carries a hook of its own: at the first SDL_RenderPresent it writes
// the moment the frame was presented (CLOCK_MONOTONIC nanoseconds) to the file
// TAVRINO_FIRST_PRESENT_FILE names and, under callgrind, dumps the instructions run so far.
//
// With TAVRINO_PRESENT_SPAN=FROM:TO (present numbers, counting from 1) it measures from the
// FROM-th present to the TO-th instead: callgrind's instrumentation starts and its counts are
// zeroed at the first, they are dumped and it stops at the second, and the file gets the moment of the TO-th present, then that of the FROM-th.
#include <dlfcn.h>
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

// SDL's renderer is only passed on: the probe needs no SDL of its own.
struct SDL_Renderer;

namespace {

long long monotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Span {
    long from = 0;
    long to = 1;
};

Span spanFromEnvironment() {
    Span span;
    const char* text = std::getenv("TAVRINO_PRESENT_SPAN");
    long from = 0, to = 0;
    if (text && std::sscanf(text, "%ld:%ld", &from, &to) == 2 && from >= 1 && to > from) span = {from, to};
    return span;
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto present = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static const Span span = spanFromEnvironment();
    static long presents = 0;
    static long long fromMoment = 0;
    present(renderer);
    ++presents;
    if (presents == span.from) {
        fromMoment = monotonicNanoseconds();
        // Run with --instr-atstart=no, everything before runs at valgrind's plain speed.
        CALLGRIND_START_INSTRUMENTATION;
        CALLGRIND_ZERO_STATS;
        return;
    }
    if (presents != span.to) return;
    CALLGRIND_DUMP_STATS;
    if (span.from > 0) CALLGRIND_STOP_INSTRUMENTATION;
    const long long now = monotonicNanoseconds();
    if (const char* path = std::getenv("TAVRINO_FIRST_PRESENT_FILE")) {
        if (std::FILE* file = std::fopen(path, "w")) {
            std::fprintf(file, "%lld\n", now);
            if (span.from > 0) std::fprintf(file, "%lld\n", fromMoment);
            std::fclose(file);
        }
    }
}
