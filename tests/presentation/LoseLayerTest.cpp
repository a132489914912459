/*
 * Checks what the lose screen asks for when its buttons are tapped, how it holds the music, when
 * it requests an advert and what its key question says. The fixture puts a screen into a running
 * scene over a game screen that only records calls, and a test taps a button, then reads the
 * calls, the audio manager or the dialog. The audio manager, the texts and the user data are
 * shared objects, so the fixture prepares them before a test and clears up after it.
 */
#include "presentation/LoseLayer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/Text.h"
#include "progress/UserDataHandler.h"
#include "services/AudioManager.h"
#include "services/I18N.h"
#include "services/TextBundles.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/ConfirmationWindow.h"
#include "tests/game_screen/support/GameScreenDoubles.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/services/support/AdvertCounter.h"

namespace Tavrino {
namespace {

/// A lose screen in a running scene over a game screen that records what it is asked, with
/// the game's English texts and the music playing on.
class LoseLayerTest : public TemporaryUserData {
protected:
    void SetUp() override {
        // The base class goes first here and last in TearDown, so its user data surrounds
        // everything the test does.
        TemporaryUserData::SetUp();
        loadTextBundles(Loc::I18N::getInstance(), "en");
        AudioManager::getInstance().resumeMusic();
    }
    void TearDown() override {
        // Showing a lose screen pauses the shared music, and some tests never resume it, so the
        // pause is undone here before another test starts.
        AudioManager::getInstance().resumeMusic();
        TemporaryUserData::TearDown();
    }

    LoseLayer* show() {
        LoseLayer* lose = LoseLayer::create();
        // The screen gets its game screen before it joins the scene, so it has a receiver by the
        // time a button can be tapped.
        lose->setPauseSwitch(&game);
        stage.scene->addChild(lose);
        return lose;
    }
    /// The key question the screen shows, or null.
    static ConfirmationWindow* question(LoseLayer& lose) {
        // Searches direct children only. Null means that no question is open, so callers check the
        // result before using it.
        for (engine::Node* child : lose.getChildren()) {
            if (auto* dialog = dynamic_cast<ConfirmationWindow*>(child)) return dialog;
        }
        return nullptr;
    }

    test::RunningScene stage;
    test::RecordingPauseSwitch game;
};

TEST_F(LoseLayerTest, ReplayAndMenuAskTheGameScreenForTheirStep) {
    struct Case {
        const char* name;
        CommonButton* (LoseLayer::*button)() const;
        std::vector<std::string> calls;
        bool staysInTheScene;
    };
    const Case cases[] = {
        {"replay", &LoseLayer::getReplayButton, {"restartGame"}, false},
        // Leaving takes the screen away with the game screen.
        {"menu", &LoseLayer::getMenuButton, {"quitGame"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder serves both cases, so calls from the one before must not count in this one.
        game.calls.clear();
        // Replay takes the screen out of the scene, and this reference keeps it alive for the
        // checks that follow.
        engine::RefPtr<LoseLayer> lose(show());
        test::RunningScene::tap((lose.get()->*c.button)());
        EXPECT_EQ(game.calls, c.calls);
        EXPECT_EQ(lose->getParent() != nullptr, c.staysInTheScene);
        lose->removeFromParent();
    }
}

TEST_F(LoseLayerTest, HoldsTheMusicUntilReplayOrAKeySkip) {
    struct Case {
        const char* name;
        std::function<void(LoseLayer&)> choose;
    };
    const Case cases[] = {
        {"replay", [](LoseLayer& lose) { test::RunningScene::tap(lose.getReplayButton()); }},
        {"a key skip",
         [](LoseLayer& lose) {
             test::RunningScene::tap(lose.getKeyButton());
             ConfirmationWindow* dialog = question(lose);
             // A failed assertion leaves only this lambda, so the test goes on to the music check
             // after it.
             ASSERT_NE(dialog, nullptr);
             test::RunningScene::tap(dialog->getYesButton());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<LoseLayer> lose(show());
        // Showing the screen is enough to pause the music, before anything is chosen.
        EXPECT_TRUE(AudioManager::getInstance().isMusicPaused());
        c.choose(*lose);
        EXPECT_FALSE(AudioManager::getInstance().isMusicPaused());
        lose->removeFromParent();
    }
}

TEST_F(LoseLayerTest, AsksForAnInterstitialAdvertOnlyWhenTold) {
    for (bool requestAd : {true, false}) {
        SCOPED_TRACE(requestAd ? "told to" : "told not to");
        // A new counter in each pass, so the advert of the first is not counted in the second.
        test::AdvertCounter adverts;
        show()->setState(GameProcessor::State(), requestAd);
        EXPECT_EQ(adverts.count(), requestAd ? 1 : 0);
    }
}

TEST_F(LoseLayerTest, TheKeyQuestionTellsHowManyKeysThePlayerHolds) {
    for (int keys : {1, 7}) {
        SCOPED_TRACE(keys);
        // Set before the screen is made and the question opened, so the text has the right number
        // to show.
        UserDataHandler::getInstance().setKeyAmount(keys);
        engine::RefPtr<LoseLayer> lose(show());
        test::RunningScene::tap(lose->getKeyButton());
        ConfirmationWindow* dialog = question(*lose);
        ASSERT_NE(dialog, nullptr);
        // The sentence is the same for one key and for seven; only the number changes.
        EXPECT_EQ(dialog->getTextLabel()->getString(),
                  "Use a key to skip this level? You have " + std::to_string(keys) + ".");
        lose->removeFromParent();
    }
}

}  // namespace
}  // namespace Tavrino
