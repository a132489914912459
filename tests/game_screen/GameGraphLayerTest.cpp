/*
 * Plays whole games on the game graph screen and checks what follows a win, a loss, a pause or a
 * way out: the stored result, the reward, the history events and the layer that comes up. The
 * fixture makes a small pack over shipped level files, and play() puts a fresh screen into the
 * scene. Tests then feed events straight into the rules and draw a frame so that the screen hears
 * them. A loss may first ask the scripted platform for a video; the test answers through the
 * listener registered there, which is the game screen at first and the offer afterwards.
 */
#include "game_screen/GameGraphLayer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "game_screen/GameStateLayer.h"
#include "game_screen/MenuRoot.h"
#include "presentation/BallView.h"
#include "presentation/LevelLayer.h"
#include "presentation/LoseLayer.h"
#include "presentation/PauseLayer.h"
#include "presentation/WatchVideoLayer.h"
#include "presentation/WinLayer.h"
#include "progress/Achievement.h"
#include "progress/MakersMark.h"
#include "progress/ContentRegistration.h"
#include "progress/HistoryListener.h"
#include "simulation/LevelInfo.h"
#include "progress/Notifiable.h"
#include "progress/PackInfo.h"
#include "progress/Perk.h"
#include "progress/PlayerPack.h"
#include "progress/UserDataHandler.h"
#include "services/I18N.h"
#include "services/Settings.h"
#include "game_screen/VirtualButtonLayer.h"
#include "services/PlatformDelegate.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/ConfirmationWindow.h"
#include "shell/ui/CreditsLayer.h"
#include "shell/ui/InformationWindow.h"
#include "shell/ui/PreferencesLayer.h"
#include "shell/ui/LabelCounter.h"
#include "simulation/BallHandler.h"
#include "simulation/BuiltInIds.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameEvents.h"
#include "simulation/GameInstance.h"
#include "simulation/StateReceiver.h"
#include "tests/game_screen/support/GameScreenDoubles.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/services/support/AdvertCounter.h"
#include "services/TextBundles.h"

namespace Tavrino {
namespace {

using Phase = GameGraphLayer::Phase;

/// The host's side as the game screen sees it: it remembers the questions and who listens.
class ScriptedPlatform : public PlatformDelegate {
public:
    void init() override {}
    void showInterstitialAds() override {}
    bool isRewardedVideoSupported() override { return supportsVideo; }
    void setRewardedVideoListener(RewardedVideoListener* value) override { listener = value; }
    RewardedVideoListener* getRewardedVideoListener() const override { return listener; }
    // Shows nothing and reports nothing. The film ends when a test calls rewardedVideoSuccess or
    // rewardedVideoError on the listener.
    void showRewardedVideo() override { ++videosShown; }
    // The question has no return value. The answer comes later through the listener, so a test can
    // look at the screen while it is still waiting.
    void hasRewardedVideo() override { ++questions; }
    bool isSynchronizationSupported() override { return false; }
    bool hasPlatformSynchronizationUI() override { return false; }
    void synchronizationPerformSave() override {}
    void synchronizationPerformRestore() override {}
    void setSynchronizationListener(SynchronizationListener*) override {}
    void beginSynchronizationProcess() override {}
    bool hasPlatformAchievementUI() override { return false; }
    void showPlatformAchievementUI() override {}
    void unlockAchievement(Achievement*) override {}
    void executeDefaultEscapeKeyAction() override {}

    bool supportsVideo = true;
    // Whoever would hear the next answer, or null when nobody asks. The platform does not own it,
    // so a listener has to take itself off before it goes.
    RewardedVideoListener* listener = nullptr;
    int questions = 0;
    int videosShown = 0;
};

/// Counts one history event.
class CountedEvent : public Notifiable {
public:
    // The payload is ignored, so it can be registered for an event whatever that event carries.
    void notify(void*) override { ++count; }
    int count = 0;
};

/// The menu's root layer under a game screen.
class FakeMenuRoot : public engine::Layer, public MenuRoot {
public:
    static FakeMenuRoot* create() { return engine::createNode<FakeMenuRoot>(); }
    void updateData() override { ++updates; }
    int updates = 0;
};

/// A pack of the base pack's level files with entries of the test's own:
/// 1 opens 2, 2 opens nothing, 3 is the last level, 4 offers no video, 5 cannot be loaded,
/// 6 opens it, and 7 carries both the last level's flag and the no-video one and opens 2.
class GameGraphLayerTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        loadTextBundles(Loc::I18N::getInstance(), "en");
        // Listening starts before the first game, so the count covers the whole test. Tests that
        // play several games compare it with a value read earlier.
        hub.addNotifiable("gamestate", &gameStates);
        pack = PackInfo::create();
        pack->setPackPath("data/levels/brastelin.standard");
        // The internal name becomes part of the store's keys: the score of level 1 is kept under
        // "screen_1_score".
        pack->setInternalName("screen");
        addLevel(1, "first-roll", 0, {2});
        addLevel(2, "ring-road", 0, {});
        addLevel(3, "pharaohs-gate", LevelInfo::LAST_LEVEL, {});
        addLevel(4, "first-roll", LevelInfo::NO_VIDEO_OFFER, {});
        addLevel(5, "no-such-level", 0, {});
        addLevel(6, "first-roll", 0, {5});
        addLevel(7, "first-roll", LevelInfo::LAST_LEVEL | LevelInfo::NO_VIDEO_OFFER, {2});
    }
    // Gives up the fixture's reference before the base class tears down. The scene may still hold
    // the screen as a child.
    void TearDown() override {
        screen.reset();
        TemporaryUserData::TearDown();
    }

    void addLevel(int id, const std::string& file, int special, const std::vector<int>& opens) {
        LevelInfo entry;
        entry.setId(id);
        entry.setLevelName("Level " + std::to_string(id));
        entry.setFileName(file);
        entry.setSpecial(special);
        // Opened levels are named by id and need not be in the pack yet: level 1 names level 2
        // before that one is added.
        for (int open : opens) entry.addOpenId(open);
        pack->addLevel(entry);
    }

    /// Starts level `id` on a new screen; a level author's screen keeps no progress.
    GameGraphLayer& play(int id, bool keepsProgress = true) {
        // Replaces only the fixture's reference. An earlier screen stays in the scene until it is
        // removed, which is why loops here often end with removeFromParent.
        screen = GameGraphLayer::create(platform);
        screen->setKeepsProgress(keepsProgress);
        stage.scene->addChild(screen.get());
        LevelData* level = pack->getLevelDataForId(id);
        // An ASSERT cannot be used in a function that returns a value, so a level that does not
        // load is reported here without stopping the test. Level 5 is therefore reached through
        // Next and never played directly.
        EXPECT_NE(level, nullptr);
        screen->initWithLevelData(level);
        screen->setup();
        stage.frame();
        return *screen;
    }

    // Looked up on each call, so it is the rules of the game now on the screen, also after Next
    // has brought another level. A reference kept across such a change could be out of date.
    GameProcessor& rules() { return *screen->getGameInstance()->getProcessor(); }
    /// The last life lost as a spike does it, and the frame in which the screen hears it.
    void loseTheGame() {
        // One hit ends the game only while a single life is left, as at the start of a level. With
        // more lives the game goes to WAITING, and loseEveryLife is the helper to use.
        rules().stateChanged(StateReceiver::BALL_HIT, 0, 1, nullptr);
        stage.frame();
    }
    /// Hits until no life is left, the ball put back after each lost life.
    void loseEveryLife() {
        // With two lives the first hit leaves one and the state WAITING, resolve puts the ball
        // back, and the second hit leads to FINISHED and ends the loop.
        while (screen->getGameInstance()->getGameState() != GameProcessor::FINISHED) {
            rules().stateChanged(StateReceiver::BALL_HIT, 0, 1, nullptr);
            if (screen->getGameInstance()->getGameState() == GameProcessor::WAITING) {
                screen->getLevelLayer()->getResolver()->resolve(1);
            }
        }
        stage.frame();
    }
    void winTheGame() {
        // Reaching the exit lets the rules work out score and stars from the game so far, unlike
        // forceWinGame, where the test names the stars.
        rules().stateChanged(StateReceiver::EXIT_REACHED, 0, 1, nullptr);
        stage.frame();
    }
    /// The host answers the question about a video, and the offer comes up on the next frame.
    void answerVideo(bool available) {
        // The game screen has to be the one asking. Once the offer is up it listens in the
        // screen's place, and this helper would stop here. The ASSERT leaves only the helper, not
        // the calling test.
        ASSERT_EQ(platform.listener, screen.get());
        platform.listener->hasRewardedVideo(available);
        stage.frame();
    }
    void release(engine::KeyCode key) {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(key, true);
        engine::Director::getInstance().getEventDispatcher().dispatchKey(key, false);
    }

    template <typename Screen>
    Screen* find() const {
        // Looks at direct children and returns the first match, or null. Tests use the null to
        // show that a layer is not there. The pointer is borrowed and goes stale once the layer is
        // removed.
        for (engine::Node* child : screen->getChildren()) {
            if (auto* found = dynamic_cast<Screen*>(child)) return found;
        }
        return nullptr;
    }
    // The same search under any parent, since questions and dialogs are children of the pause,
    // lose or win layer and not of the screen.
    template <typename Dialog>
    static Dialog* dialogIn(engine::Node* parent) {
        for (engine::Node* child : parent->getChildren()) {
            if (auto* found = dynamic_cast<Dialog*>(child)) return found;
        }
        return nullptr;
    }
    static void clickYes(engine::Node* parent) {
        auto* question = dialogIn<ConfirmationWindow>(parent);
        ASSERT_NE(question, nullptr);
        // The tap acts at once, so callers check its effects right after this call and draw frames
        // only for what slides or counts.
        test::RunningScene::tap(question->getYesButton());
    }

    int storedStars(int id) {
        // A fresh record has no stars, so a level without a stored win gives 0. The returned
        // answer whether the level is open is not needed here.
        GameProcessor::State stored;
        UserDataHandler::getInstance().isLevelOpened(*pack->getLevel(id), &stored);
        return stored.stars;
    }

    // The platform outlives the scene, whose screens may still listen to it until they go.
    ScriptedPlatform platform;
    // Members are destroyed in reverse order, so the scene goes before the platform declared above
    // it. Swapping the two would leave listeners pointing at a platform that is gone.
    test::RunningScene stage;
    CountedEvent gameStates;
    engine::RefPtr<PackInfo> pack;
    // A reference of the fixture's own keeps the screen alive after it has left the scene, so
    // tests can still ask for its parent or phase.
    engine::RefPtr<GameGraphLayer> screen;
};

TEST_F(GameGraphLayerTest, AWinStoresTheResultPaysItsRewardAndCountsTheScoreUp) {
    struct Case {
        const char* name;
        int level;
        int before;  // stars won before, 0 for none
        int stars;
        int reward;
    };
    // The stars pay 500, 1000 and 1500, each once per level. Going from one star to three pays the
    // last two, 2500; a win with no new star pays the completion reward. The cases use different
    // levels so that no earlier result gets in the way.
    const Case cases[] = {
        {"first win with three stars", 1, 0, 3, 500 + 1000 + 1500},
        {"the same stars again", 4, 2, 2, DefaultGameProcessor::COMPLETION_REWARD},
        {"better stars", 6, 1, 3, 1000 + 1500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.before > 0) {
            // The earlier win is a whole game of its own. Money and event count are read after it,
            // so its reward is not part of the difference.
            play(c.level).forceWinGame(c.before);
            screen->removeFromParent();
        }
        const int money = UserDataHandler::getInstance().getMoneyAmount();
        const int states = gameStates.count;
        play(c.level).forceWinGame(c.stars);
        EXPECT_EQ(UserDataHandler::getInstance().getMoneyAmount(), money + c.reward);
        EXPECT_EQ(gameStates.count, states + 1) << "the history hears the result once";
        // A worse result never lowers the stored stars, hence the larger of the two.
        EXPECT_EQ(storedStars(c.level), std::max(c.before, c.stars));
        // Opening does not depend on loading: level 6 opens level 5, whose file does not exist,
        // and it still counts as opened.
        for (int opened : pack->getLevel(c.level)->getOpenIds()) {
            EXPECT_TRUE(UserDataHandler::getInstance().isLevelOpened(*pack->getLevel(opened), nullptr));
        }

        WinLayer* win = find<WinLayer>();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(screen->getPhase(), Phase::ENDED);
        EXPECT_FALSE(screen->getGameStateLayer()->getScoreCounter()->isVisible())
            << "one score counts up, the win screen's";
        for (int i = 0; i < 3; ++i) EXPECT_EQ(win->getActiveStar(i) != nullptr, i < c.stars) << "star " << i;
        // The target is the final score, while the current value runs up to it. The count must
        // still be on its way after 0.5 seconds and be done after 1.1.
        const int score = win->getScoreCounter()->getTarget();
        EXPECT_GT(score, 0);
        stage.frames(0.5f);
        EXPECT_GT(win->getScoreCounter()->getCurrent(), 0);
        EXPECT_LT(win->getScoreCounter()->getCurrent(), score) << "still counting half way";
        stage.frames(0.6f);
        EXPECT_EQ(win->getScoreCounter()->getLabel()->getString(), std::to_string(score));
        screen->removeFromParent();
    }
    // Five wins in all of the same level have each been reported.
    EXPECT_EQ(gameStates.count, 5);
}

/// The game's history events on their way to the hub, as the game connects them.
struct HeardHistory final : HistorySink {
    HeardHistory() { GameEvents::connect(nullptr, this); }
    // Disconnects as it goes out of scope, so that no event is sent to a sink that is gone.
    ~HeardHistory() { GameEvents::connect(nullptr, nullptr); }
    void notify(const std::string& event, void* payload) override {
        ++events;
        // Passes the event on after counting it, so the achievements still move and can be
        // compared before and after.
        HistoryListener::getInstance().notify(event, payload);
    }
    int events = 0;
};

TEST_F(GameGraphLayerTest, AWinOnAPlayersOwnLevelKeepsItsStarsButPaysAndCountsNothing) {
    struct Case {
        const char* name;
        const char* pack;
        bool pays;
    };
    const Case cases[] = {
        {"a shipped level", "screen", true},
        {"a level of the player's own", PlayerPack::INTERNAL_NAME, false},
    };
    registerContent();
    auto progressOfEveryAchievement = [this] {
        std::vector<std::pair<int, int>> progress;
        for (Achievement* achievement : hub.getAchievements()) progress.push_back(achievement->getProgressInfo());
        return progress;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same pack is renamed between the cases, so nothing but the internal name tells a
        // shipped level from the player's own. As the name is part of the store's keys, the second
        // case begins without stored stars.
        pack->setInternalName(c.pack);
        // Lives inside the loop so that each case counts its events from zero.
        HeardHistory heard;
        const int money = UserDataHandler::getInstance().getMoneyAmount();
        const int keys = UserDataHandler::getInstance().getKeyAmount();
        const int threeStarLevels = UserDataHandler::getInstance().getStarsCount(3);
        const std::vector<std::pair<int, int>> achievements = progressOfEveryAchievement();
        const int results = gameStates.count;
        play(1);
        // Long enough for the rules to report on the way: a roll, a speed, a height.
        screen->getLevelLayer()->keyPressed(BallHandler::RIGHT);
        while (heard.events == 0 && screen->getGameInstance()->getSteps() < 300) stage.frame();
        // Makes sure that the ball did not die or reach the exit while rolling. On the player's
        // own level no event comes, and the loop above runs its full 300 steps.
        ASSERT_EQ(screen->getPhase(), Phase::PLAYING);
        screen->getLevelLayer()->keyReleased(BallHandler::RIGHT);
        screen->forceWinGame(3);
        WinLayer* win = find<WinLayer>();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(storedStars(1), 3) << "the stars are kept for the list";
        EXPECT_NE(win->getActiveStar(2), nullptr);
        EXPECT_EQ(UserDataHandler::getInstance().getMoneyAmount() > money, c.pays);
        EXPECT_EQ(UserDataHandler::getInstance().getKeyAmount(), keys);
        // The stars are stored in both cases, yet the total of three-star levels grows only for
        // the shipped one.
        EXPECT_EQ(UserDataHandler::getInstance().getStarsCount(3), threeStarLevels + (c.pays ? 1 : 0));
        EXPECT_EQ(gameStates.count, results + (c.pays ? 1 : 0));
        EXPECT_EQ(heard.events > 0, c.pays);
        // With no achievements at all this comparison would be false in both cases, so the shipped
        // level also proves that there is something to compare.
        EXPECT_EQ(progressOfEveryAchievement() != achievements, c.pays);
        // The line below the score comes up late, so the test waits before asking for it.
        stage.frames(3.0f);
        ASSERT_NE(win->getDifferenceText(), nullptr);
        EXPECT_EQ(win->getDifferenceText()->getString() == Loc::I18N::getInstance()[Loc::I18N::COMMON].get("NewHighScore"),
                  !c.pays)
            << "a win that pays nothing has no money line";
        screen->removeFromParent();
    }
}

TEST_F(GameGraphLayerTest, NextOnAPlayersOwnLevelGoesBackToTheListItWasPlayedFrom) {
    pack->setInternalName(PlayerPack::INTERNAL_NAME);
    FakeMenuRoot* root = FakeMenuRoot::create();
    // The root is hidden, as a menu is under a running game, so that the check for visibility
    // shows that leaving brought it back.
    root->setVisible(false);
    stage.scene->addChild(root, 0, MenuRoot::ROOT_TAG);
    play(1).forceWinGame(3);
    WinLayer* win = find<WinLayer>();
    ASSERT_NE(win, nullptr);
    test::RunningScene::tap(win->getNextButton());
    // The screen has left the scene but is kept alive by the fixture's reference, so it can still
    // be asked.
    EXPECT_EQ(screen->getParent(), nullptr);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->updates, 1);
}

TEST_F(GameGraphLayerTest, APlayedWinGoesThroughTheLevelLayerAndPaysTheRulesOwnResult) {
    play(1);
    const int money = UserDataHandler::getInstance().getMoneyAmount();
    winTheGame();
    ASSERT_NE(find<WinLayer>(), nullptr);
    const int stars = storedStars(1);
    EXPECT_GE(stars, 1);
    int expected = 0;
    // Adds up the first entries of the table, one per star: two stars give 500 + 1000 = 1500. The
    // stars are read from the store because the rules chose them.
    for (int star = 0; star < stars; ++star) expected += DefaultGameProcessor::STAR_REWARDS[star];
    EXPECT_EQ(UserDataHandler::getInstance().getMoneyAmount(), money + expected);
}

TEST_F(GameGraphLayerTest, OnlyAGameWonOnItsOwnUnderTheMakersTimeMarksTheLevelAndShowsTheMark) {
    // The pack's times are the shipped ones, by id: each far above the few steps played here.
    struct Case {
        const char* name;
        int level;
        bool keepsProgress;
        bool continued;
        bool skipped;
        bool marked;
    };
    // The cases are on different levels, so a mark set by the first cannot show up in another.
    // Each of the last three differs in one respect from a plain quick win.
    const Case cases[] = {
        {"a quick win", 1, true, false, false, true},
        {"a level author's game", 2, false, false, false, false},
        {"a game played on after a loss", 6, true, true, false, false},
        {"a skipped level", 4, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        play(c.level, c.keepsProgress);
        // A short stretch of play, so that the win has some time to show and compare.
        stage.frames(0.25f);
        if (c.continued) {
            platform.supportsVideo = true;
            loseTheGame();
            answerVideo(true);
            test::RunningScene::tap(find<WatchVideoLayer>()->getFilmButton());
            // From here the game runs on after a loss. It can still be won and shows its time, but
            // earns no mark.
            platform.listener->rewardedVideoSuccess();
            stage.frames(0.25f);
        }
        if (c.skipped) {
            screen->forceWinGame(3);
        } else {
            winTheGame();
        }
        WinLayer* win = find<WinLayer>();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(MakersMark::isBeaten(*pack->getLevel(c.level)), c.marked);
        EXPECT_EQ(win->getMakersMark() != nullptr, c.marked);
        EXPECT_EQ(win->getTimesText() != nullptr, !c.skipped) << "a played game shows its time";
    }
    // The total confirms the single checks: of the four games only the first left a mark in the
    // store.
    EXPECT_EQ(MakersMark::beatenCount(), 1);
}

TEST_F(GameGraphLayerTest, NextGoesOnToTheLevelItOpensWithItsOwnContinuesAndDisplay) {
    play(1);
    loseTheGame();
    answerVideo(true);
    test::RunningScene::tap(find<WatchVideoLayer>()->getFilmButton());
    platform.listener->rewardedVideoSuccess();
    stage.frame();
    // One continue must have been used up, or the zero expected for the next level would prove
    // nothing.
    ASSERT_EQ(screen->getVideoContinues(), 1);
    screen->forceWinGame(3);
    WinLayer* win = find<WinLayer>();
    ASSERT_NE(win, nullptr);
    test::RunningScene::tap(win->getNextButton());
    ASSERT_NE(screen->getLevelData(), nullptr);
    EXPECT_EQ(screen->getLevelData()->getLevelInfo()->getId(), 2);
    EXPECT_EQ(find<WinLayer>(), nullptr);
    EXPECT_EQ(screen->getPhase(), Phase::PLAYING);
    EXPECT_EQ(screen->getVideoContinues(), 0) << "the next level has its own continues";
    EXPECT_EQ(screen->getGameStateLayer()->getRingsLabel()->getString(),
              "0/" + std::to_string(rules().getTotalRingNum()));
    // The game went on with two lives after the film, so "x1" shows that the display was set anew
    // for the next level.
    EXPECT_EQ(screen->getGameStateLayer()->getLivesLabel()->getString(), "x1");
    stage.frames(0.5f);
}

TEST_F(GameGraphLayerTest, NextAfterAWinThatOpensTwoLevelsGoesOnToTheFirstOfThem) {
    // The ids are listed as 6 and then 2, so a choice by the lowest id or by the pack's order
    // would lead to level 2 and fail the test.
    addLevel(8, "first-roll", 0, {6, 2});
    play(8).forceWinGame(3);
    WinLayer* win = find<WinLayer>();
    ASSERT_NE(win, nullptr);
    for (int opened : {6, 2}) {
        EXPECT_TRUE(UserDataHandler::getInstance().isLevelOpened(*pack->getLevel(opened), nullptr)) << opened;
    }
    test::RunningScene::tap(win->getNextButton());
    EXPECT_EQ(screen->getLevelData()->getLevelInfo()->getId(), 6);
    EXPECT_EQ(find<WinLayer>(), nullptr);
    EXPECT_EQ(screen->getPhase(), Phase::PLAYING);
}

TEST_F(GameGraphLayerTest, NextKeepsTheWinScreenWhenThereIsNoLevelToGoOnTo) {
    // Level 2 names no further level, and level 6 names level 5, whose file cannot be loaded. In
    // both cases Next must leave the present win screen and level untouched.
    for (int id : {2, 6}) {
        SCOPED_TRACE(id == 2 ? "opens nothing" : "opens a level that cannot be loaded");
        play(id).forceWinGame(2);
        WinLayer* win = find<WinLayer>();
        ASSERT_NE(win, nullptr);
        test::RunningScene::tap(win->getNextButton());
        // Comparing the pointers shows that it is the same win screen, not one built again.
        EXPECT_EQ(find<WinLayer>(), win);
        EXPECT_EQ(screen->getLevelData()->getLevelInfo()->getId(), id);
        screen->removeFromParent();
    }
}

TEST_F(GameGraphLayerTest, TheLastLevelsNextCongratulates) {
    play(3).forceWinGame(1);
    WinLayer* win = find<WinLayer>();
    ASSERT_NE(win, nullptr);
    test::RunningScene::tap(win->getNextButton());
    // Both dialogs lie on the win screen, which stays in place under them.
    EXPECT_NE(dialogIn<InformationWindow>(win), nullptr);
    EXPECT_NE(dialogIn<CreditsLayer>(win), nullptr);
    EXPECT_EQ(find<WinLayer>(), win);
}

TEST_F(GameGraphLayerTest, TwoVideoContinuesThenTheLoseScreenAndARestartCountsAgain) {
    play(1);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Only the first round starts with a loss of its own. The second takes up the offer that
        // the end of the first round brought up.
        if (round == 0) {
            loseTheGame();
            EXPECT_EQ(screen->getPhase(), Phase::ASKING_FOR_VIDEO);
            answerVideo(true);
        }
        WatchVideoLayer* offer = find<WatchVideoLayer>();
        ASSERT_NE(offer, nullptr);
        test::RunningScene::tap(offer->getFilmButton());
        EXPECT_EQ(platform.videosShown, round + 1);
        platform.listener->rewardedVideoSuccess();
        stage.frame();
        EXPECT_EQ(find<WatchVideoLayer>(), nullptr);
        EXPECT_EQ(screen->getPhase(), Phase::PLAYING);
        EXPECT_EQ(rules().getLives(), WatchVideoLayer::REWARD_LIVES);
        EXPECT_EQ(screen->getGameStateLayer()->getLivesLabel()->getString(), "x2");
        EXPECT_EQ(screen->getGameInstance()->getGameState(), GameProcessor::RUNNING);
        // The rules hold the two lives: one hit costs one of them.
        rules().stateChanged(StateReceiver::BALL_HIT, 0, 1, nullptr);
        EXPECT_EQ(screen->getGameInstance()->getGameState(), GameProcessor::WAITING);
        // The ball has to be put back first: after the first hit the rules are waiting, and the
        // next hit should meet a running game.
        screen->getLevelLayer()->getResolver()->resolve(1);
        rules().stateChanged(StateReceiver::BALL_HIT, 0, 1, nullptr);
        EXPECT_EQ(screen->getGameInstance()->getGameState(), GameProcessor::FINISHED);
        stage.frame();
        // Losing the first continue brings another question; losing the second goes straight to
        // the end, as both continues are used.
        EXPECT_EQ(screen->getPhase(), round == 0 ? Phase::ASKING_FOR_VIDEO : Phase::ENDED);
        if (round == 0) answerVideo(true);
    }
    EXPECT_EQ(platform.questions, 2) << "the third loss asks for no video";
    EXPECT_NE(find<LoseLayer>(), nullptr);
}

TEST_F(GameGraphLayerTest, TheContinuesCountAgainAfterARestart) {
    play(1);
    for (int round = 0; round < 2; ++round) {
        loseEveryLife();
        answerVideo(true);
        test::RunningScene::tap(find<WatchVideoLayer>()->getFilmButton());
        platform.listener->rewardedVideoSuccess();
        stage.frame();
    }
    // Both continues are used up here, so without the restart the next loss would go to the lose
    // screen without a question.
    EXPECT_EQ(screen->getVideoContinues(), 2);
    screen->restartGame();
    EXPECT_EQ(screen->getVideoContinues(), 0);
    loseEveryLife();
    EXPECT_EQ(screen->getPhase(), Phase::ASKING_FOR_VIDEO) << "a new attempt has its continues again";
}

TEST_F(GameGraphLayerTest, ALastLevelWithoutVideoOffersNoneAndStillEndsThePack) {
    // Level 7 carries two flags at once. Each has to work as if it stood alone, and the last
    // level's flag must win over the level it opens.
    play(7);
    loseTheGame();
    EXPECT_EQ(platform.questions, 0) << "no video is offered";
    ASSERT_NE(find<LoseLayer>(), nullptr);
    // The win is forced on the same screen after its loss, so the lose screen is already there
    // when the win screen comes.
    screen->forceWinGame(3);
    WinLayer* win = find<WinLayer>();
    ASSERT_NE(win, nullptr);
    test::RunningScene::tap(win->getNextButton());
    EXPECT_NE(dialogIn<InformationWindow>(win), nullptr) << "the congratulations";
    EXPECT_NE(dialogIn<CreditsLayer>(win), nullptr);
    EXPECT_EQ(screen->getLevelData()->getLevelInfo()->getId(), 7) << "no next level";
}

TEST_F(GameGraphLayerTest, ALevelFlaggedWithoutVideoNeverOffersIt) {
    play(4);
    loseTheGame();
    EXPECT_EQ(platform.questions, 0);
    EXPECT_NE(find<LoseLayer>(), nullptr);
    EXPECT_EQ(screen->getPhase(), Phase::ENDED);
}

TEST_F(GameGraphLayerTest, ALossWithNoVideoToBeHadEndsInTheLoseScreen) {
    struct Case {
        const char* name;
        bool supported;
    };
    const Case cases[] = {
        {"a platform without rewarded videos", false},
        {"no video at hand", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform.supportsVideo = c.supported;
        // The platform counts over the whole test, so each case looks at the difference from its
        // own start.
        const int questions = platform.questions;
        play(1);
        loseTheGame();
        EXPECT_EQ(platform.questions - questions, c.supported ? 1 : 0);
        // Without platform support no question was put and nobody listens, so an answer is given
        // only in the supported case.
        if (c.supported) answerVideo(false);
        EXPECT_EQ(find<WatchVideoLayer>(), nullptr);
        EXPECT_NE(find<LoseLayer>(), nullptr);
        EXPECT_EQ(screen->getPhase(), Phase::ENDED);
        screen->removeFromParent();
    }
}

TEST_F(GameGraphLayerTest, TheLoseScreenAsksForAnAdvertUnlessTheLevelIsFlaggedWithoutOne) {
    // Level 8 shares the no-video flag with level 4, so both losses lead straight to the lose
    // screen. Only the advert flag tells them apart.
    addLevel(8, "first-roll", LevelInfo::NO_VIDEO_OFFER | LevelInfo::NO_INTERSTITIAL_ON_LOSS, {});
    struct Case {
        const char* name;
        int level;
        int adverts;
    };
    const Case cases[] = {
        {"an ordinary level", 4, 1},
        {"a level flagged without the advert", 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new counter for each case, so the advert of the first is not counted in the second.
        test::AdvertCounter adverts;
        play(c.level);
        loseTheGame();
        ASSERT_NE(find<LoseLayer>(), nullptr);
        EXPECT_EQ(adverts.count(), c.adverts);
        screen->removeFromParent();
    }
}

TEST_F(GameGraphLayerTest, TheEndOfAGameReportsTheDistanceNotYetReportedAndThenTheResult) {
    /// Hears one history event into a log shared with others, with a distance's value.
    struct LoggedEvent : Notifiable {
        LoggedEvent(std::string name, std::vector<std::pair<std::string, float>>& log)
            : name(std::move(name)), log(log) {}
        void notify(void* payload) override {
            // Only a distance has a float as its payload. The value is read during the call, as
            // the pointer may not hold afterwards; other events are logged with 0.
            log.emplace_back(name, name == "distance" ? *static_cast<float*>(payload) : 0.0f);
        }
        std::string name;
        std::vector<std::pair<std::string, float>>& log;
    };
    // One log for both listeners, so that the order between the two events can be checked and not
    // just their number.
    std::vector<std::pair<std::string, float>> heard;
    LoggedEvent distance("distance", heard);
    LoggedEvent result("gamestate", heard);
    hub.addNotifiable("distance", &distance);
    hub.addNotifiable("gamestate", &result);
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "won" : "lost");
        play(1);
        screen->getLevelLayer()->keyPressed(BallHandler::RIGHT);
        stage.frames(0.5f);
        // The part of the distance not yet sent to the history. The rules also report on the way,
        // so this is read just before the end and compared with the event that follows.
        const float rest = rules().getDistance();
        ASSERT_GT(rest, 0.0f) << "the ball rolled";
        // Drops whatever was reported while the ball rolled, so the log holds only what the end of
        // the game sends.
        heard.clear();
        if (won) {
            winTheGame();
        } else {
            // At a loss the distance goes out at once, while the result waits until the video has
            // been refused.
            loseTheGame();
            EXPECT_EQ(heard.size(), 1u) << "no result while a second chance is open";
            answerVideo(false);
        }
        ASSERT_EQ(heard.size(), 2u);
        EXPECT_EQ(heard[0].first, "distance");
        EXPECT_FLOAT_EQ(heard[0].second, rest);
        EXPECT_EQ(heard[1].first, "gamestate");
        EXPECT_EQ(rules().getDistance(), 0.0f) << "reported once";
        screen->removeFromParent();
    }
}

TEST_F(GameGraphLayerTest, ALossReachesTheHistoryOnlyWithTheLoseScreen) {
    /// Hears whether each reported game was won.
    struct Results : Notifiable {
        // Copies the flag out during the call, so nothing in the log depends on how long the
        // record lives.
        void notify(void* payload) override { passed.push_back(static_cast<GameProcessor::State*>(payload)->passed); }
        std::vector<bool> passed;
    };
    Results results;
    hub.addNotifiable("gamestate", &results);
    enum class Ending { DECLINED, FILM_FAILED, WATCHED_THEN_WON, WATCHED_THEN_LOST_TWICE };
    struct Case {
        const char* name;
        Ending ending;
        std::vector<bool> reported;
    };
    const Case cases[] = {
        {"the offer declined", Ending::DECLINED, {false}},
        {"the film failed", Ending::FILM_FAILED, {false}},
        {"a second chance won", Ending::WATCHED_THEN_WON, {true}},
        {"both second chances lost", Ending::WATCHED_THEN_LOST_TWICE, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The listener serves all four cases, so what an earlier one reported is dropped first.
        results.passed.clear();
        play(1);
        loseTheGame();
        answerVideo(true);
        EXPECT_TRUE(results.passed.empty()) << "the offer of a second chance is no loss";
        // The number of films to watch: as many as the screen allows when both chances are to be
        // lost, otherwise one.
        const int continues = c.ending == Ending::WATCHED_THEN_LOST_TWICE ? GameGraphLayer::MAX_VIDEO_CONTINUES : 1;
        if (c.ending == Ending::DECLINED) {
            test::RunningScene::tap(find<WatchVideoLayer>()->getDeclineButton());
        } else if (c.ending == Ending::FILM_FAILED) {
            test::RunningScene::tap(find<WatchVideoLayer>()->getFilmButton());
            platform.listener->rewardedVideoError();
        } else {
            for (int round = 0; round < continues; ++round) {
                // The loss and the answer for the first round were already made above, before the
                // endings part ways.
                if (round > 0) {
                    loseEveryLife();
                    answerVideo(true);
                }
                test::RunningScene::tap(find<WatchVideoLayer>()->getFilmButton());
                platform.listener->rewardedVideoSuccess();
                stage.frame();
                EXPECT_TRUE(results.passed.empty()) << "a game played on is not lost";
            }
            if (c.ending == Ending::WATCHED_THEN_WON) {
                winTheGame();
            } else {
                // A continued game has more than one life, so a single hit would not end it.
                loseEveryLife();
            }
        }
        // A failed film keeps the offer up for a while before the lose screen follows. The wait
        // covers that and changes nothing for the other endings.
        stage.frames(WatchVideoLayer::FAILURE_SECONDS + 0.1f);
        EXPECT_EQ(results.passed, c.reported);
        // The lose screen and a reported loss belong together: it is there exactly when the
        // history heard a single false.
        EXPECT_EQ(find<LoseLayer>() != nullptr, c.reported == std::vector<bool>{false});
        screen->removeFromParent();
    }
}

TEST_F(GameGraphLayerTest, ASecondChanceDrawsTheBallAnewAtTheSizeItHadAtItsCheckpoint) {
    play(1);
    // The ball grows after the start, so the size at the loss differs from the one to which the
    // second chance goes back.
    rules().stateChanged(StateReceiver::BALL_GROW, 0, 1, nullptr);
    stage.frames(0.5f);
    // A landing squashes the ball node a little.
    constexpr float SQUASH = 0.1f;
    // A reference into the level layer, used again after the second chance to see that the same
    // view follows the new size.
    const BallView& ball = screen->getLevelLayer()->getBallView();
    ASSERT_NEAR(ball.getBallNode()->getScaleY(), BuiltInIds::BallSizes::BIG, SQUASH);
    loseTheGame();
    answerVideo(true);
    test::RunningScene::tap(find<WatchVideoLayer>()->getFilmButton());
    platform.listener->rewardedVideoSuccess();
    stage.frame();
    ASSERT_EQ(screen->getPhase(), Phase::PLAYING);
    // The rules and the drawing are checked apart: this is the size the rules hold, the next line
    // the scale on the screen.
    ASSERT_EQ(screen->getGameInstance()->getBall().getSize(), BallHandler::SMALL) << "back as it was at the start";
    EXPECT_NEAR(ball.getBallNode()->getScaleY(), BuiltInIds::BallSizes::SMALL, SQUASH);
}

TEST_F(GameGraphLayerTest, AKeySkipSpendsOneKeyAndCountsAsAThreeStarWin) {
    // Level 4 offers no video, so the loss leads straight to the lose screen with its key button.
    play(4);
    const int keys = UserDataHandler::getInstance().getKeyAmount();
    // A new player must have a key to start with, or the purchase below could not be tried.
    ASSERT_GE(keys, 1);
    loseTheGame();
    LoseLayer* lose = find<LoseLayer>();
    ASSERT_NE(lose, nullptr);
    test::RunningScene::tap(lose->getKeyButton());
    clickYes(lose);
    EXPECT_EQ(UserDataHandler::getInstance().getKeyAmount(), keys - 1);
    EXPECT_EQ(storedStars(4), 3);
    WinLayer* win = find<WinLayer>();
    ASSERT_NE(win, nullptr);
    EXPECT_NE(win->getActiveStar(2), nullptr);
    stage.frames(0.5f);
    EXPECT_EQ(find<LoseLayer>(), nullptr) << "the lose screen slid out and went";

    // Without keys the button does nothing.
    UserDataHandler::getInstance().setKeyAmount(0);
    // Restarting begins a new game for the second loss. The win screen is taken away by hand, so
    // the lose screen found next is the new one.
    screen->restartGame();
    win->removeFromParent();
    loseTheGame();
    lose = find<LoseLayer>();
    test::RunningScene::tap(lose->getKeyButton());
    EXPECT_EQ(dialogIn<ConfirmationWindow>(lose), nullptr);
}

TEST_F(GameGraphLayerTest, AScreenThatKeepsNoProgressStoresNothingAndSpendsNoKey) {
    const int keys = UserDataHandler::getInstance().getKeyAmount();
    const int money = UserDataHandler::getInstance().getMoneyAmount();
    play(4, false);
    loseTheGame();
    LoseLayer* lose = find<LoseLayer>();
    ASSERT_NE(lose, nullptr);
    EXPECT_FALSE(lose->getKeyButton()->isVisible());
    // Called directly because the hidden button cannot be tapped by a player. The question must
    // stay away on this path too.
    lose->showConfirmation();
    EXPECT_EQ(dialogIn<ConfirmationWindow>(lose), nullptr);
    screen->forceWinGame(3);
    ASSERT_NE(find<WinLayer>(), nullptr) << "the win screen shows all the same";
    EXPECT_EQ(UserDataHandler::getInstance().getKeyAmount(), keys);
    EXPECT_EQ(UserDataHandler::getInstance().getMoneyAmount(), money);
    // The win screen shows three stars, but nothing is stored, so the lookup falls back to a fresh
    // record with none.
    EXPECT_EQ(storedStars(4), 0);
    EXPECT_EQ(gameStates.count, 0) << "nor does the history hear it";
}

TEST_F(GameGraphLayerTest, AWinIsStoredWholeOrNotAtAllWhateverMomentAKillComesAt) {
    // The reward is the last thing a win records: a kill as it is paid must find none of the
    // win in the store file yet, and once the win screen is up the whole of it is there.
    struct PeekAtTheFile : Notifiable {
        void notify(void*) override { score = peek(); }
        std::function<int()> peek;
        // -2 means that the listener was never called, whereas -1 means it was called and found no
        // score in the file. The two must differ for the later check to prove the order.
        int score = -2;
    } rewardPaid;
    rewardPaid.peek = [this] {
        // The stored number is shifted by an amount that includes the level's id, here 1. The
        // default is converted the same way, so a missing entry comes back as -1.
        const int shift = 1 + UserDataHandler::SHIFT;
        return UserDataHandler::convertFrom(
            flushedView().getIntegerForKey("screen_1_score", UserDataHandler::convertTo(-1, shift)), shift);
    };
    hub.addNotifiable("earned", &rewardPaid);
    UserDataHandler::getInstance().setMoneyAmount(100);
    // Puts the 100 into the store file, so that the last check can tell a written reward from an
    // old amount.
    UserDataHandler::getInstance().flush();
    play(1);
    winTheGame();
    ASSERT_NE(find<WinLayer>(), nullptr);
    EXPECT_EQ(rewardPaid.score, -1) << "the result was stored before the reward";
    // The same look at the file, now that the win screen is up: the score is there without the
    // test asking for a flush.
    EXPECT_GT(rewardPaid.peek(), 0);
    EXPECT_GT(UserDataHandler::convertFrom(flushedView().getIntegerForKey("yobas", 0), UserDataHandler::SHIFT), 100);
}

TEST_F(GameGraphLayerTest, TheNextLevelStartsWithTheRulesOwnLivesNotThoseTheLastOneEndedWith) {
    play(1);
    // Two extra lives on top of the starting one give the "x3" checked below, so lives carried
    // over would be seen on the next level.
    for (int bubble = 0; bubble < 2; ++bubble) rules().stateChanged(StateReceiver::EXTRA_LIFE, 0, 0, nullptr);
    stage.frame();
    ASSERT_EQ(screen->getGameStateLayer()->getLivesLabel()->getString(), "x3");
    winTheGame();
    WinLayer* win = find<WinLayer>();
    ASSERT_NE(win, nullptr);
    test::RunningScene::tap(win->getNextButton());
    stage.frames(1.0f);
    ASSERT_EQ(screen->getLevelData()->getLevelInfo()->getId(), 2);
    // Rules and display are compared separately, since a label could show the old number while the
    // rules already hold the new one.
    EXPECT_EQ(rules().getLives(), DefaultGameProcessor::START_LIVES);
    EXPECT_EQ(screen->getGameStateLayer()->getLivesLabel()->getString(),
              "x" + std::to_string(DefaultGameProcessor::START_LIVES));
}

TEST_F(GameGraphLayerTest, AKeyIsSpentTogetherWithTheWinItBuys) {
    UserDataHandler::getInstance().setKeyAmount(2);
    // The keys' entry as the store file holds two keys.
    const int twoKeys = flushedView().getIntegerForKey("keys", 0);
    play(4);
    loseTheGame();
    LoseLayer* lose = find<LoseLayer>();
    ASSERT_NE(lose, nullptr);
    // The win is recorded after the key is spent: a kill then must find the key still there.
    struct PeekAtTheFile : Notifiable {
        void notify(void*) override { keys = peek(); }
        std::function<int()> peek;
        int keys = -1;
    } winRecorded;
    // Reads the file and not the values in memory, where the key may already be spent when the win
    // is reported.
    winRecorded.peek = [this] { return flushedView().getIntegerForKey("keys", 0); };
    hub.addNotifiable("gamestate", &winRecorded);
    test::RunningScene::tap(lose->getKeyButton());
    clickYes(lose);
    ASSERT_NE(find<WinLayer>(), nullptr);
    EXPECT_EQ(winRecorded.keys, twoKeys) << "the key was stored as spent before the win";
    EXPECT_EQ(UserDataHandler::getInstance().getKeyAmount(), 1);
    // Once the win screen is up, file and memory must agree, so the spent key has reached the file
    // together with the win.
    EXPECT_EQ(winRecorded.peek(), engine::KeyValueStore::getInstance().getIntegerForKey("keys", 0));
}

TEST_F(GameGraphLayerTest, ALevelAuthorsGameWritesNothingIntoAFreshStore) {
    play(4, false);
    loseTheGame();
    ASSERT_NE(find<LoseLayer>(), nullptr);
    screen->forceWinGame(3);
    ASSERT_NE(find<WinLayer>(), nullptr);
    // Handed in as the default for a missing entry: getting it back means that the key has no
    // entry, which a default of 0 could not show.
    constexpr int ABSENT = 123456789;
    for (const char* key : {"keys", "yobas"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(engine::KeyValueStore::getInstance().getIntegerForKey(key, ABSENT), ABSENT);
        // Checked in the file as well as in memory, so neither an unsaved entry nor a saved one
        // goes unseen.
        EXPECT_EQ(flushedView().getIntegerForKey(key, ABSENT), ABSENT);
    }
}

TEST_F(GameGraphLayerTest, ThePauseScreenPlaysOnRestartsAndLeaves) {
    play(1);
    // Continue, after the window slid out.
    screen->enablePause();
    PauseLayer* pause = find<PauseLayer>();
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(screen->getPhase(), Phase::PAUSED);
    test::RunningScene::tap(pause->getPreferencesButton());
    ASSERT_NE(dialogIn<PreferencesLayer>(pause), nullptr);
    dialogIn<PreferencesLayer>(pause)->hideScreen();
    // Closing slides the window out first, so the layer is gone only after some frames. The other
    // waits of 0.4 seconds in this test serve the same purpose.
    stage.frames(0.4f);
    ASSERT_EQ(dialogIn<PreferencesLayer>(pause), nullptr);
    EXPECT_EQ(screen->getPhase(), Phase::PAUSED) << "the preferences close onto the pause screen";
    test::RunningScene::tap(pause->getContinueButton());
    // The game must not go on while the window still slides: the phase changes only once the pause
    // screen has gone.
    EXPECT_EQ(screen->getPhase(), Phase::PAUSED);
    stage.frames(0.4f);
    EXPECT_EQ(find<PauseLayer>(), nullptr);
    EXPECT_EQ(screen->getPhase(), Phase::PLAYING);

    // Replay, confirmed.
    rules().stateChanged(StateReceiver::RING_PASSED, 0, 0, nullptr);
    screen->enablePause();
    pause = find<PauseLayer>();
    test::RunningScene::tap(pause->getReplayButton());
    clickYes(pause);
    stage.frames(0.4f);
    EXPECT_EQ(find<PauseLayer>(), nullptr);
    EXPECT_EQ(screen->getPhase(), Phase::PLAYING);
    EXPECT_EQ(screen->getGameStateLayer()->getRingsLabel()->getString().substr(0, 2), "0/") << "a new game";

    // Menu, confirmed: back to the menu's root.
    FakeMenuRoot* root = FakeMenuRoot::create();
    root->setVisible(false);
    stage.scene->addChild(root, 0, MenuRoot::ROOT_TAG);
    screen->enablePause();
    pause = find<PauseLayer>();
    test::RunningScene::tap(pause->getMenuButton());
    clickYes(pause);
    EXPECT_EQ(root->updates, 1);
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(screen->getParent(), nullptr);
    // With a menu to go back to, leaving must not end the program; the next test covers the case
    // without one.
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());
}

TEST_F(GameGraphLayerTest, LeavingWithoutAMenuEndsTheProgram) {
    // No menu root is in the scene here, so there is nothing to return to.
    play(1).quitGame();
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
}

TEST_F(GameGraphLayerTest, TheBackKeyPausesOnlyARunningGame) {
    play(1);
    release(engine::KeyCode::ESCAPE);
    ASSERT_EQ(screen->getPhase(), Phase::PAUSED);
    release(engine::KeyCode::ESCAPE);
    stage.frames(0.4f);
    EXPECT_EQ(screen->getPhase(), Phase::PLAYING) << "the pause screen's back key plays on";

    // An extra life makes two, and the hit leaves one. The game then waits for the ball instead of
    // ending, which is the state to be tested.
    rules().stateChanged(StateReceiver::EXTRA_LIFE, 0, 1, nullptr);
    rules().stateChanged(StateReceiver::BALL_HIT, 0, 1, nullptr);
    release(engine::KeyCode::ESCAPE);
    EXPECT_EQ(find<PauseLayer>(), nullptr) << "while the ball waits after a lost life";
    // Puts the ball back so that the game runs again, and the single life left makes the next hit
    // the last one.
    screen->getLevelLayer()->getResolver()->resolve(1);

    loseTheGame();
    release(engine::KeyCode::ESCAPE);
    // The pause button is tried next to the back key, because both ways have to be refused outside
    // a running game.
    screen->getGameStateLayer()->pauseButtonClicked(nullptr);
    EXPECT_EQ(find<PauseLayer>(), nullptr) << "while the host is asked for a video";
    answerVideo(false);
    release(engine::KeyCode::ESCAPE);
    screen->getGameStateLayer()->pauseButtonClicked(nullptr);
    EXPECT_EQ(find<PauseLayer>(), nullptr) << "on the lose screen";
}

TEST_F(GameGraphLayerTest, AnAnswerForAQuestionNobodyAsksAnyMoreIsDropped) {
    play(1);
    loseTheGame();
    ASSERT_EQ(platform.listener, screen.get());
    // Kept aside because the platform forgets its listener at the restart, while a host could
    // still deliver its answer to the old one.
    RewardedVideoListener* asked = platform.listener;
    screen->restartGame();
    EXPECT_EQ(platform.listener, nullptr) << "the restart took the question back";
    // The answer comes after the restart. The frame that follows would bring up an offer if the
    // screen had taken it.
    asked->hasRewardedVideo(true);
    stage.frame();
    EXPECT_EQ(find<WatchVideoLayer>(), nullptr);
    EXPECT_EQ(screen->getPhase(), Phase::PLAYING);

    loseTheGame();
    screen->removeFromParent();
    // Out of the scene and without the fixture's reference, the screen is destroyed while its
    // question is still open. It has to take itself off the platform.
    screen.reset();
    EXPECT_EQ(platform.listener, nullptr) << "a screen that is gone listens no more";
}

TEST_F(GameGraphLayerTest, OnceTheFilmIsTappedOnlyTheVideosAnswerDecides) {
    play(1);
    loseTheGame();
    answerVideo(true);
    WatchVideoLayer* offer = find<WatchVideoLayer>();
    ASSERT_NE(offer, nullptr);
    // The offer has taken over as listener from the game screen, so the film's outcome goes to the
    // offer.
    EXPECT_EQ(platform.listener, offer);
    // The tap comes late in the time for a decision, and the second that follows would run into
    // the timeout if it were still counting.
    stage.frames(2.9f);
    test::RunningScene::tap(offer->getFilmButton());
    // A second tap must not start a second film, and declining must no longer work. The count of
    // one and the offer still in place show both.
    test::RunningScene::tap(offer->getFilmButton());
    test::RunningScene::tap(offer->getDeclineButton());
    stage.frames(1);
    EXPECT_EQ(platform.videosShown, 1);
    EXPECT_EQ(find<LoseLayer>(), nullptr) << "neither the timeout nor the link declines a video under way";
    EXPECT_EQ(find<WatchVideoLayer>(), offer);

    platform.listener->rewardedVideoSuccess();
    stage.frame();
    EXPECT_EQ(find<WatchVideoLayer>(), nullptr);
    EXPECT_EQ(platform.listener, nullptr) << "the offer stopped listening as it went";
    EXPECT_EQ(screen->getPhase(), Phase::PLAYING);
}

TEST_F(GameGraphLayerTest, AnOfferLeftAloneOrDeclinedEndsInTheLoseScreen) {
    for (bool declined : {false, true}) {
        SCOPED_TRACE(declined ? "declined" : "left alone");
        play(1);
        loseTheGame();
        answerVideo(true);
        WatchVideoLayer* offer = find<WatchVideoLayer>();
        ASSERT_NE(offer, nullptr);
        if (declined) test::RunningScene::tap(offer->getDeclineButton());
        // A tap on the link takes effect within a few frames. Left alone, the offer lasts its full
        // decision time, and the extra tenth of a second steps past it.
        stage.frames(declined ? 0.1f : WatchVideoLayer::DECISION_SECONDS + 0.1f);
        EXPECT_EQ(find<WatchVideoLayer>(), nullptr);
        EXPECT_NE(find<LoseLayer>(), nullptr);
        EXPECT_EQ(platform.videosShown, 0);
        screen->removeFromParent();
    }
}

TEST_F(GameGraphLayerTest, TheDisplayAndTheWinScreenFollowTheScreenHeldUpright) {
    play(1);
    rules().stateChanged(StateReceiver::RING_PASSED, 0, 0, nullptr);
    screen->forceWinGame(3);
    stage.frames(0.5f);
    // Remembered before the turn, since a display laid out anew could lose its count.
    const std::string rings = screen->getGameStateLayer()->getRingsLabel()->getString();

    engine::Director::getInstance().setSurfaceSize(engine::Size(1080, 1920));
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // Makes sure that the visible area really is upright, or the checks below would say nothing
    // about that layout.
    ASSERT_LT(visible.width, visible.height);
    const engine::Vec2 pause = test::RunningScene::centreOf(screen->getGameStateLayer()->getPauseButton());
    EXPECT_GT(pause.x, visible.width * 0.8f) << "the pause button keeps to the right edge";
    EXPECT_LT(pause.x, visible.width);
    EXPECT_EQ(screen->getGameStateLayer()->getRingsLabel()->getString(), rings);

    AbstractWindow* window = find<WinLayer>()->getWindow();
    EXPECT_NEAR(window->getPositionX(), visible.width / 2, 0.5f);
    EXPECT_NEAR(window->getPositionY(), visible.height / 2, 0.5f);
    // The content size is unscaled, so it is multiplied by the window's scale to get the width
    // seen on the screen.
    EXPECT_LE(window->getContentSize().width * window->getScale(), visible.width) << "never cut at the sides";
}

TEST_F(GameGraphLayerTest, TheSecondChanceFollowsTheScreenHeldUpright) {
    play(1);
    loseTheGame();
    answerVideo(true);
    // The turn happens while the offer is up, so its parts have to move without a new offer being
    // made.
    engine::Director::getInstance().setSurfaceSize(engine::Size(1080, 1920));
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    WatchVideoLayer* offer = find<WatchVideoLayer>();
    ASSERT_NE(offer, nullptr);
    const engine::Vec2 film = test::RunningScene::centreOf(offer->getFilmButton());
    EXPECT_NEAR(film.x, visible.width / 2, 1);
    EXPECT_NEAR(film.y, visible.height / 2, 1);
    // The tap lands where the button is drawn now, which shows that its touch area moved along
    // with the picture.
    test::RunningScene::tap(offer->getFilmButton());
    EXPECT_EQ(platform.videosShown, 1);
}

/// A node's rectangle in world units.
engine::Rect worldRectOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    // Converts two opposite corners and sorts them afterwards, so a mirrored node still gives a
    // positive width and height. For a turned node this would not be its full bounding box.
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(size.width, size.height));
    return engine::Rect(std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

TEST_F(GameGraphLayerTest, TheOnScreenButtonsNeverCoverTheBallAtItsStart) {
    // The buttons are switched on by the setting, so the test does not depend on the device having
    // a touch screen.
    ASSERT_TRUE(Settings::getInstance().setValue(*Settings::find(Settings::TOUCH_BUTTONS), Settings::TOUCH_BUTTONS_ON).ok());
    struct Case {
        engine::Size surface;
        int level;
    };
    // Both levels are tried on a wide and on an upright surface, as the place of the ball and of
    // the buttons depends on the two together.
    const Case cases[] = {{engine::Size(960, 540), 1}, {engine::Size(1080, 1920), 1},
                          {engine::Size(960, 540), 2}, {engine::Size(1080, 1920), 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.surface.width)) + " level " + std::to_string(c.level));
        engine::Director::getInstance().setSurfaceSize(c.surface);
        play(c.level);
        VirtualButtonLayer* controls = screen->getControls();
        ASSERT_TRUE(controls->areButtonsShown());
        const engine::Node* ball = screen->getLevelLayer()->getBallView().getBallNode();
        ASSERT_NE(ball, nullptr);
        // The ball is a block across, drawn around its node's place.
        const float block = engine::Director::getInstance().getVisibleSize().height / LevelLayer::BLOCKS_NUM;
        const engine::Vec2 centre = ball->convertToWorldSpace(engine::Vec2());
        // The node's place is the middle of the ball, so the rectangle begins half a block to the
        // left of it and below it.
        const engine::Rect spawn(centre.x - block / 2, centre.y - block / 2, block, block);
        EXPECT_GT(spawn.getMaxY(), 0) << "on screen";
        // The casts give the list a single element type, which a braced list in a range-based for
        // needs.
        for (const engine::Node* button : {static_cast<const engine::Node*>(controls->getLeftButton()),
                                           static_cast<const engine::Node*>(controls->getRightButton()),
                                           static_cast<const engine::Node*>(controls->getJumpButton())}) {
            EXPECT_FALSE(spawn.intersectsRect(worldRectOf(button)));
        }
        screen->removeFromParent();
    }
    // Settings are shared by the whole program, so the value set above must not reach the next
    // test.
    Settings::getInstance().clearRunValues();
}

/// A perk that counts its uses.
class CountedPerk : public Perk {
public:
    const std::string& getName() const override { return name; }
    const std::string& getIcon() const override { return name; }
    bool activate(RendererListener*) override {
        // Counting here tells whether the screen really used the perk, which activatePerk's own
        // result does not.
        ++uses;
        return true;
    }
    int getAmount() const override { return 1; }
    int getDefaultAmount() const override { return 1; }
    void setAmount(int) override {}
    int getPrice() const override { return 0; }
    void setPrice(int) override {}
    void init() override {}
    std::string name = "counted";
    int uses = 0;
};

TEST_F(GameGraphLayerTest, APerkIsSpentOnlyWhileTheGameRuns) {
    CountedPerk perk;
    play(1);
    EXPECT_TRUE(screen->activatePerk(&perk));
    EXPECT_EQ(perk.uses, 1);
    screen->enablePause();
    // The call returns true while paused as well, so a true result does not mean that the perk was
    // spent. The count stays at one.
    EXPECT_TRUE(screen->activatePerk(&perk));
    loseTheGame();
    EXPECT_TRUE(screen->activatePerk(&perk));
    EXPECT_EQ(perk.uses, 1);
}

}  // namespace
}  // namespace Tavrino
