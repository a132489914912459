#pragma once

#include "engine/core/Geometry.h"
#include "simulation/BallListenerCastableToNode.h"

namespace Tavrino {

/// A level object that moves by itself inside a rectangle of the level (the spider).
class Entity : public BallListenerCastableToNode {
public:
    /// The eight compass headings of a moving object, clockwise from up; NONE stands still.
    enum Direction : int {
        NONE = 0,
        TOP = 1,
        TOP_RIGHT = 2,
        RIGHT = 3,
        BOTTOM_RIGHT = 4,
        BOTTOM = 5,
        BOTTOM_LEFT = 6,
        LEFT = 7,
        TOP_LEFT = 8,
    };

    /// The unit vector of a heading in level coordinates (y down); (0, 0) for NONE and for
    /// any value outside the eight headings.
    static engine::Vec2 unitVector(Direction direction) {
        // Read every step by every moving object; indexed by heading.
        constexpr float DIAGONAL = 0.70710677f;
        static constexpr engine::Vec2 UNITS[] = {
            {0, 0}, {0, -1}, {DIAGONAL, -DIAGONAL}, {1, 0}, {DIAGONAL, DIAGONAL},
            {0, 1}, {-DIAGONAL, DIAGONAL}, {-1, 0}, {-DIAGONAL, -DIAGONAL},
        };
        if (direction < TOP || direction > TOP_LEFT) return UNITS[NONE];
        return UNITS[direction];
    }
    /// The heading turned round: TOP and BOTTOM, TOP_RIGHT and BOTTOM_LEFT, ... swap; NONE
    /// (and any value outside the eight headings) stays NONE.
    static Direction opposite(Direction direction);

    /// position: the object's starting top-left corner; first and second span the rectangle
    /// that corner walks in; speed scales the distance covered per simulation step.
    virtual void setup(engine::Vec2 position, engine::Vec2 first, engine::Vec2 second, Direction direction,
                       float speed) = 0;
};

}  // namespace Tavrino
