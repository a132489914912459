#pragma once

#include "simulation/BallHandler.h"

namespace Tavrino {

/// The player's controls as the running game hears them: left, right and jump.
class GameInteractionTouchHandler {
public:
    virtual ~GameInteractionTouchHandler() = default;
    virtual void keyPressed(BallHandler::Direction direction) = 0;
    virtual void keyReleased(BallHandler::Direction direction) = 0;
    /// Lets go of every control, held or not, so that no input stays held (after a pause or a
    /// lost focus).
    virtual void resetInput() {
        keyReleased(BallHandler::TOP);
        keyReleased(BallHandler::LEFT);
        keyReleased(BallHandler::RIGHT);
    }
};

}  // namespace Tavrino
