/*
 * Runs a level frame by frame, feeding replay changes and an optional callback into the game, then
 * updating it and its renderer by one step's time. The renderer's step count is the clock for the
 * replay, the step limit and the result. The result ends in a hash over the outcome and the ball,
 * by which two runs can be compared.
 */
#include "simulation/HeadlessRun.h"

#include <memory>
#include <utility>

#include "engine/core/RefPtr.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/Fnv1a.h"
#include "simulation/GameInstance.h"
#include "simulation/LevelData.h"
#include "simulation/HeadlessRenderer.h"

namespace Tavrino {

namespace {

// The order and types of the values fed in are part of the hash, so changing either changes it for
// the same run. The ball's size and multipliers go in too, though Result does not carry them.
std::uint64_t hashOf(const HeadlessRun::Result& result, const BallHandler& ball) {
    Fnv1a hash;
    const GameProcessor::State& state = result.state;
    hash.add(state.passed);
    hash.add(state.lives);
    hash.add(state.rings);
    hash.add(state.checkpoints);
    hash.add(state.score);
    hash.add(state.stars);
    hash.add(state.distance);
    hash.add(result.finished);
    hash.add(result.reward);
    hash.add(result.steps);
    hash.add(result.ballPosition.x);
    hash.add(result.ballPosition.y);
    hash.add(result.ballSpeed.x);
    hash.add(result.ballSpeed.y);
    hash.add(static_cast<int>(ball.getSize()));
    hash.add(ball.getSpeedMultiplier());
    hash.add(ball.getGravityMultiplier());
    hash.add(ball.getJumpEffectMultiplier());
    hash.add(ball.getLevitationEnabled());
    return hash.get();
}

}  // namespace

// The renderer is declared before the game, so it is destroyed only after the game, which holds a
// pointer to it, has been released. Physics, level, renderer and assists are all set before
// construct().
HeadlessRun::HeadlessRun(LevelData& level, const Replay* input, std::ostream* trace)
    : renderer(GameInstance::DELTA, trace), game(GameInstance::create()), replay(input) {
    auto physics = std::make_unique<Box2dPhysicsWrapper>();
    physics->init();
    game->setPhysics(std::move(physics));
    game->setLevelData(&level);
    game->setRendererListener(&renderer);
    if (replay) game->setAssists(Assists::fromNames(replay->getAssists()).valueOr(Assists()));
    game->construct();
}

bool HeadlessRun::frame(const std::function<bool(GameInstance&, int)>& beforeStep) {
    if (hasEnded()) return false;
    if (replay) {
        const auto& changes = replay->getChanges();
        // A change for step 5 goes out in the frame that begins with 5 steps done. The cursor
        // stops at the first change not yet due, so the changes must be sorted by step.
        for (; nextChange < changes.size() && changes[nextChange].step <= renderer.getSteps(); ++nextChange) {
            const Replay::Change& change = changes[nextChange];
            if (change.pressed) {
                game->keyPressed(change.control);
            } else {
                game->keyReleased(change.control);
            }
        }
    }
    // Stopping here leaves this step's replay changes already delivered, and they are not sent
    // again.
    if (beforeStep && !beforeStep(*game, renderer.getSteps())) return false;
    // A steady frame of one step: after the first frame every frame runs exactly one.
    game->update(GameInstance::DELTA);
    // Comes after the update, so a life lost in this frame already uses up its first frame of
    // waiting.
    renderer.endFrame();
    return true;
}

HeadlessRun::Result HeadlessRun::getResult() const {
    auto& rules = static_cast<const DefaultGameProcessor&>(*game->getProcessor());
    Result result;
    result.finished = hasEnded();
    result.state = result.finished ? *renderer.getResult() : rules.getState();
    result.reward = rules.getReward(GameProcessor::State(), &result.state);
    result.steps = renderer.getSteps();
    result.ballPosition = game->getBall().getPosition();
    result.ballSpeed = game->getBall().getSpeed();
    result.stateHash = hashOf(result, game->getBall());
    return result;
}

HeadlessRun::Result HeadlessRun::play(LevelData& level, const Replay* replay, const Options& options) {
    HeadlessRun run(level, replay, options.trace);
    // The limit counts steps, not frames; with a maxSteps of 0 no frame runs at all.
    while (run.getSteps() < options.maxSteps && run.frame(options.beforeStep)) {
    }
    return run.getResult();
}

}  // namespace Tavrino
