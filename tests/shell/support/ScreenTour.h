#pragma once

#include "engine/core/RefPtr.h"
#include "engine/scene/Scene.h"
#include "game_screen/GameGraphLayer.h"
#include "presentation/BackgroundLayer.h"
#include "presentation/LevelLayer.h"
#include "presentation/WinLayer.h"
#include "progress/BestRuns.h"
#include "progress/GameProcessManager.h"
#include "progress/PackInfo.h"
#include "progress/PlayerPack.h"
#include "progress/UserDataHandler.h"
#include "shell/IntroLayer.h"
#include "shell/RootLayer.h"
#include "shell/SplashLayer.h"
#include "simulation/GameProcessor.h"
#include "simulation/GameInstance.h"
#include "simulation/HeadlessRun.h"
#include "simulation/LevelData.h"
#include "simulation/Replay.h"
#include "simulation/StateReceiver.h"
#include "tests/support/FixtureText.h"
#include "tests/support/RunningScene.h"

namespace Tavrino::test {

/// The way to each of the game's screens from a bare running scene, as a player gets there:
/// past the splash to the title, a tap to the menu, the base pack's first level, a screen over
/// the menu's backdrop. Each step lets the screen settle (slides and fades done).
class ScreenTour {
public:
    ScreenTour(RunningScene& stage, engine::Scene* scene) : stage(stage), scene(scene) {}

    RootLayer* passTheSplash() {
        scene->addChild(SplashLayer::create());
        stage.frames(1.05f);
        return RootLayer::findInRunningScene();
    }
    static IntroLayer* introOf(RootLayer& root) { return childOf<IntroLayer>(&root); }
    RootLayer* openTheMenu() {
        RootLayer* root = passTheSplash();
        if (!root) return nullptr;
        IntroLayer* intro = introOf(*root);
        stage.frames(1.3f);
        RunningScene::tap(intro);
        stage.frames(1.5f);
        return root;
    }
    /// The base pack's first level on a game screen, a moment after its start.
    GameGraphLayer* playTheFirstLevel() {
        PackInfo* pack = GameProcessManager::getInstance().loadBasePackSpec(SplashLayer::BASE_PACK);
        if (!pack) return nullptr;
        level = pack->getLevelDataForId(1);
        if (!level) return nullptr;
        GameGraphLayer* screen = GameGraphLayer::create();
        scene->addChild(screen);
        screen->initWithLevelData(level.get());
        screen->setup();
        stage.frames(0.5f);
        return screen;
    }
    /// The first level won half a second in, far under its maker's time: its win screen with the
    /// times and the maker's mark, once the stars are in; null when it did not come.
    WinLayer* winTheFirstLevelAtOnce() {
        GameGraphLayer* screen = playTheFirstLevel();
        if (!screen) return nullptr;
        screen->getGameInstance()->getProcessor()->stateChanged(StateReceiver::EXIT_REACHED, 0, 1, nullptr);
        stage.frames(3.0f);
        WinLayer* win = childOf<WinLayer>(screen);
        return win && win->getMakersMark() ? win : nullptr;
    }
    /// A new `Screen` (the lose screen or the second-chance offer) over the first level, paused.
    /// It is made only then: a screen made before the level's frames would be released by them.
    template <typename Screen>
    Screen* overThePausedFirstLevel() {
        GameGraphLayer* game = playTheFirstLevel();
        if (!game) return nullptr;
        game->getLevelLayer()->pause();
        Screen* screen = Screen::create();
        if (!screen) return nullptr;
        scene->addChild(screen);
        stage.frames(1.0f);
        return screen;
    }
    /// The base pack with the first level's best run kept from its shipped replay; null when the
    /// pack or the run cannot be had.
    static PackInfo* keepTheFirstLevelsRun() {
        PackInfo* pack = GameProcessManager::getInstance().loadBasePackSpec(SplashLayer::BASE_PACK);
        if (!pack) return nullptr;
        engine::Result<Replay> won = Replay::fromText(::test::fixtureText("../replays/brastelin.standard/first-roll.replay"));
        engine::RefPtr<LevelData> played(pack->getLevelDataForId(1));
        if (!won || !played) return nullptr;
        BestRuns::Run run;
        run.steps = HeadlessRun::play(*played, &*won, {}).steps;
        run.replay = won->toText();
        run.madeAt = 1798977600;
        return BestRuns::keepIfFaster(*pack->getLevel(1), BestRuns::Kind::UNASSISTED, run) ? pack : nullptr;
    }
    /// The player's own levels in `dataFolder`: one beaten with its result and two not yet
    /// beaten, the second with a long name; false when one cannot be added.
    static bool keepMyLevels(const std::string& dataFolder) {
        PlayerPack pack = PlayerPack::open(dataFolder);
        const std::string level = ::test::fixtureText("mylevels/ring-road.json");
        engine::Result<LevelInfo*> won = pack.addLevel("Ring Road", level, ::test::fixtureText("mylevels/ring-road.proof"));
        if (!won) return false;
        GameProcessor::State result;
        result.passed = true;
        result.stars = 3;
        result.score = 2500;
        UserDataHandler::getInstance().setLevelProgressState(**won, result);
        return pack.addLevel("Spike Walk", level).ok() &&
               pack.addLevel("The Long Way Round Through Every Dune Of The Desert", level).ok();
    }
    template <typename Screen>
    static Screen* childOf(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<Screen*>(child)) return found;
        }
        return nullptr;
    }
    /// `screen` over the menu's backdrop, once it has slid in.
    template <typename Screen>
    Screen* overTheBackdrop(Screen* screen) {
        scene->addChild(BackgroundLayer::create(), -1);
        scene->addChild(screen);
        stage.frames(1.0f);
        return screen;
    }

private:
    RunningScene& stage;
    engine::Scene* scene;
    engine::RefPtr<LevelData> level;
};

}  // namespace Tavrino::test
