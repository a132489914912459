#include "simulation/Exit.h"

#include "simulation/BallHandler.h"
#include "simulation/BuiltInIds.h"
#include "simulation/GameEvents.h"
#include "simulation/ObjectDrawings.h"
#include "simulation/StateReceiver.h"
#include "simulation/TTU.h"

namespace Tavrino {

Exit::Exit(engine::Vec2 position, BallHandler::Direction direction) { setup(position, direction); }

Exit::~Exit() = default;

void Exit::setup(engine::Vec2 cell, BallHandler::Direction facing) {
    position = cell;
    direction = facing;
    const float side = 2 * BuiltInIds::BLOCK_SIZE - BuiltInIds::POSSIBLE_THRESHOLD / 10;
    bodyRect = {position, {side, side}};
    triggerRect = {position + engine::Vec2(0.75f, 0.75f), {0.5f, 0.5f}};
}

void Exit::setPhysicsWrapper(PhysicsWrapper* world) {
    physics = world;
    // The rules tell the exit the ring count before the world is populated; in a level without
    // rings the gate is open already and must not be built, or the level could not be won.
    if (physics && !isOpen) gate = physics->addStaticRectangle(bodyRect, nullptr);
}

void Exit::emitSignal(int remainingRings) {
    if (remainingRings == 0) {
        if (physics && gate) physics->removeBody(gate);
        gate = nullptr;
        isOpen = true;
    }
    remaining = remainingRings;
    if (drawable) drawable->setRemaining(remaining);
}

void Exit::notify(BallHandler& ball) {
    if (!isOpen) return;
    if (!activated) {
        engine::Vec2 centre(bodyRect.getMidX(), bodyRect.getMidY());
        if (ball.getPosition().distance(centre) <= ACTIVATION_DISTANCE) {
            activated = true;
            if (drawable) drawable->activate();
        }
    }
    if (exited) return;
    if (TTU::rectCircleOverlap(triggerRect, ball.getBallCircle())) {
        GameEvents::sounds().playSound("audio/ring.mp3", 1);
        exited = true;
        if (listener) listener->stateChanged(StateReceiver::EXIT_REACHED, 0, 1, nullptr);
    }
}

engine::Node* Exit::toNode() { return keptDrawingNode(*this, drawable); }

void Exit::reset() {
    drawable.reset();
    // The world was reset before the objects: the gate is gone with it.
    gate = nullptr;
    isOpen = false;
    activated = false;
    exited = false;
    remaining = -1;
}

std::unique_ptr<BallListenerCastableToNode> Exit::copy() const {
    return std::make_unique<Exit>(position, direction);
}

}  // namespace Tavrino
