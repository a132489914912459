#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "simulation/Area.h"
#include "simulation/KeptDrawing.h"
#include "simulation/WaterDrawing.h"

namespace Tavrino {

/// A pool of water: a small ball sinks in it faster, a big ball floats up to its surface.
/// It costs no life and tells the rules nothing; it acts on the ball's gravity and velocity.
class Water : public Area {
public:
    using Drawing = KeptDrawing<WaterDrawing>;

    static constexpr int ID = 32;
    /// Gravity of a small ball in water, relative to normal.
    static constexpr float SINKING_GRAVITY = 1.4f;
    /// Share of its vertical speed a big ball keeps when it plunges in.
    static constexpr float ENTRY_SPEED_KEPT = 0.25f;
    /// Upward velocity change per step that lifts a big ball (level coordinates, y down), and
    /// the weaker one that lets a ball dropped in from above bob at the surface.
    static constexpr float BUOYANCY = 0.8f;
    static constexpr float SURFACE_BUOYANCY = 0.4f;
    /// A big ball rising faster than this (units per second) gets no further push.
    static constexpr float MAX_RISING_SPEED = 8;
    /// A ball dropped in from above sinking faster than this still gets the full push.
    static constexpr float MAX_BOBBING_SINK_SPEED = 2;

    Water();
    ~Water() override;

    void notify(BallHandler& ball) override;
    void setListener(StateReceiver* receiver) override { listener = receiver; }
    void setPhysicsWrapper(PhysicsWrapper* world) override { physics = world; }
    int getId() const override { return ID; }
    engine::Node* toNode() override;
    void reset() override;
    /// Water that was never set up.
    std::unique_ptr<BallListenerCastableToNode> copy() const override;

    using Area::setup;
    /// still: calm water without waves; it only changes the drawing.
    void setup(const engine::Rect& area, bool still) override;

    const engine::Rect& getArea() const { return area; }
    bool isStill() const { return still; }
    bool isBallInWater() const { return inWater; }

private:
    engine::Rect area;
    /// Made on the first `toNode` of a population, released by `reset`.
    Drawing drawable;
    StateReceiver* listener = nullptr;
    PhysicsWrapper* physics = nullptr;
    bool inWater = false;
    bool enteredFromAbove = false;
    bool still = true;
    engine::Vec2 lastBallPosition;
};

}  // namespace Tavrino
