#include "host/GameReplay.h"

#include <exception>
#include <optional>

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "host/ReplayFeed.h"
#include "simulation/LevelInfo.h"
#include "progress/PackInfo.h"
#include "shell/MainMenuLayer.h"
#include "simulation/LevelData.h"
#include "simulation/LevelHash.h"

namespace Tavrino {

namespace {

/// The hash of the level's file in its pack, 0 when it cannot be read.
std::uint64_t hashOfLevel(const LevelData& level) {
    const LevelInfo* entry = level.getLevelInfo();
    const PackInfo* pack = entry ? entry->getPackInfo() : nullptr;
    if (!pack) return 0;
    const engine::Result<std::string> text =
        engine::FileUtils::getInstance().getStringFromFile(pack->getPackPath() + "/" + entry->getFileName() + ".json");
    try {
        return text ? LevelHash::ofText(*text) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

bool GameReplay::load(const std::string& path, std::string& error) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const engine::Result<std::string> text = files.readUserFile(path);
    if (!text) {
        error = text.error();
        return false;
    }
    try {
        replay = Replay::fromText(*text);
    } catch (const std::exception& fault) {
        error = path + ": " + fault.what();
        return false;
    }
    return true;
}

void GameReplay::attach() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    // In the scene before any game screen, so its input is in before each frame's steps.
    ReplayFeed* feed = ReplayFeed::create(replay);
    scene->addChild(feed);
    MainMenuLayer::setGameStartedHandler([this, feed](GameGraphLayer& screen, GameInstance& game, LevelData& level) {
        const bool ours = !played && hashOfLevel(level) == replay.getLevelHash();
        played = played || ours;
        feed->attach(ours ? &game : nullptr);
        if (ours) ReplayFeed::hideButtonsOf(screen);
    });
}

}  // namespace Tavrino
