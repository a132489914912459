#include "editor/TestPlay.h"

#include <filesystem>

#include "editor/EditorFiles.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/KeyCode.h"
#include "game_screen/GameGraphLayer.h"
#include "simulation/GameEvents.h"
#include "simulation/GameInstance.h"
#include "simulation/HeadlessRun.h"
#include "simulation/JSONLevelParser.h"

namespace Tavrino {

namespace {

/// The catalogue id a level in the making plays under: no pack has it.
constexpr int EDITED_LEVEL_ID = 1;

/// The level's own catalogue entry: opened, in no pack.
std::unique_ptr<LevelInfo> entryFor(const std::string& levelPath) {
    auto entry = std::make_unique<LevelInfo>();
    entry->setId(EDITED_LEVEL_ID);
    const std::string name = std::filesystem::path(levelPath).stem().string();
    entry->setLevelName(name);
    entry->setFileName(name);
    entry->setForceOpened(true);
    return entry;
}

}  // namespace

TestPlay* TestPlay::create(std::function<void()> onBack) { return engine::createNode<TestPlay>(std::move(onBack)); }

bool TestPlay::init(std::function<void()> back) {
    if (!Node::init()) return false;
    onBack = std::move(back);
    setTag(MenuRoot::ROOT_TAG);
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    scheduleUpdate();
    return true;
}

engine::Result<> TestPlay::start(const LevelDescription& level, const std::string& path, bool provesLevel) {
    engine::Result<std::string> text = level.toJson();
    if (!text) return engine::fail(text.error());
    engine::Result<LevelData*> parsed = JSONLevelParser::fromData(*text);
    if (!parsed) return engine::fail(parsed.error());
    json = std::move(*text);
    levelPath = path;
    proves = provesLevel;
    proved = false;
    judged = false;
    leaving = false;
    entry = entryFor(path);
    played = *parsed;
    played->setLevelInfo(entry.get());
    screen = GameGraphLayer::create();
    if (!screen) return engine::fail("the game screen cannot be made");
    // A level in the making keeps no progress, as a level author's file never does.
    screen->setKeepsProgress(false);
    addChild(screen);
    screen->initWithLevelData(played.get());
    screen->setup();
    setVisible(true);
    return {};
}

void TestPlay::finish() {
    if (screen) screen->removeFromParent();
    screen = nullptr;
    played = nullptr;
    leaving = false;
    if (onBack) onBack();
}

void TestPlay::updateData() { leaving = true; }

void TestPlay::update(float) {
    if (leaving) {
        // The game screen took itself away after asking for the menu.
        screen = nullptr;
        finish();
        return;
    }
    if (!screen || !proves) return;
    GameInstance* game = screen->getGameInstance();
    if (!game) return;
    if (game->getGameState() != GameProcessor::FINISHED) {
        judged = false;
        return;
    }
    if (!judged) {
        judged = true;
        proveWin();
    }
}

void TestPlay::proveWin() {
    GameInstance* game = screen->getGameInstance();
    const Replay replay = game->getRecorder().toReplay(played->getContentHash());
    // The proof is what the simulator will play: the replay on the level read afresh, headless.
    engine::Result<LevelData*> fresh = JSONLevelParser::fromData(json);
    if (!fresh) return;
    engine::RefPtr<LevelData> level = *fresh;
    std::unique_ptr<LevelInfo> freshEntry = entryFor(levelPath);
    level->setLevelInfo(freshEntry.get());
    // The check run is silent and leaves no history: only the player's own game is heard.
    SoundSink& sounds = GameEvents::sounds();
    HistorySink& history = GameEvents::history();
    GameEvents::connect(nullptr, nullptr);
    const HeadlessRun::Result result = HeadlessRun::play(*level, &replay, {});
    GameEvents::connect(&sounds, &history);
    if (!result.finished || !result.state.passed) return;
    proved = EditorFiles::writeProof(levelPath, replay).ok();
}

void TestPlay::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    if (!screen || (key != engine::KeyCode::TAB && key != engine::KeyCode::BUTTON_BACK)) return;
    event->stopPropagation();
    finish();
}

}  // namespace Tavrino
