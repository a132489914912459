/*
 * Turns life-cycle events into calls on the shared director, sound and user data objects. `launch`
 * sets up the resolution and the platform before it builds the game and runs its scene; the other
 * hooks keep no state of their own.
 */
#include "shell/GameLifecycle.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "game_screen/GameGraphLayer.h"
#include "progress/UserDataHandler.h"
#include "services/AudioManager.h"
#include "services/PlatformDepended.h"
#include "shell/TavrinoGame.h"

namespace Tavrino {

namespace {

bool launched = false;

}  // namespace

bool GameLifecycle::launch() {
    if (launched) return false;
    // Set before the work starts, so a call made while the first is still under way is refused as
    // well.
    launched = true;
    engine::Director& director = engine::Director::getInstance();
    director.setDesignResolutionSize(engine::Director::DESIGN_RESOLUTION.width,
                                     engine::Director::DESIGN_RESOLUTION.height);
    PlatformDepended::getInstance().init();
    TavrinoGame game;
    game.init();
    director.runWithScene(game.getMainScene());
    return true;
}

void GameLifecycle::enterBackground() {
    AudioManager::getInstance().pauseAll();
    UserDataHandler::getInstance().flush();
}

void GameLifecycle::enterForeground() { AudioManager::getInstance().resumeAll(); }

void GameLifecycle::loseFocus() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    for (engine::Node* child : scene->getChildren()) {
        auto* screen = dynamic_cast<GameGraphLayer*>(child);
        // Other children fail the cast and are passed over, and a game screen in another phase is
        // left as it is.
        if (screen && screen->getPhase() == GameGraphLayer::Phase::PLAYING) screen->enablePause();
    }
}

void GameLifecycle::terminate() { UserDataHandler::getInstance().flush(); }

}  // namespace Tavrino
