#pragma once

#include "simulation/BallTypeChanger.h"

namespace Tavrino {

/// A solid block that starts a timed effect on the ball (levitation, speed, helium): once per
/// new touch, however long the touch lasts.
class BallEffectChanger : public BallTypeChanger {
public:
    /// Starts the effect when a touch began since the last one was used.
    void notify(BallHandler& ball) override;
    void reset() override;
    /// Only the beginning of a new touch arms the effect.
    void contact(engine::Vec2 point) override;
    /// Reports the kind's effect to the rules.
    virtual void enableEffect(BallHandler& ball) = 0;

    bool isEffectPending() const { return effectPending; }

protected:
    /// Reports the event code with the block's point, which stays (0, 0).
    void reportEffect(int eventCode);

    bool effectPending = false;
};

}  // namespace Tavrino
