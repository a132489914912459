#pragma once

namespace Tavrino {

/// Where level objects report what happened to the ball: the game rules.
class StateReceiver {
public:
    /// Event codes of `stateChanged`; any other code is ignored.
    /// The ball is hit: a life is lost.
    static constexpr int BALL_HIT = 1;
    static constexpr int RING_PASSED = 2;
    /// Grow; data: the contact point on the inflater (`engine::Vec2`, level coordinates).
    static constexpr int BALL_GROW = 3;
    static constexpr int BALL_SHRINK = 4;
    static constexpr int LEVITATION = 5;
    static constexpr int SPEED = 6;
    /// Reversed gravity.
    static constexpr int HELIUM = 7;
    /// data: the top-left corner of the checkpoint's cell (`engine::Vec2`).
    static constexpr int CHECKPOINT_REACHED = 8;
    static constexpr int EXTRA_LIFE = 9;
    static constexpr int EXIT_REACHED = 10;
    /// Sent by nothing in the game; means the same as BALL_HIT.
    static constexpr int BALL_HIT_TOO = 16;

    virtual ~StateReceiver() = default;
    /// code: the object event code (1 hit, 2 ring, 3 grow, 4 shrink, 5 levitation, 6 speed,
    /// 7 helium, 8 checkpoint, 9 extra life, 10 exit). a and b carry nothing the rules read.
    /// data is not owned and only valid during the call.
    virtual void stateChanged(int code, int a, int b, void* data) = 0;
};

}  // namespace Tavrino
