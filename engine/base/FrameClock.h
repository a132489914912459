#pragma once

#include <cstdint>

namespace engine {

/// The time each frame advances the game by. A fixed clock (headless runs, tests) gives the
/// same step every frame and never waits; a real-time clock measures the frame and sleeps
/// out what is left of the frame interval, so the loop neither spins nor drifts.
class FrameClock {
public:
    static FrameClock fixed(int framesPerSecond);
    static FrameClock realTime(int framesPerSecond);

    /// Seconds since the previous tick (the fixed step for a fixed clock).
    float tick();
    /// Sleeps until the next frame is due; returns at once when late, or for a fixed clock.
    void waitForNextFrame();
    /// Forgets the time spent away (the application was in the background).
    void restart();
    /// Paces a real-time clock at most `framesPerSecond` a second from now on; 0 never waits
    /// (the screen's refresh paces, or nothing does). A fixed clock keeps its step.
    void setFramesPerSecond(int framesPerSecond);
    bool isFixed() const { return fixed_; }
    /// Seconds between two frames: the fixed step, or the real-time clock's pacing (0 when it
    /// never waits).
    float getInterval() const { return static_cast<float>(interval_); }

private:
    FrameClock(bool isFixed, int framesPerSecond);
    double now() const;

    bool fixed_;
    double interval_;
    double lastTick_ = 0;
    double nextFrame_ = 0;
};

}  // namespace engine
