#include "presentation/WinLayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/ui/Text.h"
#include "presentation/HelpMark.h"
#include "services/I18N.h"
#include "services/TextBundles.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonButton.h"
#include "simulation/Assists.h"
#include "tests/game_screen/support/GameScreenDoubles.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/services/support/AdvertCounter.h"

namespace Tavrino {
namespace {

/// A win screen in a running scene over a game screen that records what it is asked, with the
/// game's English texts.
class WinLayerTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        loadTextBundles(Loc::I18N::getInstance(), "en");
    }

    WinLayer* show() {
        WinLayer* win = WinLayer::create();
        win->setPauseSwitch(&game);
        stage.scene->addChild(win);
        return win;
    }

    test::RunningScene stage;
    test::RecordingPauseSwitch game;
};

/// The phrases bundle swapped for one without any texts while it exists. The game's registry
/// keeps the bundle it loaded first for the whole run, so the test replaces its contents and
/// puts them back.
class WithoutPhrases {
public:
    WithoutPhrases() : bundle_(const_cast<Loc::I18NBundle&>(Loc::I18N::getInstance().get(Loc::I18N::ARRAYS))) {
        kept_ = bundle_;
        bundle_ = Loc::I18NBundle();
    }
    ~WithoutPhrases() { bundle_ = kept_; }
    WithoutPhrases(const WithoutPhrases&) = delete;
    WithoutPhrases& operator=(const WithoutPhrases&) = delete;

private:
    Loc::I18NBundle& bundle_;
    Loc::I18NBundle kept_;
};

TEST_F(WinLayerTest, MarksAGameWonWithHelpUnderTheButtons) {
    WinLayer* win = show();
    win->setHelp(100, {});
    EXPECT_EQ(win->getHelpMark(), nullptr) << "a game without help has no mark";
    win->setHelp(70, {.safeHits = true});
    ASSERT_NE(win->getHelpMark(), nullptr);
    EXPECT_EQ(win->getHelpMark()->getParent(), win->getWindow());
    EXPECT_EQ(win->getHelpMark()->getWords(), "Assisted, 70% speed");
    const float markTop = win->getHelpMark()->getBoundingBox().getMaxY();
    for (CommonButton* button : {win->getNextButton(), win->getReplayButton(), win->getMenuButton()}) {
        EXPECT_LT(markTop, button->getBoundingBox().getMinY()) << "clear of the buttons";
    }
}

TEST_F(WinLayerTest, EachButtonAsksTheGameScreenForItsOwnStep) {
    struct Case {
        const char* name;
        CommonButton* (WinLayer::*button)() const;
        std::vector<std::string> calls;
        bool staysInTheScene;
    };
    const Case cases[] = {
        {"next", &WinLayer::getNextButton, {"requestChangeNext"}, true},
        // Replay plays on under the screen: it goes at once.
        {"replay", &WinLayer::getReplayButton, {"restartGame"}, false},
        // Leaving takes the screen away with the game screen.
        {"menu", &WinLayer::getMenuButton, {"quitGame"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game.calls.clear();
        engine::RefPtr<WinLayer> win(show());
        test::RunningScene::tap((win.get()->*c.button)());
        EXPECT_EQ(game.calls, c.calls);
        EXPECT_EQ(win->getParent() != nullptr, c.staysInTheScene);
        win->removeFromParent();
    }
}

TEST_F(WinLayerTest, AsksForAnInterstitialAdvert) {
    test::AdvertCounter adverts;
    show();
    EXPECT_EQ(adverts.count(), 1);
}

TEST_F(WinLayerTest, TheHeaderIsOneOfTheCheersAndNoneWithoutCheers) {
    const engine::ValueVector& cheers = Loc::I18N::getInstance().get(Loc::I18N::ARRAYS).getArray("WinPhrases");
    ASSERT_FALSE(cheers.empty());
    engine::Text* header = show()->getWindow()->getHeader();
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(std::any_of(cheers.begin(), cheers.end(),
                            [&](const engine::Value& cheer) { return cheer.asString() == header->getString(); }))
        << header->getString();

    WithoutPhrases noCheers;
    EXPECT_EQ(show()->getWindow()->getHeader(), nullptr);
}

}  // namespace
}  // namespace Tavrino
