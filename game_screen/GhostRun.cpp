#include "game_screen/GhostRun.h"

#include <fmt/format.h>

#include <utility>

#include "simulation/Assists.h"
#include "simulation/GameEvents.h"
#include "simulation/LevelHash.h"

namespace Tavrino {

engine::Result<std::unique_ptr<GhostRun>> GhostRun::create(const BestRuns::Run& run, LevelData& level) {
    engine::Result<Replay> replay = Replay::fromText(run.replay);
    if (!replay) return engine::fail("the best run's replay: " + replay.error());
    if (replay->getLevelHash() != level.getContentHash()) {
        return engine::fail(fmt::format("the best run was won on the level {}, which is now {}",
                                        LevelHash::toHex(replay->getLevelHash()), LevelHash::toHex(level.getContentHash())));
    }
    // Its game would play without the help it won with, and lose.
    if (engine::Result<Assists> assists = Assists::fromNames(replay->getAssists()); !assists) {
        return engine::fail("the best run's replay: " + assists.error());
    }
    return std::unique_ptr<GhostRun>(new GhostRun(std::move(*replay), run.steps, level));
}

GhostRun::GhostRun(Replay input, int steps, LevelData& data) : replay(std::move(input)), recordedSteps(steps), level(&data) {
    const GameEvents::Muted muted;
    game = std::make_unique<HeadlessRun>(data, &replay);
}

void GhostRun::followTo(int steps) {
    // The ghost's rings, bubbles and bumps are neither heard nor counted for the player.
    const GameEvents::Muted muted;
    // A lost life holds the ghost's game for a while without a step: the frames it takes are
    // bounded, so a game that stopped stepping for good cannot hold the player's frame.
    int framesLeft = steps - game->getSteps() + 2 * static_cast<int>(HeadlessRenderer::LIFE_LOST_TIME / GameInstance::DELTA) + 2;
    while (standing == Standing::RACING && game->getSteps() < steps && framesLeft-- > 0) game->frame();
    if (standing != Standing::RACING) return;
    if (game->hasEnded()) {
        const HeadlessRun::Result result = game->getResult();
        standing = result.state.passed && result.steps == recordedSteps ? Standing::FINISHED : Standing::FAILED;
    } else if (game->getSteps() > recordedSteps || framesLeft < 0) {
        standing = Standing::FAILED;
    }
}

void GhostRun::restart() {
    // The level's objects go back to the start before a new game takes them.
    const GameEvents::Muted muted;
    game.reset();
    for (const auto& object : level->getDrawables()) object->reset();
    game = std::make_unique<HeadlessRun>(*level, &replay);
    standing = Standing::RACING;
}

}  // namespace Tavrino
