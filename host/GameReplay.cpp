/*
 * Reads a replay up front, then waits for the menu to start the game it belongs to. `load` parses
 * the file and applies its help settings; `attach` adds one feed to the running scene and a
 * handler that points it at the matching game.
 */
#include "host/GameReplay.h"

#include <utility>

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game_screen/ReplayFeed.h"
#include "services/GameHelp.h"
#include "shell/MainMenuLayer.h"
#include "simulation/LevelData.h"

namespace Tavrino {

engine::Result<std::unique_ptr<GameReplay>> GameReplay::load(const std::string& path) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const engine::Result<std::string> text = files.readUserFile(path, Replay::MAX_BYTES);
    if (!text) return engine::fail(text.error());
    engine::Result<Replay> read = Replay::fromText(*text);
    if (!read) return engine::fail(path + ": " + read.error());
    if (engine::Result<> help = GameHelp::setForRun(*read); !help) return engine::fail(path + ": " + help.error());
    return std::unique_ptr<GameReplay>(new GameReplay(std::move(*read)));
}

void GameReplay::attach() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    // Without a running scene no handler is installed either, so call this once a scene runs.
    if (!scene) return;
    // In the scene before any game screen, so its input is in before each frame's steps.
    ReplayFeed* feed = ReplayFeed::create(replay);
    scene->addChild(feed);
    MainMenuLayer::setGameStartedHandler([this, feed](GameGraphLayer& screen, GameInstance& game, LevelData& level) {
        // `played` stays true after the first match, so starting the same level again is left to
        // the player.
        const bool ours = !played && level.getContentHash() == replay.getLevelHash();
        played = played || ours;
        // Other games pass null, so the feed is not left on an earlier game.
        feed->attach(ours ? &game : nullptr);
        if (ours) ReplayFeed::hideButtonsOf(screen);
    });
}

}  // namespace Tavrino
