#include "simulation/BallTypeChanger.h"

#include "simulation/GameEvents.h"
#include "simulation/PhysicsWrapper.h"
#include "simulation/StateReceiver.h"

namespace Tavrino {

void BallTypeChanger::setPhysicsWrapper(PhysicsWrapper* world) {
    physics = world;
    // An inflater without a direction has no body; it would be a stray point at the corner.
    bool hasBody = bodyRect.size.width > 0 && bodyRect.size.height > 0;
    if (physics && hasBody) physics->addStaticRectangle(bodyRect, this);
}

void BallTypeChanger::setup(engine::Vec2 cell, BallHandler::Direction facing) {
    position = cell;
    direction = facing;
    bodyRect = bodyRectFor(cell, facing);
}

engine::Rect BallTypeChanger::bodyRectFor(engine::Vec2 cell, BallHandler::Direction) const {
    return {cell, {1, 1}};
}

void BallTypeChanger::touchAt(engine::Vec2 point) {
    contactPoint = point;
    inContact = true;
}

void BallTypeChanger::reportResize(const BallHandler& ball, BallHandler::Size changeableSize, int eventCode) {
    if (!inContact || ball.getSize() != changeableSize) return;
    GameEvents::sounds().playSound("audio/pick.mp3", 1);
    engine::Vec2 point = contactPoint;
    if (listener) listener->stateChanged(eventCode, 0, 1, &point);
    // The rules rebuild the ball's body, which ends this contact and may begin a new one; by
    // then the ball has its new size and nothing more is reported.
    inContact = false;
}

}  // namespace Tavrino
