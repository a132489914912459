/*
 * Turns command-line options into a level ready to play, then into the scene that plays it. `load`
 * takes the level from the base pack or from a file, and whether `pack` is set afterwards tells
 * the two apart when `createScene` decides on progress. `loadRun` copies a run file's level id
 * into the options and goes through `load`, then adds a pack check and the `watching` mark. Bad
 * input is reported by the two loading functions, and `createScene` needs a successful load before
 * it, as it uses `level` unchecked.
 */
#include "host/DirectPlay.h"

#include <filesystem>

#include <fmt/format.h>

#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "game_screen/GameGraphLayer.h"
#include "host/CommandLine.h"
#include "game_screen/RunWatch.h"
#include "presentation/DrawingRegistration.h"
#include "progress/ContentRegistration.h"
#include "progress/GameProcessManager.h"
#include "progress/GoodsRegistration.h"
#include "progress/JSONPackInfoParser.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkinHolder.h"
#include "services/GameHelp.h"
#include "shell/GameResources.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelFormat.h"
#include "simulation/LevelHash.h"
#include "simulation/RunFile.h"

namespace Tavrino {

engine::Result<std::unique_ptr<DirectPlay>> DirectPlay::load(const CommandLineOptions& options) {
    // `std::make_unique` cannot reach the private constructor, hence the plain `new`.
    std::unique_ptr<DirectPlay> play(new DirectPlay());
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // A wrong --assets folder would otherwise surface as a missing level, far from its cause.
    const std::string packSpec = fmt::format("{}/{}", BASE_PACK, JSONPackInfoParser::PACK_SPEC_FILE);
    if (!files.isFileExist(packSpec)) {
        return engine::fail(fmt::format("{} holds no game assets (no {})", files.getAssetRoot(), packSpec));
    }
    std::string levelPath;

    // The id wins: when it is set, `levelFile` is not looked at.
    if (options.levelId) {
        // The player's own game: the counters and achievements hear it, and the pack comes
        // with the stored progress.
        registerContentOnce();
        play->pack = GameProcessManager::getInstance().loadBasePackSpec(BASE_PACK);
        LevelInfo* entry = play->pack->getLevel(*options.levelId);
        if (!entry) return engine::fail(fmt::format("no level {} in {}", *options.levelId, BASE_PACK));
        levelPath = play->pack->levelPath(*entry);
        engine::Result<LevelData*> read = play->pack->readLevel(*entry);
        if (!read) return engine::fail(read.error());
        play->level = *read;
    } else {
        levelPath = options.levelFile;
        engine::Result<std::string> levelText = files.readUserFile(levelPath, LevelFormat::MAX_FILE_SIZE);
        if (!levelText) return engine::fail(levelText.error());
        engine::Result<LevelData*> parsed = JSONLevelParser::fromData(*levelText);
        if (!parsed) return engine::fail(fmt::format("{}: {}", levelPath, parsed.error()));
        play->level = *parsed;
        // The level data will point at this entry, so the object owns it. Its member is declared
        // before `level` and is therefore destroyed after this object's reference to the level is
        // dropped.
        play->freshEntry = std::make_unique<LevelInfo>();
        play->freshEntry->setId(options.catalogueId);
        // The stem serves as both names: "work/cave.json" gives "cave".
        play->freshEntry->setLevelName(std::filesystem::path(levelPath).stem().string());
        play->freshEntry->setFileName(std::filesystem::path(levelPath).stem().string());
        play->freshEntry->setForceOpened(true);
        play->level->setLevelInfo(play->freshEntry.get());
    }

    if (options.replayPath.empty()) return play;
    // A run file from `loadRun` comes through here too: it is read a second time and its replay
    // taken out.
    const engine::Result<std::string> replayText = files.readUserFile(options.replayPath, RunFile::MAX_BYTES);
    if (!replayText) return engine::fail(replayText.error());
    engine::Result<Replay> replay = RunFile::replayIn(*replayText);
    if (!replay) return engine::fail(fmt::format("{}: {}", options.replayPath, replay.error()));
    // The parser hashed the level's file as it read it.
    const std::uint64_t hash = play->level->getContentHash();
    // Compares contents, not names: a renamed level still accepts its replay, while one edited
    // since the recording is refused.
    if (replay->getLevelHash() != hash) {
        return engine::fail(fmt::format("{}: recorded for the level {}, not for {} ({})", options.replayPath,
                                        LevelHash::toHex(replay->getLevelHash()), levelPath, LevelHash::toHex(hash)));
    }
    // Comes after the hash check, so a replay of another level leaves `GameHelp` as it was, and
    // before the move below, which empties `replay`.
    if (engine::Result<> help = GameHelp::setForRun(*replay); !help) {
        return engine::fail(fmt::format("{}: {}", options.replayPath, help.error()));
    }
    play->replay = std::move(*replay);
    return play;
}

engine::Scene* DirectPlay::createScene() {
    GameResources::load();
    // No pack means a level file. For a pack level, `load` has already registered the content.
    if (!pack) {
        // A level author's file keeps no progress, but plays with the player's skin and perk.
        registerGoods();
        ZaziSkinHolder::getInstance().restore();
        PerkHolder::getInstance().restore();
    }
    engine::Scene* scene = engine::Scene::create();
    GameGraphLayer* screen = GameGraphLayer::create();
    if (!screen) return nullptr;
    // A watched run has a pack as well and gets true here; what sets it apart is the kind given to
    // `RunWatch` on the next line.
    screen->setKeepsProgress(pack != nullptr);
    if (replay) RunWatch::attach(*scene, *screen, *level, *replay, watching ? RunWatch::Kind::WATCHED : RunWatch::Kind::PLAYED);
    scene->addChild(screen);
    // A level file's data still points at `freshEntry`, so this object has to outlive the scene.
    screen->initWithLevelData(level.get());
    screen->setup();
    return scene;
}

// Has three outcomes: an error, a play, or a success holding a null pointer, so callers must test
// the pointer as well as the result.
engine::Result<std::unique_ptr<DirectPlay>> DirectPlay::loadRun(const CommandLineOptions& options) {
    const engine::Result<std::string> text = engine::FileUtils::getInstance().readUserFile(options.replayPath, RunFile::MAX_BYTES);
    if (!text) return engine::fail(text.error());
    if (!RunFile::isRunFile(*text)) return std::unique_ptr<DirectPlay>();
    engine::Result<RunFile> run = RunFile::fromText(*text);
    if (!run) return engine::fail(fmt::format("{}: {}", options.replayPath, run.error()));
    CommandLineOptions ofRun = options;
    // Setting the id sends `load` down its pack branch whatever else the options hold, which is
    // why `pack` can be used below without a null check.
    ofRun.levelId = run->getLevelId();
    engine::Result<std::unique_ptr<DirectPlay>> play = load(ofRun);
    if (!play) return play;
    // The pack is known only once loaded. A run of another pack may therefore fail earlier, inside
    // `load`, with a message about a missing level or a different hash.
    if ((*play)->pack->getInternalName() != run->getPack()) {
        return engine::fail(fmt::format("{}: a run of the pack {}, which the game does not have (it has {})",
                                        options.replayPath, run->getPack(), (*play)->pack->getInternalName()));
    }
    (*play)->watching = true;
    return play;
}

void DirectPlay::registerContentOnce() {
    static bool registered = false;
    if (registered) return;
    // Set before the work, so a call made during registration returns at once too.
    registered = true;
    // The skins among the goods take their drawings as they are registered: the drawings first.
    registerDrawings();
    registerContent();
}

}  // namespace Tavrino
