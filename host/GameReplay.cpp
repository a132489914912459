#include "host/GameReplay.h"

#include <optional>
#include <utility>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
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

/// The hash of the level's file in its pack; none for a level in no pack, or whose file cannot
/// be read (named under --verbose): no replay was recorded for it.
std::optional<std::uint64_t> hashOfLevel(const LevelData& level) {
    const LevelInfo* entry = level.getLevelInfo();
    const PackInfo* pack = entry ? entry->getPackInfo() : nullptr;
    if (!pack) return std::nullopt;
    const std::string path = pack->levelPath(*entry);
    engine::Result<std::string> text = engine::FileUtils::getInstance().getStringFromFile(path);
    engine::Result<std::uint64_t> hash = text ? LevelHash::ofText(*text) : engine::fail(text.error());
    if (!hash) {
        engine::Log::diagnostic("REPLAY", path + ": no hash to match the replay with: " + hash.error());
        return std::nullopt;
    }
    return *hash;
}

}  // namespace

engine::Result<std::unique_ptr<GameReplay>> GameReplay::load(const std::string& path) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const engine::Result<std::string> text = files.readUserFile(path, Replay::MAX_BYTES);
    if (!text) return engine::fail(text.error());
    engine::Result<Replay> read = Replay::fromText(*text);
    if (!read) return engine::fail(path + ": " + read.error());
    return std::unique_ptr<GameReplay>(new GameReplay(std::move(*read)));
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
