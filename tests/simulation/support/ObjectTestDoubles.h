#pragma once

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "simulation/BallHandler.h"
#include "simulation/PhysicsWrapper.h"
#include "simulation/StateReceiver.h"

namespace Tavrino::test {

/// One report of a level object to the rules, with its data copied out while it was valid.
struct Report {
    int code = 0;
    int a = 0;
    int b = 0;
    /// The point a grow, shrink, effect, checkpoint or bubble report carries.
    std::optional<engine::Vec2> point;
    /// The hit rectangle a spike's report carries.
    std::optional<engine::Rect> rect;
};

/// A ball record at a place, of a size, as the physics leaves it after a step.
BallHandler ballAt(engine::Vec2 position, BallHandler::Size size = BallHandler::SMALL);

/// Rules that only remember what the objects told them.
class RecordingStateReceiver : public StateReceiver {
public:
    void stateChanged(int code, int a, int b, void* data) override;

    std::vector<int> codes() const;

    std::vector<Report> reports;
};

/// A physics world that builds nothing and remembers what the objects asked of it.
class RecordingPhysics : public PhysicsWrapper {
public:
    struct StaticRectangle {
        engine::Rect rect;
        PhysicsWrapperCollisionListener* listener = nullptr;
        Body* handle = nullptr;
    };

    void update(float) override {}
    void setWorldSize(engine::Size) override {}
    void addBlock(const BlockData&, BlockData::Category) override {}
    Body* addStaticRectangle(const engine::Rect& rect, PhysicsWrapperCollisionListener* listener) override;
    void removeBody(Body* body) override { removed.push_back(body); }
    void addBall(BallHandler&) override {}
    engine::Vec2 getBallPosition() const override { return {}; }
    void updateBallData(bool recreate) override { ballUpdates.push_back(recreate); }
    void applyForceToBall(engine::Vec2 v) override { forces.push_back(v); }
    void setBallSpeed(engine::Vec2 v) override { speeds.push_back(v); }
    void addPositionListener(void*) override {}
    void fireBallDirectionEvent(BallHandler::Direction) override {}
    void freezeBallDirectionEvent(BallHandler::Direction) override {}
    void reset() override {}
    bool init() override { return true; }

    std::vector<StaticRectangle> rectangles;
    std::vector<Body*> removed;
    std::vector<bool> ballUpdates;
    std::vector<engine::Vec2> forces;
    std::vector<engine::Vec2> speeds;
};

}  // namespace Tavrino::test
