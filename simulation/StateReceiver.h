#pragma once

namespace Tavrino {

/// Where level objects report what happened to the ball: the game rules.
class StateReceiver {
public:
    virtual ~StateReceiver() = default;
    /// code: the object event code (1 hit, 2 ring, 3 grow, 4 shrink, 5 levitation, 6 speed,
    /// 7 helium, 8 checkpoint, 9 extra life, 10 exit). a and b carry nothing the rules read.
    /// data is not owned and only valid during the call.
    virtual void stateChanged(int code, int a, int b, void* data) = 0;
};

}  // namespace Tavrino
