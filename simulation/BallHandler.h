#pragma once

#include "engine/core/Geometry.h"
#include "simulation/BuiltInIds.h"
#include "simulation/Circle.h"

namespace Tavrino {

/// The player's ball between simulation steps: place and speed in level coordinates, size,
/// the multipliers acting on it, its ground contacts and the bounce-chain state. The physics
/// writes place and speed after every step; rules and level objects change the rest.
class BallHandler {
public:
    /// Inputs, sensors and object orientations. LEFT, RIGHT and TOP are also bit flags that
    /// the physics ORs together for the held inputs.
    enum Direction : int { NONE = 0, LEFT = 1, RIGHT = 2, TOP = 4, BOTTOM = -1 };
    enum Size : int { BIG = 0, SMALL = 1 };

    /// Centre of the ball in level coordinates (y down).
    engine::Vec2 getPosition() const { return position; }
    void setPosition(engine::Vec2 value) { position = value; }
    /// Velocity in units per second in level coordinates: x right, y down, so a rising ball
    /// has a negative y.
    engine::Vec2 getSpeed() const { return speed; }
    void setSpeed(engine::Vec2 value) { speed = value; }
    float getHorisontalSpeed() const { return speed.x; }
    void setHorisontalSpeed(float value) { speed.x = value; }
    float getVerticalSpeed() const { return speed.y; }
    void setVerticalSpeed(float value) { speed.y = value; }
    Size getSize() const { return size; }
    void setSize(Size value) { size = value; }
    bool getLevitationEnabled() const { return levitationEnabled; }
    void setLevitationEnabled(bool value) { levitationEnabled = value; }
    /// Scales the horizontal acceleration and top speed.
    float getSpeedMultiplier() const { return speedMultiplier; }
    void setSpeedMultiplier(float value) { speedMultiplier = value; }
    /// Scales gravity; a negative value makes the ball fall upwards.
    float getGravityMultiplier() const { return gravityMultiplier; }
    void setGravityMultiplier(float value) { gravityMultiplier = value; }
    /// Scales the jump speed; grows with chained jumps from bounce blocks.
    float getJumpEffectMultiplier() const { return jumpEffectMultiplier; }
    void setJumpEffectMultiplier(float value) { jumpEffectMultiplier = value; }

    /// A sensor (BOTTOM or TOP; other directions count nothing) started touching a surface
    /// whose block id is blockId (1 for the level's walls, 0 for object bodies). Any surface
    /// but a bounce block ends the bounce chain.
    void registerGroundCollision(Direction direction, int blockId);
    /// A sensor stopped touching a surface; leaving a bounce block arms the bounce chain.
    void unregisterGroundCollision(Direction direction, int blockId);
    /// 0 when the ball stands on something or levitates and so may jump, 1 in the air. Under
    /// helium (gravity multiplier not above 0) the ceiling is the ground.
    int getPositionState() const {
        int groundContacts = gravityMultiplier > 0 ? bottomContacts : topContacts;
        if (groundContacts != 0) return 0;
        return levitationEnabled ? 0 : 1;
    }
    /// A jump starts: a jump that follows leaving a bounce block goes higher than the last.
    void jump();
    /// The ball's outline in level coordinates.
    Circle getBallCircle() const {
        float diameter = size == BIG ? BuiltInIds::BallSizes::BIG : BuiltInIds::BallSizes::SMALL;
        return Circle{position.x, position.y, diameter / 2};
    }
    /// A big ball jumps 1.2 times as fast.
    float getJumpSpeedMultiplier() const;

private:
    engine::Vec2 position;
    int bottomContacts = 0;
    int topContacts = 0;
    bool levitationEnabled = false;
    Size size = SMALL;
    engine::Vec2 speed;
    float speedMultiplier = BuiltInIds::DEFAULT_SPEED;
    float gravityMultiplier = BuiltInIds::DEFAULT_GRAVITY;
    float jumpEffectMultiplier = BuiltInIds::DEFAULT_JUMP_MULTIPLIER;
    bool leftBounceBlock = false;
};

}  // namespace Tavrino
