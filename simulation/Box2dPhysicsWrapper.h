#pragma once

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "simulation/PhysicsWrapper.h"

namespace Tavrino {

/// The physics world on Box2D. Box2D integrates gravity, collisions and bounces; the ball's
/// horizontal velocity is replaced every step by a speed this wrapper controls from the held
/// inputs, and a jump replaces the vertical velocity. Two thin sensor boxes at the ball's top
/// and bottom tell when it stands on something. Inside, y points up:
/// y(physics) = mapHeight - y(level).
class Box2dPhysicsWrapper final : public PhysicsWrapper {
public:
    /// Gravity of the world, units per second squared (physics y up).
    static constexpr float DEFAULT_GRAVITY = -10.0f;
    /// The ball's gravity scale is its gravity multiplier times this.
    static constexpr float GRAVITY_SCALE = 2.1f;
    /// Jump speed before the multipliers, units per second.
    static constexpr float TOP_VELOCITY = 13.8f;
    /// Change of the controlled horizontal speed per step while left or right is held, units
    /// per second, times the ball's speed multiplier.
    static constexpr float ACCELERATION = 0.4f;
    /// Top controlled horizontal speed, units per second, times the speed multiplier.
    static constexpr float MAX_SPEED = 7.0f;
    /// Restitution of bounce blocks; the ball's own restitution is the same.
    static constexpr float BLOCK_BOUNCE_FACTOR = 0.3f;
    /// Half-width and half-height of each ground sensor box.
    static constexpr float SENSOR_WIDTH = 0.3f;
    static constexpr float SENSOR_HEIGHT = 0.08f;

    /// Where the contact listener sends what the ball's fixtures touch.
    class ContactCallbackHandler {
    public:
        virtual ~ContactCallbackHandler() = default;
        /// A ground sensor started touching other; direction is the sensor's (TOP or BOTTOM).
        virtual void beginGroundContact(b2Fixture* other, b2Fixture* sensor, BallHandler::Direction direction) = 0;
        virtual void endGroundContact(b2Fixture* other, b2Fixture* sensor, BallHandler::Direction direction) = 0;
        /// The ball's circle started touching a body with a listener; point in physics
        /// coordinates.
        virtual void contactAt(PhysicsWrapperCollisionListener* listener, b2Vec2 point) = 0;
        virtual void endContactAt(PhysicsWrapperCollisionListener* listener, b2Vec2 point) = 0;
    };

    /// Counts the sensors' contacts in the ball record and passes the circle's contacts on
    /// to the objects' listeners.
    class BallCallbackHandler : public ContactCallbackHandler {
    public:
        /// Neither is owned; both outlive the handler.
        BallCallbackHandler(BallHandler& ball, Box2dPhysicsWrapper& wrapper) : ball(ball), wrapper(wrapper) {}
        void beginGroundContact(b2Fixture* other, b2Fixture* sensor, BallHandler::Direction direction) override;
        void endGroundContact(b2Fixture* other, b2Fixture* sensor, BallHandler::Direction direction) override;
        void contactAt(PhysicsWrapperCollisionListener* listener, b2Vec2 point) override;
        void endContactAt(PhysicsWrapperCollisionListener* listener, b2Vec2 point) override;

    private:
        BallHandler& ball;
        Box2dPhysicsWrapper& wrapper;
    };

    /// Sorts Box2D's contact begin and end events of the ball's fixtures into ground contacts
    /// of the sensors and object contacts of the circle.
    class WorldContactListener : public b2ContactListener {
    public:
        enum State { BEGIN = 0, END = 1 };

        /// sensors: the ball's top sensor, then its bottom one. Nothing is owned.
        WorldContactListener(std::vector<b2Fixture*> sensors, b2Fixture* ballFixture, ContactCallbackHandler* handler)
            : sensors(std::move(sensors)), ballFixture(ballFixture), handler(handler) {}
        void BeginContact(b2Contact* contact) override;
        void EndContact(b2Contact* contact) override;
        void PreSolve(b2Contact*, const b2Manifold*) override {}
        void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    private:
        void route(b2Contact* contact, State state);

        std::vector<b2Fixture*> sensors;
        b2Fixture* ballFixture;
        ContactCallbackHandler* handler;
    };

    Box2dPhysicsWrapper() = default;
    ~Box2dPhysicsWrapper() override;
    Box2dPhysicsWrapper(const Box2dPhysicsWrapper&) = delete;
    Box2dPhysicsWrapper& operator=(const Box2dPhysicsWrapper&) = delete;

    void update(float dt) override;
    void setWorldSize(engine::Size size) override;
    void addBlock(const BlockData& block, BlockData::Category category) override;
    Body* addStaticRectangle(const engine::Rect& rect, PhysicsWrapperCollisionListener* listener) override;
    void removeBody(Body* body) override;
    void addBall(BallHandler& ball) override;
    engine::Vec2 getBallPosition() const override;
    void updateBallData(bool recreate) override;
    void applyForceToBall(engine::Vec2 v) override;
    void setBallSpeed(engine::Vec2 v) override;
    void addPositionListener(void* listener) override;
    void fireBallDirectionEvent(BallHandler::Direction direction) override;
    void freezeBallDirectionEvent(BallHandler::Direction direction) override;
    void reset() override;
    bool init() override;

    /// Tells listener about a touch of the ball that began (begin true) or ended at point,
    /// given in physics coordinates and passed on in level coordinates.
    void processCollision(PhysicsWrapperCollisionListener* listener, b2Vec2 point, bool begin);

    /// The Box2D world, for tools and tests that inspect the bodies; null before `init`.
    b2World* getWorld() const { return world.get(); }

private:
    void destroyWorld();

    engine::Size worldSize;
    BallHandler* ball = nullptr;
    int directionFlags = 0;
    float horizontalSpeed = 0;
    std::unique_ptr<b2World> world;
    b2Body* ballBody = nullptr;
    /// The one static body that carries every block's fixture; made with the first block.
    b2Body* blockBody = nullptr;
    b2FixtureDef blockFixtureDef;
    b2BodyDef staticBodyDef;
    std::unique_ptr<ContactCallbackHandler> callbackHandler;
    std::unique_ptr<WorldContactListener> contactListener;
    b2Vec2 pendingForce{0, 0};
};

}  // namespace Tavrino
