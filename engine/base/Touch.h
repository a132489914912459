#pragma once

#include "engine/core/Geometry.h"

namespace engine {

/// One finger (or the mouse's left button) on the screen, in design units with y up.
class Touch {
public:
    /// The id of the mouse's touch; every finger has an id of its own above it. The game screen
    /// asks where a touch came from: its play buttons may be for fingers only.
    static constexpr int MOUSE_ID = 0;

    Touch(int id, Vec2 location) : id_(id), start_(location), previous_(location), location_(location) {}

    int getId() const { return id_; }
    /// Whether a finger makes this touch, not the mouse.
    bool isFinger() const { return id_ != MOUSE_ID; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }
    void moveTo(Vec2 location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Vec2 start_;
    Vec2 previous_;
    Vec2 location_;
};

}  // namespace engine
