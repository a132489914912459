#include <gtest/gtest.h>

#include <string>

#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "presentation/BackgroundLayer.h"
#include "progress/ContentRegistration.h"
#include "progress/GameProcessManager.h"
#include "progress/NotificationLayer.h"
#include "services/AudioManager.h"
#include "services/I18N.h"
#include "game_screen/GameGraphLayer.h"
#include "progress/PackInfo.h"
#include "shell/GameLifecycle.h"
#include "simulation/LevelData.h"
#include "shell/IntroLayer.h"
#include "shell/MainMenuLayer.h"
#include "shell/RootLayer.h"
#include "shell/QuitQuestion.h"
#include "shell/SplashLayer.h"
#include "shell/TavrinoGame.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "progress/ZaziSkin.h"
#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkinHolder.h"
#include "services/PlatformDepended.h"
#include "tests/game_screen/support/GameScreenDoubles.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "services/TextBundles.h"

namespace Tavrino {
namespace {

/// The intro's prompts of the game's own texts, in English.
const engine::ValueVector& prompts() { return Loc::I18N::getInstance().get(2).getArray(IntroLayer::PROMPT_KEY); }

int menusUnder(const engine::Node& root) {
    int menus = 0;
    for (engine::Node* child : root.getChildren()) menus += dynamic_cast<MainMenuLayer*>(child) != nullptr;
    return menus;
}

class StartUpTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        loadTextBundles(Loc::I18N::getInstance(), "en");
    }

    /// The splash in the running scene, one second on: the root layer with the intro.
    RootLayer* passTheSplash() {
        stage.scene->addChild(SplashLayer::create());
        stage.frames(1.05f);
        return RootLayer::findInRunningScene();
    }
    IntroLayer* introOf(RootLayer& root) {
        for (engine::Node* child : root.getChildren()) {
            if (auto* intro = dynamic_cast<IntroLayer*>(child)) return intro;
        }
        return nullptr;
    }

    test::RunningScene stage;
};

TEST_F(StartUpTest, TheSplashStaysOneSecondThenTheRootLayerBringsTheBackdropAndTheIntro) {
    SplashLayer* splash = SplashLayer::create();
    stage.scene->addChild(splash);
    stage.frames(0.95f);
    EXPECT_EQ(splash->getParent(), stage.scene);
    EXPECT_EQ(RootLayer::findInRunningScene(), nullptr);
    stage.frames(0.1f);
    RootLayer* root = RootLayer::findInRunningScene();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), MenuRoot::ROOT_TAG);
    EXPECT_EQ(stage.scene->getChildren().size(), 1u) << "the splash is gone";
    ASSERT_EQ(root->getChildren().size(), 2u);
    EXPECT_EQ(root->getChildren()[0], root->getBackgroundLayer());
    EXPECT_NE(introOf(*root), nullptr);
    EXPECT_NE(GameProcessManager::getInstance().getBasePackSpec(), nullptr);
}

TEST_F(StartUpTest, ATapAfterThePromptSendsTheLogoDownAndBringsExactlyOneMenu) {
    RootLayer* root = passTheSplash();
    ASSERT_NE(root, nullptr);
    engine::RefPtr<IntroLayer> intro = introOf(*root);
    ASSERT_FALSE(prompts().empty());
    stage.frames(1.3f);
    ASSERT_NE(intro->getPrompt(), nullptr) << "the logo has arrived";
    bool known = false;
    for (const engine::Value& each : prompts()) known |= each.asString() == intro->getPrompt()->getString();
    EXPECT_TRUE(known) << intro->getPrompt()->getString();

    test::RunningScene::tap(intro.get());
    EXPECT_TRUE(intro->isStarted());
    EXPECT_EQ(AudioManager::getInstance().getMusicFile(), "audio/menu.mp3");
    stage.frames(0.7f);
    EXPECT_LT(intro->getLogo()->getPositionY(), intro->getContentSize().height / 1.7f) << "the logo leaves downwards";
    test::RunningScene::tap(intro.get());
    EXPECT_EQ(menusUnder(*root), 0) << "the intro is still leaving";
    stage.frames(0.2f);
    EXPECT_EQ(intro->getParent(), nullptr);
    EXPECT_EQ(menusUnder(*root), 1);
    EXPECT_EQ(RootLayer::findInRunningScene(), root);
    EXPECT_NE(root->getMainMenuLayer()->getScroll(), nullptr) << "the menu shows the base pack";
}

TEST_F(StartUpTest, ATapDuringTheLogosArrivalFadesItAndThePromptNeverShows) {
    RootLayer* root = passTheSplash();
    ASSERT_NE(root, nullptr);
    engine::RefPtr<IntroLayer> intro = introOf(*root);
    stage.frames(0.5f);
    test::RunningScene::tap(intro.get());
    stage.frames(0.3f);
    EXPECT_LT(intro->getLogo()->getOpacity(), 255) << "fading";
    stage.frames(0.3f);
    EXPECT_EQ(intro->getParent(), nullptr);
    EXPECT_EQ(menusUnder(*root), 1);
    stage.frames(1.0f);
    EXPECT_EQ(intro->getPrompt(), nullptr) << "the arrival's end, had it come, must not show the prompt";
}

TEST_F(StartUpTest, TurningToAnotherWindowPausesALevelBeingPlayed) {
    PackInfo* pack = GameProcessManager::getInstance().loadBasePackSpec(SplashLayer::BASE_PACK);
    engine::RefPtr<LevelData> level = pack->getLevelDataForId(1);
    ASSERT_NE(level, nullptr);
    GameGraphLayer* screen = GameGraphLayer::create();
    stage.scene->addChild(screen);
    screen->initWithLevelData(level.get());
    screen->setup();
    stage.frame();
    ASSERT_EQ(screen->getPhase(), GameGraphLayer::Phase::PLAYING);
    GameLifecycle::loseFocus();
    EXPECT_EQ(screen->getPhase(), GameGraphLayer::Phase::PAUSED);
    GameLifecycle::loseFocus();
    EXPECT_EQ(screen->getPhase(), GameGraphLayer::Phase::PAUSED) << "one pause screen, not two";
}

TEST_F(StartUpTest, GoingToTheBackgroundPausesTheSoundsAndFlushesTheProgress) {
    engine::KeyValueStore::getInstance().setIntegerForKey("unflushed", 42);
    EXPECT_EQ(flushedView().getIntegerForKey("unflushed", 0), 0);
    GameLifecycle::enterBackground();
    EXPECT_EQ(flushedView().getIntegerForKey("unflushed", 0), 42) << "a kill in the background keeps it";
    GameLifecycle::enterForeground();

    engine::KeyValueStore::getInstance().setIntegerForKey("unflushed", 43);
    GameLifecycle::terminate();
    EXPECT_EQ(flushedView().getIntegerForKey("unflushed", 0), 43);
}

TEST_F(StartUpTest, TheSceneHasTheBannersOnTopAndTheBackKeyNoScreenTakesAsksWhetherToQuit) {
    PerkHolder perks;
    PerkHolder::Override perksOverride{perks};
    ZaziSkinHolder skins;
    ZaziSkinHolder::Override skinsOverride{skins};
    TavrinoGame game;
    game.init();
    engine::Director::getInstance().runWithScene(game.getMainScene());
    engine::Scene* scene = game.getMainScene();
    NotificationLayer* banners = GameProcessManager::getInstance().getNotificationLayer();
    ASSERT_NE(banners, nullptr);
    EXPECT_EQ(banners->getParent(), scene);
    EXPECT_EQ(banners->getLocalZOrder(), 1000) << "banners over every screen";
    auto releaseBack = [] {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::ESCAPE, true);
        engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::ESCAPE, false);
    };
    auto question = [scene] { return dynamic_cast<ConfirmationWindow*>(scene->getChildByName(QuitQuestion::NODE_NAME)); };

    releaseBack();
    ASSERT_NE(question(), nullptr);
    releaseBack();
    EXPECT_TRUE(question()->isAnswered()) << "pressed again, the back key answers no";
    stage.frames(0.5f);
    EXPECT_EQ(question(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());

    releaseBack();
    ASSERT_NE(question(), nullptr);
    stage.frames(0.5f);
    test::RunningScene::tap(question()->getYesButton());
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
    PlatformDepended::getInstance().setDefaultEscapeKeyAction(nullptr);
    GameProcessManager::getInstance().setNotificationLayer(nullptr);
}

}  // namespace
}  // namespace Tavrino
