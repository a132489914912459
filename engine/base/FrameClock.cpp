/*
 * Supplies the time step of each frame and paces the loop. A real-time clock keeps the last tick,
 * to measure elapsed time, and a deadline for the next frame, to sleep until; a fixed clock uses
 * neither and returns its interval.
 */
#include "engine/base/FrameClock.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

namespace {

/// A frame longer than this (a debugger stop, a hitch) counts as this long.
constexpr double LONGEST_FRAME = 0.25;

}  // namespace

// A rate below 1 counts as 1 here, while setFramesPerSecond takes it as no waiting at all.
FrameClock::FrameClock(bool isFixed, int framesPerSecond)
    : fixed_(isFixed), interval_(1.0 / std::max(framesPerSecond, 1)) {
    restart();
}

FrameClock FrameClock::fixed(int framesPerSecond) { return FrameClock(true, framesPerSecond); }
FrameClock FrameClock::realTime(int framesPerSecond) { return FrameClock(false, framesPerSecond); }

double FrameClock::now() const {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void FrameClock::restart() {
    if (fixed_) return;
    lastTick_ = now();
    nextFrame_ = lastTick_ + interval_;
}

void FrameClock::setFramesPerSecond(int framesPerSecond) {
    if (fixed_) return;
    interval_ = framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0;
    nextFrame_ = lastTick_ + interval_;
}

float FrameClock::tick() {
    if (fixed_) return static_cast<float>(interval_);
    double current = now();
    // A stop of 3 seconds advances the game by 0.25; the rest is dropped, since lastTick_ takes
    // the true time.
    double elapsed = std::clamp(current - lastTick_, 0.0, LONGEST_FRAME);
    lastTick_ = current;
    return static_cast<float>(elapsed);
}

void FrameClock::waitForNextFrame() {
    if (fixed_) return;
    double current = now();
    if (current < nextFrame_) {
        // Whole milliseconds, rounded down: 6.67 left sleeps 6. The next deadline builds on the
        // previous one, not on the wake-up time, so the rounding does not add up.
        SDL_Delay(static_cast<Uint32>((nextFrame_ - current) * 1000.0));
        nextFrame_ += interval_;
    } else {
        // Too late to catch up without rushing frames: pace from now on.
        nextFrame_ = current + interval_;
    }
}

}  // namespace engine
