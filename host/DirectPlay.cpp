#include "host/DirectPlay.h"

#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game_screen/DirectPlayLayer.h"
#include "game_screen/VirtualButtonLayer.h"
#include "host/CommandLine.h"
#include "host/ReplayFeed.h"
#include "progress/GoodsRegistration.h"
#include "progress/JSONPackInfoParser.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkinHolder.h"
#include "shell/GameResources.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/UnknownLevelObjectError.h"
#include "tools/tavrino-sim/LevelHash.h"

namespace Tavrino {

std::unique_ptr<DirectPlay> DirectPlay::load(const CommandLineOptions& options, std::string& error) {
    std::unique_ptr<DirectPlay> play(new DirectPlay());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // A wrong --assets folder would otherwise surface as a missing level, far from its cause.
    const std::string packSpec = fmt::format("{}/{}", BASE_PACK, JSONPackInfoParser::PACK_SPEC_FILE);
    if (!files.isFileExist(packSpec)) {
        error = fmt::format("{} holds no game assets (no {})", files.getAssetRoot(), packSpec);
        return nullptr;
    }
    std::string levelPath;
    std::optional<std::string> levelText;

    if (options.levelId) {
        JSONPackInfoParser parser;
        play->pack = parser.fromFile(BASE_PACK);
        LevelInfo* entry = play->pack->getLevel(*options.levelId);
        if (!entry) {
            error = fmt::format("no level {} in {}", *options.levelId, BASE_PACK);
            return nullptr;
        }
        levelPath = fmt::format("{}/{}.json", BASE_PACK, entry->getFileName());
        play->level = play->pack->getLevelDataForLevelInfo(*entry);
        if (!play->level) {
            error = fmt::format("{}: missing or not a playable level", levelPath);
            return nullptr;
        }
        if (!options.replayPath.empty()) levelText = files.getStringFromFile(levelPath);
    } else {
        levelPath = options.levelFile;
        levelText = files.readUserFile(levelPath);
        if (!levelText) {
            error = files.getLastError();
            return nullptr;
        }
        try {
            play->level = JSONLevelParser::fromData(*levelText);
        } catch (const UnknownLevelObjectError& fault) {
            error = fmt::format("{}: {}", levelPath, fault.describe());
            return nullptr;
        } catch (const std::exception& fault) {
            error = fmt::format("{}: {}", levelPath, fault.what());
            return nullptr;
        }
        play->freshEntry = std::make_unique<LevelInfo>();
        play->freshEntry->setId(options.catalogueId);
        play->freshEntry->setLevelName(std::filesystem::path(levelPath).stem().string());
        play->freshEntry->setFileName(std::filesystem::path(levelPath).stem().string());
        play->freshEntry->setForceOpened(true);
        play->level->setLevelInfo(play->freshEntry.get());
    }

    if (options.replayPath.empty()) return play;
    std::optional<std::string> replayText = files.readUserFile(options.replayPath);
    if (!replayText) {
        error = files.getLastError();
        return nullptr;
    }
    try {
        play->replay = Replay::fromText(*replayText);
        const std::uint64_t hash = levelText ? LevelHash::ofText(*levelText) : 0;
        if (play->replay->getLevelHash() != hash) {
            error = fmt::format("{}: recorded for the level {}, not for {} ({})", options.replayPath,
                                LevelHash::toHex(play->replay->getLevelHash()), levelPath, LevelHash::toHex(hash));
            return nullptr;
        }
    } catch (const std::exception& fault) {
        error = fmt::format("{}: {}", options.replayPath, fault.what());
        return nullptr;
    }
    return play;
}

engine::Scene* DirectPlay::createScene() {
    GameResources::load();
    // The player's ball skin and perk, as the game's start-up sets them up.
    registerGoods();
    ZaziSkinHolder::getInstance().restore();
    PerkHolder::getInstance().restore();
    engine::Scene* scene = engine::Scene::create();
    // Scheduled before the level layer, so its input is in before each frame's steps.
    ReplayFeed* feed = replay ? ReplayFeed::create(*replay) : nullptr;
    if (feed) scene->addChild(feed);
    DirectPlayLayer* screen = DirectPlayLayer::create();
    if (!screen) return nullptr;
    scene->addChild(screen);
    screen->initWithLevelData(level.get());
    screen->setup();
    if (feed) {
        feed->attach(screen->getGameInstance());
        // Nobody touches the screen in a replay: its pictures show the level, not the buttons.
        screen->getControls()->setButtonsShown(false);
    }
    return scene;
}

}  // namespace Tavrino
