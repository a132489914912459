#include "simulation/BallEffectChanger.h"

#include "simulation/StateReceiver.h"

namespace Tavrino {

void BallEffectChanger::notify(BallHandler& ball) {
    // A touch that began and ended between two steps is not felt.
    if (!inContact || !effectPending) return;
    effectPending = false;
    enableEffect(ball);
}

void BallEffectChanger::reset() {
    BallTypeChanger::reset();
    effectPending = false;
}

void BallEffectChanger::contact(engine::Vec2) {
    if (!inContact) effectPending = true;
    inContact = true;
}

void BallEffectChanger::reportEffect(int eventCode) {
    engine::Vec2 point = contactPoint;
    if (listener) listener->stateChanged(eventCode, 0, 1, &point);
}

}  // namespace Tavrino
