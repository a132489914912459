/*
 * Builds ball records and keeps what level objects report to the rules or ask of the physics, so
 * tests can inspect it afterwards.
 */
#include "tests/simulation/support/ObjectTestDoubles.h"

#include <cstdint>

namespace Tavrino::test {

BallHandler ballAt(engine::Vec2 position, BallHandler::Size size) {
    BallHandler ball;
    ball.setPosition(position);
    ball.setSize(size);
    return ball;
}

void RecordingStateReceiver::stateChanged(int code, int a, int b, void* data) {
    Report report{code, a, b, std::nullopt, std::nullopt};
    // Null data leaves both optionals empty. Otherwise the code picks the type to read, and the
    // value is copied because the pointer may not outlive the call.
    if (data) {
        // Spikes send their hit rectangle; every other sender with data sends a point.
        if (code == StateReceiver::BALL_HIT) {
            report.rect = *static_cast<const engine::Rect*>(data);
        } else {
            report.point = *static_cast<const engine::Vec2*>(data);
        }
    }
    reports.push_back(report);
}

std::vector<int> RecordingStateReceiver::codes() const {
    std::vector<int> result;
    for (const Report& report : reports) result.push_back(report.code);
    return result;
}

// Handles count from 1, so none is null, and the list never shrinks here, so none repeats: the
// third rectangle gets 3 even after a removal.
PhysicsWrapper::Body* RecordingPhysics::addStaticRectangle(const engine::Rect& rect,
                                                           PhysicsWrapperCollisionListener* listener) {
    // Handles only need to be distinct and never dereferenced.
    auto* handle = reinterpret_cast<Body*>(static_cast<std::uintptr_t>(rectangles.size() + 1));
    rectangles.push_back({rect, listener, handle});
    return handle;
}

}  // namespace Tavrino::test
