#include "simulation/Box2dPhysicsWrapper.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "simulation/BuiltInIds.h"
#include "simulation/PhysicsWrapperCollisionListener.h"

namespace Tavrino {

namespace {

constexpr int VELOCITY_ITERATIONS = 3;
constexpr int POSITION_ITERATIONS = 3;
/// The block id that the level's four walls carry, so the ball's sensors take them for
/// wall blocks.
constexpr int WALL_BLOCK = 1;
constexpr int HORIZONTAL_INPUTS = BallHandler::LEFT | BallHandler::RIGHT;
/// How much the controlled speed shrinks per step, times the speed multiplier, when neither
/// or both of left and right are held.
constexpr float BRAKING = 0.5f;
constexpr float BALL_RESTITUTION = 0.3f;
/// Half-extent of a half block's triangle and of the inset sides of full blocks: Box2D's
/// polygon skin of b2_polygonRadius (0.01) then ends exactly on the grid line.
constexpr float INSET_HALF_SIZE = BuiltInIds::BLOCK_HALF_SIZE - b2_polygonRadius;
/// A full block open on one side only is pulled in on that side alone.
constexpr float ONE_SIDE_INSET_HALF_SIZE = BuiltInIds::BLOCK_HALF_SIZE - b2_polygonRadius / 2;
/// The side walls reach this far beyond the level's height, and the ceiling hangs this far
/// above the level's top, so a ball thrown high still comes back.
constexpr float WALL_OVERHANG = 40.0f;
constexpr float CEILING_GAP = 20.0f;

// Box2D 2.4 keeps user data as a uintptr_t where 2.3 kept a void*; the game's values are
// small signed ints (block ids, and -1 for the bottom sensor) or listener pointers.
b2FixtureUserData fixtureValue(int value) {
    b2FixtureUserData data;
    data.pointer = static_cast<std::uintptr_t>(static_cast<std::intptr_t>(value));
    return data;
}

int fixtureValueOf(b2Fixture* fixture) {
    return static_cast<int>(static_cast<std::intptr_t>(fixture->GetUserData().pointer));
}

PhysicsWrapperCollisionListener* listenerOf(b2Body* body) {
    return reinterpret_cast<PhysicsWrapperCollisionListener*>(body->GetUserData().pointer);
}

float sign(float value) { return value > 0 ? 1.0f : (value < 0 ? -1.0f : 0.0f); }

}  // namespace

void Box2dPhysicsWrapper::BallCallbackHandler::beginGroundContact(b2Fixture* other, b2Fixture*,
                                                                  BallHandler::Direction direction) {
    ball.registerGroundCollision(direction, fixtureValueOf(other));
}

void Box2dPhysicsWrapper::BallCallbackHandler::endGroundContact(b2Fixture* other, b2Fixture*,
                                                                BallHandler::Direction direction) {
    ball.unregisterGroundCollision(direction, fixtureValueOf(other));
}

void Box2dPhysicsWrapper::BallCallbackHandler::contactAt(PhysicsWrapperCollisionListener* listener, b2Vec2 point) {
    wrapper.processCollision(listener, point, true);
}

void Box2dPhysicsWrapper::BallCallbackHandler::endContactAt(PhysicsWrapperCollisionListener* listener, b2Vec2 point) {
    wrapper.processCollision(listener, point, false);
}

void Box2dPhysicsWrapper::WorldContactListener::BeginContact(b2Contact* contact) { route(contact, BEGIN); }

void Box2dPhysicsWrapper::WorldContactListener::EndContact(b2Contact* contact) { route(contact, END); }

void Box2dPhysicsWrapper::WorldContactListener::route(b2Contact* contact, State state) {
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    for (b2Fixture* sensor : sensors) {
        if (a != sensor && b != sensor) continue;
        b2Fixture* other = a == sensor ? b : a;
        auto direction = static_cast<BallHandler::Direction>(fixtureValueOf(sensor));
        if (state == BEGIN) {
            handler->beginGroundContact(other, sensor, direction);
        } else {
            handler->endGroundContact(other, sensor, direction);
        }
    }
    if (a != ballFixture && b != ballFixture) return;
    b2Fixture* other = a == ballFixture ? b : a;
    PhysicsWrapperCollisionListener* listener = listenerOf(other->GetBody());
    if (!listener) return;
    // An ending contact usually has no points left; its point carries nothing then.
    b2Vec2 point(0, 0);
    if (contact->GetManifold()->pointCount > 0) {
        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        point = manifold.points[0];
    }
    if (state == BEGIN) {
        handler->contactAt(listener, point);
    } else {
        handler->endContactAt(listener, point);
    }
}

Box2dPhysicsWrapper::~Box2dPhysicsWrapper() { destroyWorld(); }

void Box2dPhysicsWrapper::destroyWorld() {
    // The world goes first so that it never points at a contact listener that is gone.
    // Destroying a world reports no contact ends.
    world.reset();
    ballBody = nullptr;
    blockBody = nullptr;
    contactListener.reset();
    callbackHandler.reset();
}

bool Box2dPhysicsWrapper::init() {
    world = std::make_unique<b2World>(b2Vec2(0, DEFAULT_GRAVITY));
    blockFixtureDef = b2FixtureDef();
    blockFixtureDef.density = 1;
    blockFixtureDef.friction = 0;
    blockFixtureDef.restitution = 0;
    staticBodyDef = b2BodyDef();
    staticBodyDef.type = b2_staticBody;
    return true;
}

void Box2dPhysicsWrapper::reset() {
    destroyWorld();
    pendingForce.SetZero();
    directionFlags = 0;
    horizontalSpeed = 0;
    init();
}

void Box2dPhysicsWrapper::setWorldSize(engine::Size size) {
    worldSize = size;
    if (!world) return;
    float w = size.width;
    float h = size.height;
    struct Wall {
        float halfWidth;
        float halfHeight;
        b2Vec2 centre;
    };
    const Wall walls[] = {
        {0.5f, h + WALL_OVERHANG, b2Vec2(-0.5f, 0)},
        {0.5f, h + WALL_OVERHANG, b2Vec2(w + 0.5f, 0)},
        {w, 0.5f, b2Vec2(w / 2, -0.5f)},
        {w, 0.5f, b2Vec2(w / 2, h + CEILING_GAP + 0.5f)},
    };
    for (const Wall& wall : walls) {
        b2PolygonShape shape;
        shape.SetAsBox(wall.halfWidth, wall.halfHeight);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = 1;
        fixture.friction = 0;
        fixture.restitution = 0;
        fixture.userData = fixtureValue(WALL_BLOCK);
        b2BodyDef body = staticBodyDef;
        body.position = wall.centre;
        world->CreateBody(&body)->CreateFixture(&fixture);
    }
}

void Box2dPhysicsWrapper::addBlock(const BlockData& block, BlockData::Category category) {
    if (!world) return;
    int id = block.getId();
    blockFixtureDef.restitution = BlockData::BlockType::isBounce(id) ? BLOCK_BOUNCE_FACTOR : 0;

    // Every block is a fixture of one static body placed at the origin, so the shapes below
    // are set in world coordinates. The contacts, sensors and user values are those of one body
    // per block; a world of thousands of static bodies only steps many times slower.
    b2Vec2 centre(block.getPosition().x + BuiltInIds::BLOCK_HALF_SIZE,
                  worldSize.height - block.getPosition().y - BuiltInIds::BLOCK_HALF_SIZE);
    b2PolygonShape shape;
    if (int half = BlockData::BlockType::isHalfBlock(id); half != 0) {
        constexpr float a = INSET_HALF_SIZE;
        // Each triangle fills the half of the cell named by the corner of its right angle.
        const b2Vec2 triangles[4][3] = {
            {{-a, a}, {-a, -a}, {a, a}},
            {{-a, a}, {a, -a}, {a, a}},
            {{a, a}, {-a, -a}, {a, -a}},
            {{-a, a}, {-a, -a}, {a, -a}},
        };
        if (half >= 1 && half <= 4) {
            b2Vec2 vertices[3];
            for (int i = 0; i < 3; ++i) vertices[i] = centre + triangles[half - 1][i];
            shape.Set(vertices, 3);
        } else {
            shape.SetAsBox(a, a, centre, 0);
        }
    } else {
        // Sides towards open space are pulled in so the skin ends on the grid line; sides
        // towards solid blocks or the level's edge sit on it and overlap the neighbour's
        // skin, so the ball rolls over the seams. Full bounce blocks count as solid here.
        std::uint32_t open = category.neighbours ^ category.bounceNeighbours;
        bool leftOpen = (open & BlockData::CategoryId::LEFT) != 0;
        bool rightOpen = (open & BlockData::CategoryId::RIGHT) != 0;
        if (leftOpen && rightOpen) {
            shape.SetAsBox(INSET_HALF_SIZE, BuiltInIds::BLOCK_HALF_SIZE, centre, 0);
        } else if (leftOpen || rightOpen) {
            float offset = (leftOpen ? 1 : -1) * (BuiltInIds::BLOCK_HALF_SIZE - ONE_SIDE_INSET_HALF_SIZE);
            shape.SetAsBox(ONE_SIDE_INSET_HALF_SIZE, BuiltInIds::BLOCK_HALF_SIZE, centre + b2Vec2(offset, 0), 0);
        } else {
            shape.SetAsBox(BuiltInIds::BLOCK_HALF_SIZE, BuiltInIds::BLOCK_HALF_SIZE, centre, 0);
        }
    }

    if (!blockBody) blockBody = world->CreateBody(&staticBodyDef);
    b2FixtureDef fixture = blockFixtureDef;
    fixture.shape = &shape;
    fixture.userData = fixtureValue(id);
    blockBody->CreateFixture(&fixture);
}

PhysicsWrapper::Body* Box2dPhysicsWrapper::addStaticRectangle(const engine::Rect& rect,
                                                              PhysicsWrapperCollisionListener* listener) {
    if (!world) return nullptr;
    b2PolygonShape shape;
    shape.SetAsBox(rect.size.width / 2, rect.size.height / 2);
    b2BodyDef bodyDef = staticBodyDef;
    bodyDef.position.Set(rect.getMidX(), worldSize.height - rect.getMidY());
    bodyDef.userData.pointer = reinterpret_cast<std::uintptr_t>(listener);
    b2FixtureDef fixture = blockFixtureDef;
    fixture.shape = &shape;
    // Object bodies never bounce; the template's restitution is whatever the last block was.
    fixture.restitution = 0;
    fixture.userData = fixtureValue(0);
    b2Body* body = world->CreateBody(&bodyDef);
    body->CreateFixture(&fixture);
    return reinterpret_cast<Body*>(body);
}

void Box2dPhysicsWrapper::removeBody(Body* body) {
    if (!world || !body) return;
    world->DestroyBody(reinterpret_cast<b2Body*>(body));
}

void Box2dPhysicsWrapper::addBall(BallHandler& target) {
    if (!world) return;
    if (ballBody) {
        // Destroying the body ends its contacts through the listener still installed, which
        // brings the ball's contact counters back to 0.
        world->DestroyBody(ballBody);
        ballBody = nullptr;
    }
    ball = &target;
    horizontalSpeed = 0;

    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position.Set(target.getPosition().x, worldSize.height - target.getPosition().y);
    bodyDef.allowSleep = true;
    bodyDef.awake = true;
    // The ball never turns; its rolling is only drawn.
    bodyDef.fixedRotation = true;
    bodyDef.bullet = false;
    bodyDef.enabled = true;
    bodyDef.gravityScale = target.getGravityMultiplier() * GRAVITY_SCALE;
    ballBody = world->CreateBody(&bodyDef);

    float radius = target.getBallCircle().r;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef circleFixture;
    circleFixture.shape = &circle;
    circleFixture.density = 1;
    circleFixture.friction = 0;
    circleFixture.restitution = BALL_RESTITUTION;
    circleFixture.userData = fixtureValue(0);
    b2Fixture* ballFixture = ballBody->CreateFixture(&circleFixture);

    auto addSensor = [&](float centreY, BallHandler::Direction direction) {
        b2PolygonShape box;
        box.SetAsBox(SENSOR_WIDTH, SENSOR_HEIGHT, b2Vec2(0, centreY), 0);
        b2FixtureDef sensor;
        sensor.shape = &box;
        sensor.density = 1;
        sensor.friction = 0;
        sensor.restitution = 0;
        sensor.isSensor = true;
        sensor.userData = fixtureValue(direction);
        return ballBody->CreateFixture(&sensor);
    };
    b2Fixture* bottomSensor = addSensor(-radius, BallHandler::BOTTOM);
    b2Fixture* topSensor = addSensor(radius, BallHandler::TOP);

    auto handler = std::make_unique<BallCallbackHandler>(target, *this);
    auto listener = std::make_unique<WorldContactListener>(std::vector<b2Fixture*>{topSensor, bottomSensor},
                                                           ballFixture, handler.get());
    world->SetContactListener(listener.get());
    contactListener = std::move(listener);
    callbackHandler = std::move(handler);
}

engine::Vec2 Box2dPhysicsWrapper::getBallPosition() const {
    if (!ballBody) return {};
    b2Vec2 position = ballBody->GetPosition();
    return {position.x, worldSize.height - position.y};
}

void Box2dPhysicsWrapper::update(float dt) {
    if (!world) return;
    world->Step(dt, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    if (!ballBody) return;

    b2Vec2 velocity = ballBody->GetLinearVelocity();
    ball->setVerticalSpeed(-velocity.y);
    ball->setPosition(getBallPosition());

    // Turning round starts again from 0 instead of braking through the old speed.
    float m = ball->getSpeedMultiplier();
    float h = horizontalSpeed;
    switch (directionFlags & HORIZONTAL_INPUTS) {
        case BallHandler::RIGHT:
            if (h < 0) h = 0;
            h = std::min(h + ACCELERATION * m, MAX_SPEED * m);
            break;
        case BallHandler::LEFT:
            if (h > 0) h = 0;
            h = std::max(h - ACCELERATION * m, -MAX_SPEED * m);
            break;
        default:
            h = sign(h) * std::max(std::fabs(h) - BRAKING * m, 0.0f);
            break;
    }
    horizontalSpeed = h;

    ball->setHorisontalSpeed(velocity.x);

    // A held jump jumps again in every step in which the ball is back on the ground.
    if ((directionFlags & BallHandler::TOP) != 0 && ball->getPositionState() == 0) {
        ball->jump();
        float up = std::signbit(ball->getGravityMultiplier()) ? -1.0f : 1.0f;
        float jumpSpeed = up * ball->getJumpSpeedMultiplier() * ball->getJumpEffectMultiplier() * TOP_VELOCITY;
        ballBody->SetLinearVelocity(b2Vec2(ballBody->GetLinearVelocity().x, jumpSpeed));
    }

    ballBody->SetLinearVelocity(b2Vec2(h + pendingForce.x, ballBody->GetLinearVelocity().y + pendingForce.y));
    pendingForce.SetZero();
}

void Box2dPhysicsWrapper::updateBallData(bool recreate) {
    if (!ballBody) return;
    if (recreate) {
        addBall(*ball);
    } else if (const b2Vec2 position(ball->getPosition().x, worldSize.height - ball->getPosition().y);
               position != ballBody->GetPosition()) {
        // Water asks every step with the ball where Box2D left it; moving a body by hand makes
        // Box2D put it back into its tree and look for its contacts again.
        ballBody->SetTransform(position, ballBody->GetAngle());
    }
    ballBody->SetGravityScale(ball->getGravityMultiplier() * GRAVITY_SCALE);
    // A ball resting on the ceiling under helium has gone to sleep; moving it or turning its
    // gravity round does not wake it, and it would hang there until the player steers.
    ballBody->SetAwake(true);
}

void Box2dPhysicsWrapper::applyForceToBall(engine::Vec2 v) { pendingForce += b2Vec2(v.x, -v.y); }

void Box2dPhysicsWrapper::setBallSpeed(engine::Vec2 v) {
    if (!ballBody) return;
    ballBody->SetLinearVelocity(b2Vec2(v.x, -v.y));
}

void Box2dPhysicsWrapper::addPositionListener(void*) {}

void Box2dPhysicsWrapper::fireBallDirectionEvent(BallHandler::Direction direction) {
    // BOTTOM names the ground sensor, not an input.
    if (direction < 0) return;
    if ((direction & HORIZONTAL_INPUTS) != 0) {
        // A new horizontal input replaces the other one but keeps a held jump.
        directionFlags = (directionFlags & BallHandler::TOP) | direction;
    } else {
        directionFlags |= direction;
    }
}

void Box2dPhysicsWrapper::freezeBallDirectionEvent(BallHandler::Direction direction) {
    if (direction < 0) return;
    if ((directionFlags & direction) != 0) directionFlags ^= direction;
}

void Box2dPhysicsWrapper::processCollision(PhysicsWrapperCollisionListener* listener, b2Vec2 point, bool begin) {
    engine::Vec2 levelPoint(point.x, worldSize.height - point.y);
    if (begin) {
        listener->contact(levelPoint);
    } else {
        listener->endContact(levelPoint);
    }
}

}  // namespace Tavrino
