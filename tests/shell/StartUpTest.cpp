/*
 * Plays the start of the game as a player meets it: the splash gives way to the root layer, the
 * title waits for a tap, a key or a controller button, and the menu replaces it. Title tests share
 * one path: passTheSplash, then introOf, then enough frames for the prompt to show, unless the
 * arrival itself is being tested. Further tests cover losing focus, going to the background and
 * the question about quitting. The managers are singletons that outlive a test, so callbacks and
 * layers handed to them here are taken back at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/base/Gamepads.h"
#include "engine/base/SdlInput.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Scale9Sprite.h"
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

/// The intro's prompts of the game's own texts, in English: for touch, or for keys.
const engine::ValueVector& prompts(const char* key = IntroLayer::PROMPT_KEY) {
    return Loc::I18N::getInstance().get(2).getArray(key);
}

// Gives the place of the first match, or -1 if there is none. The touch and key prompts are kept
// in two lists, and equal places in them mean the same prompt in other words.
int indexIn(const engine::ValueVector& texts, const std::string& text) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].asString() == text) return static_cast<int>(i);
    }
    return -1;
}

// Both halves are needed: the title starts on the release, not on the press.
void pressAndRelease(engine::KeyCode key) {
    engine::Director::getInstance().getEventDispatcher().dispatchKey(key, true);
    engine::Director::getInstance().getEventDispatcher().dispatchKey(key, false);
}

int menusUnder(const engine::Node& root) {
    int menus = 0;
    // Counts the direct children instead of stopping at the first, so that a second menu brought
    // by mistake is noticed.
    for (engine::Node* child : root.getChildren()) menus += dynamic_cast<MainMenuLayer*>(child) != nullptr;
    return menus;
}

class StartUpTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        // The texts are loaded after the base is set up and before any screen is created, since
        // the intro draws its prompt from them.
        loadTextBundles(Loc::I18N::getInstance(), "en");
    }

    /// The splash in the running scene, one second on: the root layer with the intro.
    RootLayer* passTheSplash() {
        // A finger last: the dispatcher outlives each test's scene.
        test::RunningScene::tapAt(engine::Vec2(-50, -50));
        stage.scene->addChild(SplashLayer::create());
        // The splash stays one second; the extra 0.05 carries the scene just past the change.
        stage.frames(1.05f);
        return RootLayer::findInRunningScene();
    }
    IntroLayer* introOf(RootLayer& root) {
        for (engine::Node* child : root.getChildren()) {
            if (auto* intro = dynamic_cast<IntroLayer*>(child)) return intro;
        }
        // Null once the intro has left the root, so tests that go on using it take it beforehand
        // and hold it in a RefPtr.
        return nullptr;
    }

    // The test framework makes a new fixture object for each test, so each one starts with its own
    // scene.
    test::RunningScene stage;
};

TEST_F(StartUpTest, TheSplashStaysOneSecondThenTheRootLayerBringsTheBackdropAndTheIntro) {
    SplashLayer* splash = SplashLayer::create();
    stage.scene->addChild(splash);
    // 0.95 and then 0.1 seconds land on either side of the one-second mark, so a splash that
    // leaves too early or too late fails.
    stage.frames(0.95f);
    EXPECT_EQ(splash->getParent(), stage.scene);
    EXPECT_EQ(RootLayer::findInRunningScene(), nullptr);
    stage.frames(0.1f);
    RootLayer* root = RootLayer::findInRunningScene();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getTag(), MenuRoot::ROOT_TAG);
    EXPECT_EQ(stage.scene->getChildren().size(), 1u) << "the splash is gone";
    ASSERT_EQ(root->getChildren().size(), 2u);
    // The backdrop has to be the first child, so that the intro is drawn over it.
    EXPECT_EQ(root->getChildren()[0], root->getBackgroundLayer());
    EXPECT_NE(introOf(*root), nullptr);
    EXPECT_NE(GameProcessManager::getInstance().getBasePackSpec(), nullptr);
}

TEST_F(StartUpTest, ATapAfterThePromptSendsTheLogoDownAndBringsExactlyOneMenu) {
    RootLayer* root = passTheSplash();
    ASSERT_NE(root, nullptr);
    // Holds the intro past its removal from the root; its parent is still asked for after that,
    // further down.
    engine::RefPtr<IntroLayer> intro = introOf(*root);
    // With no prompts the search below could not succeed, and the failure would point at the wrong
    // cause.
    ASSERT_FALSE(prompts().empty());
    stage.frames(1.3f);
    ASSERT_NE(intro->getPrompt(), nullptr) << "the logo has arrived";
    bool known = false;
    // The intro may show any prompt from the list, so the text is accepted if it equals one of
    // them.
    for (const engine::Value& each : prompts()) known |= each.asString() == intro->getPrompt()->getString();
    EXPECT_TRUE(known) << intro->getPrompt()->getString();

    test::RunningScene::tap(intro.get());
    EXPECT_TRUE(intro->isStarted());
    EXPECT_EQ(AudioManager::getInstance().getMusicFile(), "audio/menu.mp3");
    stage.frames(0.7f);
    // Heights grow upwards, so going down means a smaller y: in a layer 540 high the logo must be
    // below about 318.
    EXPECT_LT(intro->getLogo()->getPositionY(), intro->getContentSize().height / 1.7f) << "the logo leaves downwards";
    // A second tap on the departing intro must do nothing; if it started the title again, the
    // count of one menu below would fail.
    test::RunningScene::tap(intro.get());
    EXPECT_EQ(menusUnder(*root), 0) << "the intro is still leaving";
    stage.frames(0.2f);
    EXPECT_EQ(intro->getParent(), nullptr);
    EXPECT_EQ(menusUnder(*root), 1);
    EXPECT_EQ(RootLayer::findInRunningScene(), root);
    EXPECT_NE(root->getMainMenuLayer()->getScroll(), nullptr) << "the menu shows the base pack";
}

TEST_F(StartUpTest, ThePromptNamesTheInputLastUsedAndFollowsAChange) {
    RootLayer* root = passTheSplash();
    ASSERT_NE(root, nullptr);
    engine::RefPtr<IntroLayer> intro = introOf(*root);
    stage.frames(1.3f);
    ASSERT_NE(intro->getPrompt(), nullptr);
    // The place in the list is remembered, not the words, because the words change with the input
    // device while the place must not.
    const int drawn = indexIn(prompts(), intro->getPrompt()->getString());
    ASSERT_GE(drawn, 0) << "a finger was used last: " << intro->getPrompt()->getString();
    // Taken as a plain number now, since the plate is resized when the words change.
    const float touchPlateWidth = intro->getPromptPlate()->getContentSize().width;

    // An arrow held down on the title: it shows the keys' words, and starts only on release.
    engine::Director::getInstance().getEventDispatcher().dispatchKey(engine::KeyCode::LEFT_ARROW, true);
    // The new words are looked for after a frame, not straight after the key.
    stage.frame();
    EXPECT_FALSE(intro->isStarted());
    EXPECT_EQ(indexIn(prompts(IntroLayer::KEYS_PROMPT_KEY), intro->getPrompt()->getString()), drawn)
        << "the same prompt, in the words of keys: " << intro->getPrompt()->getString();
    EXPECT_NE(intro->getPromptPlate()->getContentSize().width, touchPlateWidth) << "the plate fits the new words";

    // The wheel is a pointer too.
    engine::Director::getInstance().getEventDispatcher().dispatchScroll(engine::Vec2(10, 10), engine::Vec2(0, 1));
    stage.frame();
    // Back to the touch words at the same place, so switching devices does not draw a new prompt.
    EXPECT_EQ(indexIn(prompts(), intro->getPrompt()->getString()), drawn);
    EXPECT_FALSE(intro->isStarted());
}

TEST_F(StartUpTest, AnyKeyOrControllerButtonStartsTheTitleAndNoOtherScreenHearsIt) {
    struct Case {
        const char* name;
        engine::KeyCode key;
    };
    const Case cases[] = {
        {"Enter", engine::KeyCode::ENTER},
        {"Space", engine::KeyCode::SPACE},
        {"Down", engine::KeyCode::DOWN_ARROW},
        {"a letter", engine::SdlInput::keyForSdl(SDLK_k)},
        {"Escape", engine::KeyCode::ESCAPE},
        {"controller A", engine::Gamepads::keyForButton(SDL_CONTROLLER_BUTTON_A)},
        {"controller B", engine::Gamepads::keyForButton(SDL_CONTROLLER_BUTTON_B)},
        {"controller Start", engine::Gamepads::keyForButton(SDL_CONTROLLER_BUTTON_START)},
        {"controller shoulder", engine::Gamepads::keyForButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER)},
    };
    int quitQuestions = 0;
    // Stands in for the game's own action on the back key, so that a key slipping past the title
    // is counted instead of opening a question.
    PlatformDepended::getInstance().setDefaultEscapeKeyAction([&quitQuestions] { ++quitQuestions; });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Other music is set in each round; otherwise the menu music left by the round before
        // would make the check below pass by itself.
        AudioManager::getInstance().playMusic("audio/nothing.mp3", false, 0);
        RootLayer* root = passTheSplash();
        ASSERT_NE(root, nullptr);
        engine::RefPtr<IntroLayer> intro = introOf(*root);
        // The back key of the scene below, which asks whether to quit.
        auto* back = engine::EventListenerKeyboard::create();
        back->onKeyReleased = [](engine::KeyCode key, engine::Event*) {
            if (key == engine::KeyCode::ESCAPE) PlatformDepended::getInstance().executeDefaultEscapeKeyAction();
        };
        // Tied to the scene, the title's ancestor, so the title hears the key first and can keep
        // it from going further.
        engine::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(back, stage.scene);
        stage.frames(1.3f);
        ASSERT_NE(intro->getPrompt(), nullptr);
        // The name picks the path: the "controller" cases go through Gamepads and the rest
        // straight to the dispatcher. A keyboard case must therefore not have a name that starts
        // with a small c.
        if (c.name[0] == 'c') {
            // Through the controller's own path, as a pad's button goes down and up.
            engine::Gamepads pads(engine::Director::getInstance().getEventDispatcher());
            pads.setSource(c.key, 1, true);
            EXPECT_FALSE(intro->isStarted()) << "on the release, as every button of the game";
            pads.setSource(c.key, 1, false);
        } else {
            pressAndRelease(c.key);
        }
        EXPECT_TRUE(intro->isStarted());
        EXPECT_EQ(AudioManager::getInstance().getMusicFile(), IntroLayer::MENU_MUSIC);
        // Escape is the case that matters here, as the listener above acts on no other key.
        EXPECT_EQ(quitQuestions, 0) << "the title took the key";
        stage.frames(1.0f);
        EXPECT_EQ(menusUnder(*root), 1);
        // The scene is shared by all rounds, so the old root must go before the next splash, or
        // the next search for a root could find this one.
        root->removeFromParent();
        stage.frame();
    }
    // The action holds a reference to the local counter, which ends with this test.
    PlatformDepended::getInstance().setDefaultEscapeKeyAction(nullptr);
}

TEST_F(StartUpTest, FullscreenKeyLeavesTheTitleWaiting) {
    RootLayer* root = passTheSplash();
    ASSERT_NE(root, nullptr);
    engine::RefPtr<IntroLayer> intro = introOf(*root);
    stage.frames(1.3f);
    // The exception to the test above: F11 is pressed and released in full, and the title still
    // waits.
    pressAndRelease(engine::KeyCode::F11);
    EXPECT_FALSE(intro->isStarted());
}

TEST_F(StartUpTest, ATapDuringTheLogosArrivalFadesItAndThePromptNeverShows) {
    RootLayer* root = passTheSplash();
    ASSERT_NE(root, nullptr);
    engine::RefPtr<IntroLayer> intro = introOf(*root);
    // Well before the prompt is due, so the tap meets the logo still on its way.
    stage.frames(0.5f);
    test::RunningScene::tap(intro.get());
    // The fade is checked twice: after 0.3 seconds the logo is partly gone, and after 0.6 the
    // intro has left and the menu is there.
    stage.frames(0.3f);
    EXPECT_LT(intro->getLogo()->getOpacity(), 255) << "fading";
    stage.frames(0.3f);
    EXPECT_EQ(intro->getParent(), nullptr);
    EXPECT_EQ(menusUnder(*root), 1);
    // Runs past the moment at which the arrival would have ended, had the tap not cut it short.
    // The RefPtr is what makes it possible to ask the removed intro for its prompt.
    stage.frames(1.0f);
    EXPECT_EQ(intro->getPrompt(), nullptr) << "the arrival's end, had it come, must not show the prompt";
}

TEST_F(StartUpTest, TurningToAnotherWindowPausesALevelBeingPlayed) {
    PackInfo* pack = GameProcessManager::getInstance().loadBasePackSpec(SplashLayer::BASE_PACK);
    // Held in a RefPtr while the screen is given only the bare pointer.
    engine::RefPtr<LevelData> level = pack->getLevelDataForId(1);
    ASSERT_NE(level, nullptr);
    GameGraphLayer* screen = GameGraphLayer::create();
    stage.scene->addChild(screen);
    // The level data goes in before setup, and after one more frame the level counts as being
    // played.
    screen->initWithLevelData(level.get());
    screen->setup();
    stage.frame();
    // Asserted first, because the test is about a level in play; in another phase the pause would
    // prove nothing.
    ASSERT_EQ(screen->getPhase(), GameGraphLayer::Phase::PLAYING);
    GameLifecycle::loseFocus();
    EXPECT_EQ(screen->getPhase(), GameGraphLayer::Phase::PAUSED);
    // Focus can be lost again while the level is already paused, and that must leave the phase as
    // it is.
    GameLifecycle::loseFocus();
    EXPECT_EQ(screen->getPhase(), GameGraphLayer::Phase::PAUSED) << "one pause screen, not two";
}

TEST_F(StartUpTest, GoingToTheBackgroundPausesTheSoundsAndFlushesTheProgress) {
    engine::KeyValueStore::getInstance().setIntegerForKey("unflushed", 42);
    // flushedView shows what has been written out, so the default 0 comes back although the store
    // already holds 42.
    EXPECT_EQ(flushedView().getIntegerForKey("unflushed", 0), 0);
    GameLifecycle::enterBackground();
    EXPECT_EQ(flushedView().getIntegerForKey("unflushed", 0), 42) << "a kill in the background keeps it";
    GameLifecycle::enterForeground();

    // A different number from before, so that finding 43 proves terminate flushed by itself and 42
    // is not left over from the background.
    engine::KeyValueStore::getInstance().setIntegerForKey("unflushed", 43);
    GameLifecycle::terminate();
    EXPECT_EQ(flushedView().getIntegerForKey("unflushed", 0), 43);
}

TEST_F(StartUpTest, TheSceneHasTheBannersOnTopAndTheBackKeyNoScreenTakesAsksWhetherToQuit) {
    PerkHolder perks;
    // Each override is declared after its holder and so is destroyed before it, which keeps it
    // from referring to a holder that is gone. Both are in place before the game is initialised.
    PerkHolder::Override perksOverride{perks};
    ZaziSkinHolder skins;
    ZaziSkinHolder::Override skinsOverride{skins};
    TavrinoGame game;
    game.init();
    // Made the running scene before any key is sent, so that the back key reaches the game's own
    // screens.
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
    // Looked up anew on each call, because the window comes and goes; null means no question is
    // open.
    auto question = [scene] { return dynamic_cast<ConfirmationWindow*>(scene->getChildByName(QuitQuestion::NODE_NAME)); };

    releaseBack();
    ASSERT_NE(question(), nullptr);
    // With the question open, the same key goes to it and answers no, instead of asking a second
    // time.
    releaseBack();
    EXPECT_TRUE(question()->isAnswered()) << "pressed again, the back key answers no";
    // The answer is given at once, but the window needs a little time to leave the scene.
    stage.frames(0.5f);
    EXPECT_EQ(question(), nullptr);
    EXPECT_FALSE(engine::Director::getInstance().isEndRequested());

    // Asked again after a no, to show that the first answer neither ended the game nor blocked
    // later questions.
    releaseBack();
    ASSERT_NE(question(), nullptr);
    stage.frames(0.5f);
    test::RunningScene::tap(question()->getYesButton());
    EXPECT_TRUE(engine::Director::getInstance().isEndRequested());
    // The singletons outlive the local game and its scene, so the action and the banner layer they
    // were given are cleared for later tests.
    PlatformDepended::getInstance().setDefaultEscapeKeyAction(nullptr);
    GameProcessManager::getInstance().setNotificationLayer(nullptr);
}

}  // namespace
}  // namespace Tavrino
