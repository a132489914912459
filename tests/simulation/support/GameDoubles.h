#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulation/BallListenerCastableToNode.h"
#include "simulation/Effect.h"
#include "simulation/GameProcessor.h"
#include "simulation/PhysicsWrapper.h"
#include "simulation/RendererListener.h"
#include "simulation/Scheduler.h"

namespace Tavrino::test {

/// What happened, in order, across the doubles of one game that share it.
using CallLog = std::vector<std::string>;

/// A physics world without bodies: each step moves the ball by a set velocity and runs an
/// optional hook, so a test decides where the ball is and what it touches.
class StubPhysics : public PhysicsWrapper {
public:
    explicit StubPhysics(CallLog* log = nullptr) : log(log) {}

    void update(float dt) override;
    void setWorldSize(engine::Size size) override { worldSize = size; }
    void addBlock(const BlockData& block, BlockData::Category category) override;
    Body* addStaticRectangle(const engine::Rect&, PhysicsWrapperCollisionListener*) override { return nullptr; }
    void removeBody(Body*) override {}
    void addBall(BallHandler& record) override;
    engine::Vec2 getBallPosition() const override { return position; }
    void updateBallData(bool recreate) override;
    void applyForceToBall(engine::Vec2) override {}
    void setBallSpeed(engine::Vec2) override {}
    void addPositionListener(void*) override {}
    void fireBallDirectionEvent(BallHandler::Direction direction) override;
    void freezeBallDirectionEvent(BallHandler::Direction direction) override;
    void reset() override;
    bool init() override { return true; }

    /// Added to the ball's position every step, in units per second.
    engine::Vec2 velocity;
    /// Runs after the move of every step with the step's number (from 1).
    std::function<void(int step, BallHandler& ball)> onStep;

    CallLog* log;
    BallHandler* ball = nullptr;
    engine::Vec2 position;
    engine::Size worldSize;
    int steps = 0;
    std::vector<std::pair<int, BlockData::Category>> blocks;
    /// The argument of every `updateBallData`.
    std::vector<bool> ballUpdates;
    /// "+1" for a pressed LEFT, "-4" for a released TOP, ...
    std::vector<std::string> inputs;
};

/// One signal of the rules to the renderer, with its data read as the signal says.
struct Signal {
    int signal = 0;
    /// The score, lives or rings the signal carries.
    std::optional<int> number;
    std::optional<Effect> effect;
    std::optional<GameProcessor::State> state;
};

/// A renderer that draws nothing and remembers what it was told.
class FakeRenderer : public RendererListener {
public:
    explicit FakeRenderer(CallLog* log = nullptr) : log(log) {}

    void addBlock(const BlockData& block, BlockData::Category category) override;
    void addBall(BallHandler&) override;
    void addBallListenerDrawable(BallListenerCastableToNode* object) override;
    void updateBallPosition(engine::Vec2 position) override;
    void collisionDetected(engine::Vec2 contact, engine::Vec2 speed) override;
    void setResolver(RendererResolver* value) override;
    void runActionOnRenderer(engine::Action*) override {}
    float getLevelScale() const override { return scale; }
    void setLevelScale(float value) override { scale = value; }
    void reset() override;
    void notify(int signal, void* data) override;

    std::vector<int> signalCodes() const;

    CallLog* log;
    RendererResolver* resolver = nullptr;
    int resolverRegistrations = 0;
    std::vector<std::pair<int, BlockData::Category>> blocks;
    std::vector<BallListenerCastableToNode*> drawables;
    int balls = 0;
    int resets = 0;
    std::vector<engine::Vec2> ballPositions;
    /// The step (counted by ball positions) of every landing.
    std::vector<int> landings;
    std::vector<Signal> signals;
    float scale = 1;
};

/// Timers that run only when the test says so.
class ManualScheduler : public Scheduler {
public:
    struct Pending {
        Callback callback;
        float interval = 0;
        unsigned repeat = 0;
        float delay = 0;
    };

    void schedule(Callback callback, const std::string& key, float interval, unsigned repeat, float delay) override;
    bool isPending(const std::string& key) const { return pending.count(key) != 0; }
    /// Runs the pending call under key as if its time had come; false when there is none.
    bool fire(const std::string& key);

    std::map<std::string, Pending> pending;
    /// Every call ever scheduled, replaced ones included, in order.
    std::vector<Callback> everScheduled;
};

/// A level object that does what the test scripts and remembers what it heard.
class ScriptedObject : public BallListenerCastableToNode {
public:
    explicit ScriptedObject(int id, std::string name = "object", CallLog* log = nullptr)
        : id(id), name(std::move(name)), log(log) {}

    void notify(BallHandler& ball) override;
    void emitSignal(int value) override { signals.push_back(value); }
    void setListener(StateReceiver* value) override { receiver = value; }
    void setPhysicsWrapper(PhysicsWrapper* value) override;
    int getId() const override { return id; }
    engine::Node* toNode() override { return nullptr; }
    void reset() override { ++resets; }
    std::unique_ptr<BallListenerCastableToNode> copy() const override {
        return std::make_unique<ScriptedObject>(id, name, log);
    }

    int id;
    std::string name;
    CallLog* log;
    /// Runs in every `notify`, with the rules this object reports to.
    std::function<void(StateReceiver& rules, BallHandler& ball)> onNotify;
    StateReceiver* receiver = nullptr;
    PhysicsWrapper* physics = nullptr;
    int notifications = 0;
    int resets = 0;
    std::vector<int> signals;
};

}  // namespace Tavrino::test
