#pragma once

namespace Tavrino {

/// What the player's seeing settings ask of whatever draws: the one place every screen, window,
/// banner and drawing asks whether to move and how strongly to mark things.
/// Read from the settings in force at each call, so a change on the settings screen holds for
/// everything made after it. Main thread only.
class Seeing {
public:
    /// Nothing shakes, drifts, blinks or breathes, and windows and banners appear in place.
    static bool isMotionReduced();
    /// How long a movement of `seconds` takes: none at all while motion is reduced, so the thing
    /// stands at its end at the next frame.
    static float motionSeconds(float seconds);
    /// Hazards, pick-ups and the exit carry a dark outline and a badge of their kind's shape.
    static bool isHighContrast();
};

}  // namespace Tavrino
