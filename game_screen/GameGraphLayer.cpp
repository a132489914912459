#include "game_screen/GameGraphLayer.h"

#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "engine/action/ActionInstant.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListener.h"
#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "game_screen/ControlPrompts.h"
#include "game_screen/GameStateLayer.h"
#include "game_screen/MenuRoot.h"
#include "game_screen/TimeTrial.h"
#include "game_screen/VirtualButtonLayer.h"
#include "presentation/LevelLayer.h"
#include "presentation/LoseLayer.h"
#include "presentation/PauseLayer.h"
#include "presentation/TeachingSign.h"
#include "presentation/WinLayer.h"
#include "progress/HistoryListener.h"
#include "progress/MakersTimes.h"
#include "simulation/LevelInfo.h"
#include "progress/PackInfo.h"
#include "progress/Perk.h"
#include "progress/PlayerPack.h"
#include "progress/UserDataHandler.h"
#include "services/Bindings.h"
#include "services/GameHelp.h"
#include "services/PlatformDelegate.h"
#include "services/PlatformDepended.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/GameInstance.h"
#include "simulation/StepTime.h"

namespace Tavrino {

GameGraphLayer* GameGraphLayer::create() { return create(PlatformDepended::getInstance()); }

GameGraphLayer* GameGraphLayer::create(PlatformDelegate& platform) {
    auto* screen = new GameGraphLayer();
    if (screen->init(platform)) {
        screen->autorelease();
        return screen;
    }
    delete screen;
    return nullptr;
}

GameGraphLayer::~GameGraphLayer() { dropVideo(); }

bool GameGraphLayer::init(PlatformDelegate& value) {
    if (!engine::Layer::init()) return false;
    platform = &value;
    auto* keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](engine::KeyCode key, engine::Event* event) { onKeyReleased(key, event); };
    engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    subInit();
    return true;
}

void GameGraphLayer::subInit() {
    levelLayer = LevelLayer::create();
    addChild(levelLayer);
    gameStateLayer = GameStateLayer::create();
    gameStateLayer->setPauseSwitch(this);
    levelLayer->setGameStateLayer(gameStateLayer);
    levelLayer->setPauseSwitch(this);
    controls = VirtualButtonLayer::create();
    controls->setGameInteractionTouchHandler(levelLayer);
    controls->setCoverListener([this](float coveredHeight) { levelLayer->setBottomCover(coveredHeight); });
    addChild(gameStateLayer);
    addChild(controls);
    prompts = nullptr;
    watchVideoLayer = nullptr;
    gameInstance = nullptr;
    timeTrial = nullptr;
    phase = Phase::PLAYING;
}

void GameGraphLayer::initWithLevelData(LevelData* level) {
    auto physics = std::make_unique<Box2dPhysicsWrapper>();
    physics->init();
    GameInstance* instance = GameInstance::create();
    instance->setPhysics(std::move(physics));
    instance->setLevelData(level);
    instance->setSpeedPercent(GameHelp::getSpeedPercent());
    instance->setAssists(GameHelp::getAssists());
    setLevelData(level);
    setGameInstance(instance);
    instance->setCounted(counts());
    instance->construct();
    startTeaching(level);
    // Only a level whose results are kept has best runs to keep and race.
    if (keepsProgress && level->getLevelInfo()) {
        // The ghost races on a level of its own: the level's objects hold the state of one game.
        LevelInfo* info = level->getLevelInfo();
        auto loadGhostLevel = [info]() -> LevelData* {
            PackInfo* pack = info->getPackInfo();
            return pack ? pack->getLevelDataForLevelInfo(*info) : nullptr;
        };
        timeTrial = TimeTrial::create(*instance, *level, loadGhostLevel, levelLayer->getContentLayer(), racesBestRun);
        if (timeTrial) addChild(timeTrial);
    }
    if (gameStarted) gameStarted(*this, *instance, *level);
}

void GameGraphLayer::startTeaching(LevelData* level) {
    const LevelInfo* info = level ? level->getLevelInfo() : nullptr;
    if (!info || !info->teachesControls()) return;
    prompts = ControlPrompts::create(*levelLayer);
    addChild(prompts);
    TeachingSign::placeIn(*levelLayer, *level);
}

void GameGraphLayer::setup() {
    if (!gameInstance) return;
    gameStateLayer->setLifeAmount(gameInstance->getProcessor()->getLives(), false);
    gameStateLayer->setRingAmount(gameInstance->getProcessor()->getTotalRingNum());
}

void GameGraphLayer::setLevelData(LevelData* level) {
    levelData = level;
    levelLayer->setLevelData(level);
}

void GameGraphLayer::setGameInstance(GameInstance* instance) {
    gameInstance = instance;
    levelLayer->setGameInstance(instance);
}

void GameGraphLayer::onKeyReleased(engine::KeyCode key, engine::Event* event) {
    const bool running = gameInstance && gameInstance->getGameState() == GameProcessor::RUNNING;
    const Bindings bindings = Bindings::game();
    // The back key pauses too, as a phone's does: it must never leave a level in play.
    const bool pauses = bindings.isBound(Bindings::Action::PAUSE, key) || bindings.isBound(Bindings::Action::BACK, key);
    if (pauses && running && phase == Phase::PLAYING) {
        event->stopPropagation();
        enablePause();
    } else if (bindings.isBound(Bindings::Action::PERK, key) && !running) {
        event->stopPropagation();
    }
}

void GameGraphLayer::enablePause() {
    // Nothing to pause once the game is over, or while it waits for the second chance.
    if (phase != Phase::PLAYING || !gameInstance || gameInstance->getGameState() == GameProcessor::FINISHED) return;
    phase = Phase::PAUSED;
    levelLayer->pause();
    gameStateLayer->pause();
    PauseLayer* pauseLayer = PauseLayer::create();
    if (!pauseLayer) return;
    pauseLayer->setPauseSwtich(this);
    pauseLayer->setLevelData(levelData.get());
    showOverlay(pauseLayer);
}

void GameGraphLayer::disablePause() {
    if (phase == Phase::PAUSED) phase = Phase::PLAYING;
    if (phase != Phase::PLAYING) return;
    levelLayer->resume();
    gameStateLayer->resume();
}

void GameGraphLayer::restartGame() {
    if (!gameInstance) return;
    dropVideo();
    phase = Phase::PLAYING;
    videoContinues = 0;
    gameStateLayer->reset();
    gameInstance->restart();
    // The restart emptied the level's content; the lessons done stay done.
    if (prompts) TeachingSign::placeIn(*levelLayer, *levelData);
    if (timeTrial) timeTrial->restart();
    setup();
    // Restarting from the pause screen plays at once; the screen slides out over the new game.
    levelLayer->resume();
    gameStateLayer->resume();
}

void GameGraphLayer::forceWinGame(int stars) {
    if (gameInstance) finishGame(gameInstance->getProcessor()->getForceState(stars), true);
}

void GameGraphLayer::quitGame() {
    dropVideo();
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    auto* root = scene ? dynamic_cast<MenuRoot*>(scene->getChildByTag(MenuRoot::ROOT_TAG)) : nullptr;
    if (!root) {
        // Played straight from the command line: there is no menu to go back to.
        engine::Director::getInstance().end();
        return;
    }
    root->updateData();
    if (auto* node = dynamic_cast<engine::Node*>(root)) node->setVisible(true);
    removeFromParent();
}

void GameGraphLayer::finishGame(const GameProcessor::State& state) { finishGame(state, false); }

void GameGraphLayer::finishGame(const GameProcessor::State& state, bool forced) {
    // A second chance is being decided: that game is not over yet.
    if (!gameInstance || phase == Phase::ASKING_FOR_VIDEO || phase == Phase::OFFERING_VIDEO) return;
    // The counters, achievements, result and reward of this game are kept together or not at
    // all: each of them flushes, and a kill between two would leave a part.
    UserDataHandler::Transaction gameEnd;
    if (counts()) {
        float distance = gameInstance->getProcessor()->takeDistance();
        HistoryListener::getInstance().notify("distance", &distance);
    }
    if (state.passed) {
        reportResult(state);
        showWinScreen(state, forced);
        return;
    }
    // The rules ended every effect with the last life; its badge goes with it.
    gameStateLayer->disableEffect();
    const LevelInfo* info = levelData ? levelData->getLevelInfo() : nullptr;
    if (platform->isRewardedVideoSupported() && (!info || info->offersVideoOnLoss()) &&
        videoContinues < MAX_VIDEO_CONTINUES) {
        heldState = state;
        phase = Phase::ASKING_FOR_VIDEO;
        platform->setRewardedVideoListener(this);
        platform->hasRewardedVideo();
        return;
    }
    videoContinues = 0;
    showLoseScreen(state);
}

void GameGraphLayer::showWinScreen(const GameProcessor::State& state, bool forced) {
    const LevelInfo* info = levelData ? levelData->getLevelInfo() : nullptr;
    // As for a level never won, when nothing is kept.
    GameProcessor::State previous;
    previous.score = -1;
    if (keepsProgress && info) previous = UserDataHandler::getInstance().setLevelProgressState(*info, state);
    // In the transaction of the game's end: the best run is kept with the result it won.
    if (timeTrial && !forced) timeTrial->keepIfBest();
    // And so is the maker's mark, with the achievements it brings.
    const std::optional<int> makersSteps = info ? MakersTimes::forLevel(*info) : std::nullopt;
    const bool makersBeaten = counts() && timeTrial && !forced && timeTrial->markIfMakersTimeBeaten(makersSteps);
    std::optional<int> reward;
    if (counts()) {
        reward = gameInstance->getProcessor()->getReward(previous, forced ? &state : nullptr);
        UserDataHandler::getInstance().addMoney(*reward);
    }

    WinLayer* win = WinLayer::create();
    if (!win) return;
    gameStateLayer->hideScore();
    // A skipped level was not played: it has no time.
    if (!forced) {
        win->setTimes(StepTime::text(gameInstance->getSteps()),
                      makersSteps ? std::optional<std::string>(StepTime::text(*makersSteps)) : std::nullopt, makersBeaten);
    }
    win->setPreviousState(previous);
    win->setState(state);
    win->setLevelData(levelData.get());
    win->setPauseSwitch(this);
    win->setReward(reward);
    win->setHelp(gameInstance->getSpeedPercent(), gameInstance->getAssists());
    phase = Phase::ENDED;
    showOverlay(win);
}

bool GameGraphLayer::counts() const {
    const LevelInfo* info = levelData ? levelData->getLevelInfo() : nullptr;
    return keepsProgress && !(info && PlayerPack::holds(*info));
}

void GameGraphLayer::reportResult(const GameProcessor::State& state) {
    if (!counts()) return;
    GameProcessor::State reported = state;
    HistoryListener::getInstance().notify("gamestate", &reported);
}

void GameGraphLayer::showLoseScreen(const GameProcessor::State& state) {
    {
        // Only now is the game lost: a second chance played on is no loss, and a continued game
        // that is won is a win.
        UserDataHandler::Transaction loss;
        reportResult(state);
    }
    LoseLayer* lose = LoseLayer::create();
    if (!lose) return;
    const LevelInfo* info = levelData ? levelData->getLevelInfo() : nullptr;
    lose->setState(state, !info || info->showsInterstitialOnLoss());
    lose->setPauseSwitch(this);
    // A key buys a win only where a win is worth something.
    lose->setKeySkipAllowed(counts());
    phase = Phase::ENDED;
    showOverlay(lose);
}

void GameGraphLayer::showOverlay(engine::Node* screen) {
    // Over everything of the level; a win over a lose screen (a key skip) leaves the lose
    // screen to slide out by itself.
    addChild(screen, OVERLAY_Z);
}

void GameGraphLayer::hasRewardedVideo(bool available) {
    // An answer for a question nobody asks any more (a restart, a new level) is dropped.
    if (phase != Phase::ASKING_FOR_VIDEO) return;
    if (platform->getRewardedVideoListener() == this) platform->setRewardedVideoListener(nullptr);
    // The answer may come from outside the frame: the screen changes on its own next frame.
    runAction(engine::CallFunc::create([this, available] {
        if (phase != Phase::ASKING_FOR_VIDEO) return;
        if (!available) {
            rewardFailedToObtain();
            return;
        }
        WatchVideoLayer* offer = WatchVideoLayer::create(*platform);
        if (!offer) {
            rewardFailedToObtain();
            return;
        }
        offer->setListener(this);
        watchVideoLayer = offer;
        phase = Phase::OFFERING_VIDEO;
        addChild(offer, OVERLAY_Z);
    }));
}

void GameGraphLayer::rewardObtained(int lives) {
    if (phase != Phase::OFFERING_VIDEO || !gameInstance) return;
    dropVideo();
    phase = Phase::PLAYING;
    gameInstance->getProcessor()->continueWithLives(lives);
    if (timeTrial) timeTrial->markContinued();
    gameStateLayer->setLifeAmount(lives, true);
    levelLayer->forceUpdateBall();
    videoContinues += 1;
}

void GameGraphLayer::rewardFailedToObtain() {
    if (phase != Phase::OFFERING_VIDEO && phase != Phase::ASKING_FOR_VIDEO) return;
    dropVideo();
    showLoseScreen(heldState);
}

void GameGraphLayer::dropVideo() {
    if (platform && platform->getRewardedVideoListener() == this) platform->setRewardedVideoListener(nullptr);
    if (watchVideoLayer) {
        // The offer stops listening as it goes, so no late answer reaches it.
        watchVideoLayer->setListener(nullptr);
        watchVideoLayer->removeFromParent();
        watchVideoLayer = nullptr;
    }
}

bool GameGraphLayer::activatePerk(Perk* perk) {
    // While the ball waits, the game is paused or over, the perk keeps its use.
    if (!perk || !gameInstance || gameInstance->getGameState() != GameProcessor::RUNNING || phase != Phase::PLAYING) {
        return true;
    }
    return perk->activate(levelLayer);
}

void GameGraphLayer::updateLevelData(LevelData* level) {
    if (level) changeLevel(level);
}

void GameGraphLayer::requestChangeNext() {
    LevelInfo* info = levelData ? levelData->getLevelInfo() : nullptr;
    if (info && PlayerPack::holds(*info)) {
        quitGame();
        return;
    }
    if (!info || info->getOpenIds().empty()) return;
    PackInfo* pack = info->getPackInfo();
    const int nextId = info->getOpenIds().front();
    LevelData* next = pack ? pack->getLevelDataForId(nextId) : nullptr;
    if (!next) {
        engine::Log::diagnostic("GAME", fmt::format("level {} cannot be loaded: staying on the win screen", nextId));
        return;
    }
    changeLevel(next);
}

void GameGraphLayer::changeLevel(LevelData* level) {
    // The level may be held by nothing but this call until the new game retains it.
    engine::RefPtr<LevelData> kept(level);
    dropVideo();
    removeAllChildren();
    subInit();
    videoContinues = 0;
    initWithLevelData(level);
    setup();
}

}  // namespace Tavrino
