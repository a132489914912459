/*
 * Applies the water's pull or lift on each notify, depending on whether the ball's position lies
 * in the area and on its size. A small ball sinks under changed gravity; any other is slowed on
 * entry and then pushed up by a force. The inWater flag carries over between steps, so that entry
 * is handled once and gravity is restored on leaving.
 */
#include "simulation/Water.h"

#include "simulation/BallHandler.h"
#include "simulation/BuiltInIds.h"
#include "simulation/ObjectDrawings.h"
#include "simulation/PhysicsWrapper.h"

namespace Tavrino {

Water::Water() = default;

Water::~Water() = default;

void Water::setup(const engine::Rect& rect, bool isStillWater) {
    area = rect;
    still = isStillWater;
}

void Water::notify(BallHandler& ball) {
    // The waves drift once per step.
    if (drawable) drawable->update();
    // Read before the entry slowdown, so the buoyancy tests below use the speed the ball arrived
    // with. Negative means rising, as y grows downwards.
    const float verticalSpeed = ball.getVerticalSpeed();
    if (area.containsPoint(ball.getPosition())) {
        if (ball.getSize() == BallHandler::SMALL) {
            // Helium lifts a small ball out of the water's reach.
            if (ball.getGravityMultiplier() > 0) {
                inWater = true;
                ball.setGravityMultiplier(BuiltInIds::DEFAULT_GRAVITY * SINKING_GRAVITY);
                if (physics) physics->updateBallData(false);
            }
        } else {
            if (!inWater) {
                inWater = true;
                if (physics) physics->setBallSpeed({0, verticalSpeed * ENTRY_SPEED_KEPT});
                // Compares with the previous step's position, which is why that is stored only at
                // the end of notify.
                enteredFromAbove = lastBallPosition.y < area.getMinY();
            }
            if (verticalSpeed > -MAX_RISING_SPEED && physics) {
                bool bobbing = enteredFromAbove && verticalSpeed <= MAX_BOBBING_SINK_SPEED;
                physics->applyForceToBall({0, bobbing ? -SURFACE_BUOYANCY : -BUOYANCY});
            }
            // In water a big ball is under normal gravity, helium or not.
            ball.setGravityMultiplier(BuiltInIds::DEFAULT_GRAVITY);
            if (physics) physics->updateBallData(false);
        }
    } else {
        // A multiplier that is not positive is left alone, so leaving the water does not cancel
        // helium.
        if (inWater && ball.getGravityMultiplier() > 0) {
            ball.setGravityMultiplier(BuiltInIds::DEFAULT_GRAVITY);
            if (physics) physics->updateBallData(false);
        }
        inWater = false;
    }
    lastBallPosition = ball.getPosition();
}

engine::Node* Water::toNode() { return keptDrawingNode(*this, drawable); }

void Water::reset() {
    drawable.reset();
    inWater = false;
}

std::unique_ptr<BallListenerCastableToNode> Water::copy() const { return std::make_unique<Water>(); }

}  // namespace Tavrino
