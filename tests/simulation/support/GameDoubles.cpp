/*
 * Stands in for the physics, renderer, timers and level objects of a game, recording the calls
 * they get. Doubles given the same log append to it in call order, so a test can check the
 * sequence across them. The physics double moves the ball record and hands it to a hook, and
 * timers run only when fired by key.
 */
#include "tests/simulation/support/GameDoubles.h"

#include <string>

#include "simulation/BallHandler.h"

namespace Tavrino::test {

namespace {

// A null log only turns off the shared sequence; the doubles still fill their own lists and
// counters.
void record(CallLog* log, std::string entry) {
    if (log) log->push_back(std::move(entry));
}

}  // namespace

// The position kept here is the master copy and overwrites the ball's: from x 1, velocity 3 and dt
// 0.5 give 2.5. The hook runs last, so it sees the new speed and position. Without a ball the
// steps and position still advance, but the hook is skipped.
void StubPhysics::update(float dt) {
    record(log, "physics.update");
    ++steps;
    position += velocity * dt;
    if (ball) {
        ball->setSpeed(velocity);
        ball->setPosition(position);
        if (onStep) onStep(steps, *ball);
    }
}

void StubPhysics::addBlock(const BlockData& block, BlockData::Category category) {
    blocks.emplace_back(block.getId(), category);
}

void StubPhysics::addBall(BallHandler& ballRecord) {
    record(log, "physics.addBall");
    // Only the address is kept, so the record must outlive its use here or be dropped through
    // reset.
    ball = &ballRecord;
    position = ballRecord.getPosition();
}

void StubPhysics::updateBallData(bool recreate) {
    ballUpdates.push_back(recreate);
    // Takes over a position set on the record from outside; otherwise the next update would move
    // the ball back to its old path.
    if (ball) position = ball->getPosition();
}

void StubPhysics::fireBallDirectionEvent(BallHandler::Direction direction) {
    inputs.push_back("+" + std::to_string(direction));
}

void StubPhysics::freezeBallDirectionEvent(BallHandler::Direction direction) {
    inputs.push_back("-" + std::to_string(direction));
}

// Steps, inputs and ball updates survive, so a test can count them across a restart. No ball is
// moved again until addBall.
void StubPhysics::reset() {
    record(log, "physics.reset");
    ball = nullptr;
    blocks.clear();
}

void FakeRenderer::addBlock(const BlockData& block, BlockData::Category category) {
    blocks.emplace_back(block.getId(), category);
}

void FakeRenderer::addBall(BallHandler&) {
    record(log, "renderer.addBall");
    ++balls;
}

void FakeRenderer::addBallListenerDrawable(BallListenerCastableToNode* object) {
    record(log, "renderer.addDrawable");
    drawables.push_back(object);
}

void FakeRenderer::updateBallPosition(engine::Vec2 position) {
    record(log, "renderer.updateBallPosition");
    ballPositions.push_back(position);
}

void FakeRenderer::collisionDetected(engine::Vec2, engine::Vec2) {
    // A landing reported after three positions is stored as 3, which is also the index of the next
    // position.
    landings.push_back(static_cast<int>(ballPositions.size()));
}

void FakeRenderer::setResolver(RendererResolver* value) {
    resolver = value;
    ++resolverRegistrations;
}

// Only blocks and drawables are emptied; positions, landings and signals go on accumulating.
void FakeRenderer::reset() {
    record(log, "renderer.reset");
    ++resets;
    blocks.clear();
    drawables.clear();
}

void FakeRenderer::notify(int signal, void* data) {
    Signal seen;
    seen.signal = signal;
    // The signal code alone tells the type behind data, so each cast must match what the sender
    // passes; the score is unsigned, the other counts are int. Values are copied, so the record
    // does not depend on the sender's data staying alive. Other codes are recorded without
    // touching data.
    switch (signal) {
        case SCORE_CHANGED:
            seen.number = static_cast<int>(*static_cast<unsigned*>(data));
            break;
        case EFFECT_STARTED:
            seen.effect = *static_cast<Effect*>(data);
            break;
        case GAME_OVER:
        case LEVEL_WON:
            seen.state = *static_cast<GameProcessor::State*>(data);
            break;
        case LIFE_LOST:
        case RING_PASSED:
        case LIFE_GAINED:
            seen.number = *static_cast<int*>(data);
            break;
        default:
            break;
    }
    signals.push_back(seen);
}

std::vector<int> FakeRenderer::signalCodes() const {
    std::vector<int> codes;
    for (const Signal& s : signals) codes.push_back(s.signal);
    return codes;
}

void ManualScheduler::schedule(Callback callback, const std::string& key, float interval, unsigned repeat,
                               float delay) {
    // The copy has to come before the next line moves the callback away. A call under a key
    // already pending replaces the earlier one.
    everScheduled.push_back(callback);
    pending[key] = Pending{std::move(callback), interval, repeat, delay};
}

bool ManualScheduler::fire(const std::string& key) {
    auto found = pending.find(key);
    if (found == pending.end()) return false;
    // The entry is taken out before its callback runs, so the callback can schedule the same key
    // again without losing the new entry. One fire makes one call, whatever the repeat count, and
    // passes the interval as the elapsed time.
    Pending due = std::move(found->second);
    pending.erase(found);
    due.callback(due.interval);
    return true;
}

void ScriptedObject::notify(BallHandler& ball) {
    record(log, name + ".notify");
    ++notifications;
    // The hook receives the rules by reference, so it is skipped until a listener is set.
    if (onNotify && receiver) onNotify(*receiver, ball);
}

void ScriptedObject::setPhysicsWrapper(PhysicsWrapper* value) {
    record(log, name + ".setPhysicsWrapper");
    physics = value;
}

}  // namespace Tavrino::test
