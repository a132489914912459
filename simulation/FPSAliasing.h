#pragma once

namespace Tavrino {

/// Smooths the frame time with an exponential moving average, so that one slow or fast frame
/// moves the simulation's pace only a little.
class FPSAliasing {
public:
    /// weight: the newest frame counts 1 / weight; initial: the average before any frame, in
    /// seconds.
    FPSAliasing(int weight, float initial) : smoothedFrameTime(initial), weight(weight) {}

    /// Takes one frame time in seconds into the average.
    void add(float frameTime) {
        smoothedFrameTime = (smoothedFrameTime * static_cast<float>(weight - 1) + frameTime) / static_cast<float>(weight);
    }
    /// The smoothed frame time in seconds.
    float get() const { return smoothedFrameTime; }

private:
    float smoothedFrameTime;
    int weight;
};

}  // namespace Tavrino
