/*
 * Plays one game by joining a GameInstance to real physics and to a HeadlessRenderer, which serves
 * as both its renderer listener and its scheduler. Each turn of the loop passes on the input that
 * is due, updates the game by one step and ends the frame. The renderer holds the step count and
 * the final state, and either can end the loop. The outcome is then gathered into a Result and
 * hashed.
 */
#include "tools/tavrino-sim/HeadlessRun.h"

#include <memory>

#include "engine/core/RefPtr.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/Fnv1a.h"
#include "simulation/GameInstance.h"
#include "simulation/LevelData.h"
#include "tools/tavrino-sim/HeadlessRenderer.h"

namespace Tavrino {

namespace {

// The order of the calls is part of the hash, so moving, adding or dropping one changes the hash
// of every run. The ball's size, multipliers and levitation are not in Result, so two runs that
// differ just there still get different hashes.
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

HeadlessRun::Result HeadlessRun::play(LevelData& level, const Replay* replay, const Options& options) {
    HeadlessRenderer renderer(GameInstance::DELTA, options.trace);
    auto physics = std::make_unique<Box2dPhysicsWrapper>();
    physics->init();
    engine::RefPtr<GameInstance> game = GameInstance::create();
    game->setPhysics(std::move(physics));
    game->setLevelData(&level);
    // The game is given plain pointers to the renderer, which is declared before it and so is
    // destroyed after it.
    game->setRendererListener(&renderer);
    game->setScheluder(&renderer);
    game->construct();
    // The cast is unchecked and relies on the game's processor being a DefaultGameProcessor.
    auto& rules = static_cast<DefaultGameProcessor&>(*game->getProcessor());

    std::size_t nextChange = 0;
    while (!renderer.getResult() && renderer.getSteps() < options.maxSteps) {
        if (replay) {
            const auto& changes = replay->getChanges();
            // A change goes in once its number of steps is done: step 0 before the first update,
            // step 90 after the ninetieth. Changes at the same step are passed on in their stored
            // order. The scan stops at the first later change and never goes back, so the steps
            // must not decrease.
            for (; nextChange < changes.size() && changes[nextChange].step <= renderer.getSteps(); ++nextChange) {
                const Replay::Change& change = changes[nextChange];
                if (change.pressed) {
                    game->keyPressed(change.control);
                } else {
                    game->keyReleased(change.control);
                }
            }
        }
        // A steady frame of one step: after the first frame every frame runs exactly one.
        game->update(GameInstance::DELTA);
        renderer.endFrame();
    }

    Result result;
    result.finished = renderer.getResult().has_value();
    // When the step limit ends the run the renderer has no result, so the state is read from the
    // rules as it stands.
    result.state = result.finished ? *renderer.getResult() : rules.getState();
    // The empty State takes the place of a stored result.
    result.reward = rules.getReward(GameProcessor::State(), &result.state);
    result.steps = renderer.getSteps();
    result.ballPosition = game->getBall().getPosition();
    result.ballSpeed = game->getBall().getSpeed();
    // Has to come last, since it reads the fields filled in above.
    result.stateHash = hashOf(result, game->getBall());
    return result;
}

}  // namespace Tavrino
