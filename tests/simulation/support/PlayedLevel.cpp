/*
 * Plays a level given as text through GameInstance with Box2D physics, while the fake renderer and
 * the manual scheduler take the places of drawing and timers.
 */
#include "tests/simulation/support/PlayedLevel.h"

#include <memory>

#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/JSONLevelParser.h"

namespace Tavrino::test {

PlayedLevel::PlayedLevel(const std::string& levelText) : level(JSONLevelParser::fromData(levelText).value()) {
    auto physics = std::make_unique<Box2dPhysicsWrapper>();
    physics->init();
    game = GameInstance::create();
    game->setPhysics(std::move(physics));
    game->setLevelData(level.get());
    game->setRendererListener(&renderer);
    game->setScheluder(&scheduler);
    // Comes last, once the physics, level, renderer and scheduler have been handed over.
    game->construct();
}

bool PlayedLevel::holdUntil(BallHandler::Direction input, const std::function<bool(const BallHandler&)>& done,
                            int maxFrames) {
    game->keyPressed(input);
    // Asked before the first frame, so a condition that already holds returns true without a step.
    bool held = done(game->getBall());
    for (int frame = 0; frame < maxFrames && !held && game->getGameState() == GameProcessor::RUNNING; ++frame) {
        game->update(1.0f / 60);
        held = done(game->getBall());
    }
    game->keyReleased(input);
    return held;
}

}  // namespace Tavrino::test
