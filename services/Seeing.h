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
    /// How many times their usual size texts are drawn: 1, 1.25 or 1.5.
    static float getTextScale();
    /// Every label draws at the text size in force, those already up included, and the running
    /// screen lays itself out again as after a resize. Done at start; from then on every change
    /// of the setting does it again.
    static void applyTextSize();
};

}  // namespace Tavrino
