// The win and lose screens' texts, stars and score, with the game's English texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Text.h"
#include "presentation/LoseLayer.h"
#include "presentation/NeonZazi.h"
#include "presentation/WinLayer.h"
#include "progress/ContentRegistration.h"
#include "progress/ZaziSkinHolder.h"
#include "services/I18N.h"
#include "shell/ui/AbstractWindow.h"
#include "shell/ui/CommonButton.h"
#include "shell/ui/CompositeLabel.h"
#include "shell/ui/LabelCounter.h"
#include "tests/game_screen/support/GameScreenDoubles.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "services/TextBundles.h"

namespace Tavrino {
namespace {

// Loads the English texts once the temporary user data is set up, and gives each test a running
// scene of its own. Expected strings are looked up in the same bundles the screens use, so a
// reworded text does not break these tests, while a wrong key or number does.
class ResultScreensTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        // Has to come before a screen is built or a table of cases is filled, because both read
        // their strings from this shared instance.
        loadTextBundles(Loc::I18N::getInstance(), "en");
    }
    static const Loc::I18NBundle& texts() { return Loc::I18N::getInstance().get(Loc::I18N::COMMON); }

    // Builds a won game's screen as the game would: both states first, then the reward, then into
    // the scene. A previousScore of -1 stands for a level not won before, and reward is empty when
    // the win pays nothing. The comparison line does not exist until setReward is called, even
    // when it is called with an empty reward. The win is marked as passed even with 0 stars.
    WinLayer* win(int previousScore, int stars, int score, std::optional<int> reward) {
        WinLayer* layer = WinLayer::create();
        GameProcessor::State previous;
        previous.score = previousScore;
        GameProcessor::State state;
        state.passed = true;
        state.stars = stars;
        state.score = score;
        layer->setPreviousState(previous);
        layer->setState(state);
        EXPECT_EQ(layer->getDifferenceText(), nullptr) << "nothing to compare before the reward is known";
        layer->setReward(reward);
        stage.scene->addChild(layer);
        return layer;
    }

    test::RunningScene stage;
};

// Follows one text line through its timeline: invisible at first, showing the score comparison at
// 1.3 s, and at 2.3 s showing either the money or still the comparison. The new score is 7000 in
// each case, so 6000 before is beaten, while 7000 before is only equalled and gives the
// best-so-far text instead of a new best.
TEST_F(ResultScreensTest, TellsANewBestOrTheBestSoFarAndThenTheMoneyEarnedIfAny) {
    struct Case {
        const char* name;
        int previousScore;
        std::string comparison;
        std::optional<int> reward;
    };
    const Case cases[] = {
        {"a first win", -1, texts().get("NewHighScore"), 250},
        {"a better score", 6000, texts().get("NewHighScore"), 250},
        {"the same score", 7000, texts().format("HighScoreFormat", 7000), 250},
        {"a win that pays nothing", -1, texts().get("NewHighScore"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinLayer* layer = win(c.previousScore, 3, 7000, c.reward);
        engine::Text* line = layer->getDifferenceText();
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->getString(), c.comparison);
        EXPECT_EQ(line->getOpacity(), 0) << "it waits a second first";
        // The line's one second of waiting is over and it has begun to appear; how far it has
        // faded in is left open, so the check does not hang on the exact length of the fade.
        stage.frames(1.3f);
        EXPECT_EQ(line->getString(), c.comparison);
        EXPECT_GT(line->getOpacity(), 0);
        // 2.3 s in all. With a reward of 250 the same text object now reads the money line;
        // without one the comparison must have stayed, fully opaque.
        stage.frames(1.0f);
        EXPECT_EQ(line->getString(), c.reward ? texts().format("ZaziWager", *c.reward) : c.comparison);
        EXPECT_EQ(line->getOpacity(), 255);
        // Takes this case's screen out so the next one runs alone in the shared scene.
        layer->removeFromParent();
    }
}

// The times are checked right after setTimes, without a scene or frames, since the line, the mark
// and the taller window are expected at once. Whether the mark appears follows the flag passed in,
// which the cases keep in step with the times: 23.81 beats 24.50 but not 20.00.
TEST_F(ResultScreensTest, APlayedWinShowsItsTimeBesideTheMakersAndTheMarkOnlyWhenItBeatIt) {
    struct Case {
        const char* name;
        std::optional<std::string> makersTime;
        bool beaten;
        std::string line;
    };
    // With a maker's time the two formatted parts are joined by a middle dot between spaces;
    // without one the line is the player's time alone, with no separator left over.
    const Case cases[] = {
        {"beaten", std::string("24.50"), true,
         texts().format("WinTimeFormat", "23.81") + "   \u00b7   " + texts().format("MakersTimeFormat", "24.50")},
        {"not beaten", std::string("20.00"), false,
         texts().format("WinTimeFormat", "23.81") + "   \u00b7   " + texts().format("MakersTimeFormat", "20.00")},
        {"a level without a maker's time", std::nullopt, false, texts().format("WinTimeFormat", "23.81")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WinLayer* layer = WinLayer::create();
        layer->setTimes("23.81", c.makersTime, c.beaten);
        ASSERT_NE(layer->getTimesText(), nullptr);
        EXPECT_EQ(layer->getTimesText()->getString(), c.line);
        EXPECT_EQ(layer->getMakersMark() != nullptr, c.beaten);
        if (c.beaten) {
            const auto& parts = layer->getMakersMark()->getChildren();
            ASSERT_EQ(parts.size(), 2u) << "a picture and words, not a colour alone";
            auto* words = dynamic_cast<engine::Text*>(parts[1]);
            ASSERT_NE(words, nullptr);
            EXPECT_EQ(words->getString(), texts().get("MakersTimeBeaten"));
        }
        EXPECT_FLOAT_EQ(layer->getWindow()->getContentSize().height, WinLayer::WINDOW_HEIGHT + WinLayer::TIMES_BAND);
    }
    // The helper does not call setTimes, so this window must keep its plain height.
    EXPECT_FLOAT_EQ(win(-1, 3, 7000, 250)->getWindow()->getContentSize().height, WinLayer::WINDOW_HEIGHT)
        << "a skipped level's win has no band of times";
}

// Checks where keyboard focus starts and how arrows move it on both result screens. Both are built
// up front and shown in turn, which also tests that a screen takes the focus when it becomes
// visible rather than when it is created.
TEST_F(ResultScreensTest, KeysFindTheDefaultButtonAtOnceAndWalkTheRowsInOrder) {
    using engine::KeyCode;
    // Sends the press and the release together, so no key is left held down between steps.
    auto press = [](KeyCode key) {
        engine::Director::getInstance().getEventDispatcher().dispatchKey(key, true);
        engine::Director::getInstance().getEventDispatcher().dispatchKey(key, false);
    };
    // The level ended while the player steered with keys.
    press(KeyCode::LEFT_ARROW);
    struct Step {
        KeyCode key;
        const char* to;
    };
    WinLayer* winScreen = win(-1, 3, 7000, 3000);
    LoseLayer* loseScreen = LoseLayer::create();
    stage.scene->addChild(loseScreen);
    // The lose case walks over the key button, so skipping with a key is allowed before the walk
    // begins.
    loseScreen->setKeySkipAllowed(true);
    loseScreen->setVisible(false);
    struct Case {
        const char* name;
        TypicalAbstractWindowLayer* screen;
        std::map<std::string, engine::Widget*> buttons;
        const char* first;
        std::vector<Step> steps;
    };
    // On the win screen the third left press stays on "menu", so the row stops at its end instead
    // of wrapping round. On the lose screen "replay" lies below "key" and "menu": the first up
    // goes to "key", but after coming down from "menu" the next up returns to "menu", so the way
    // back up depends on where the focus came from.
    const Case cases[] = {
        {"win",
         winScreen,
         {{"next", winScreen->getNextButton()}, {"replay", winScreen->getReplayButton()}, {"menu", winScreen->getMenuButton()}},
         "next",
         {{KeyCode::LEFT_ARROW, "replay"}, {KeyCode::LEFT_ARROW, "menu"}, {KeyCode::LEFT_ARROW, "menu"},
          {KeyCode::RIGHT_ARROW, "replay"}, {KeyCode::RIGHT_ARROW, "next"}}},
        {"lose",
         loseScreen,
         {{"replay", loseScreen->getReplayButton()}, {"key", loseScreen->getKeyButton()}, {"menu", loseScreen->getMenuButton()}},
         "replay",
         {{KeyCode::UP_ARROW, "key"}, {KeyCode::LEFT_ARROW, "menu"}, {KeyCode::DOWN_ARROW, "replay"},
          {KeyCode::UP_ARROW, "menu"}, {KeyCode::RIGHT_ARROW, "key"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares addresses, so exactly the screen of the current case is visible and the other
        // cannot take part in the key presses.
        for (const Case& other : cases) other.screen->setVisible(&other == &c);
        stage.frames(0.5f);
        engine::Widget* focused = c.screen->getFocus()->getFocused();
        EXPECT_TRUE(c.screen->getFocus()->isFocusShown()) << "shown without a key more";
        EXPECT_EQ(focused, c.buttons.at(c.first));
        EXPECT_TRUE(focused->isFocused());
        for (const Step& step : c.steps) {
            press(step.key);
            EXPECT_EQ(c.screen->getFocus()->getFocused(), c.buttons.at(step.to)) << "to " << step.to;
        }
    }
}

// The checks fall at 0.25 s, 0.45 s and 1.15 s after the screen is added: no star yet, then the
// first alone has begun to show, then all three are fully opaque. Changing the stars' delay or
// fade means moving these moments too.
TEST_F(ResultScreensTest, LightsTheStarsOneAfterTheOther) {
    WinLayer* layer = win(-1, 3, 7000, 3000);
    stage.frames(0.25f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer->getActiveStar(i)->getOpacity(), 0) << i;
    stage.frames(0.2f);
    EXPECT_GT(layer->getActiveStar(0)->getOpacity(), 0);
    EXPECT_EQ(layer->getActiveStar(1)->getOpacity(), 0);
    stage.frames(0.7f);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer->getActiveStar(i)->getOpacity(), 255) << i;
}

// An unearned star is null, not merely transparent, so code that walks the stars has to check for
// it. The reward here is a present 0, unlike the empty reward of a win that pays nothing.
TEST_F(ResultScreensTest, ANoStarResultLightsNothingAndAZeroScoreStaysZero) {
    WinLayer* layer = win(-1, 0, 0, 0);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(layer->getActiveStar(i), nullptr);
    stage.frames(1.2f);
    EXPECT_EQ(layer->getScoreCounter()->getLabel()->getString(), "0");
}

TEST_F(ResultScreensTest, TheLoseHeaderComesFromTheCurrentSkinsOwnPhrases) {
    ZaziSkinHolder skins;
    NeonZazi neon;
    skins.setDefaultSkin(&neon);
    // Must be in force before a LoseLayer is created, because the header is already chosen when
    // create returns.
    ZaziSkinHolder::Override useSkins(skins);
    const engine::ValueVector& own = Loc::I18N::getInstance().get(Loc::I18N::ARRAYS).getArray("NeonZazi_LosePhrases");
    ASSERT_FALSE(own.empty());
    // The phrase is picked at random, so several screens are made; each header must be one of the
    // skin's own phrases, whichever was drawn.
    for (int i = 0; i < 5; ++i) {
        LoseLayer* lose = LoseLayer::create();
        ASSERT_NE(lose->getWindow()->getHeader(), nullptr);
        const std::string header = lose->getWindow()->getHeader()->getString();
        EXPECT_TRUE(std::any_of(own.begin(), own.end(), [&](const engine::Value& v) { return v.asString() == header; }))
            << header;
    }
}

}  // namespace
}  // namespace Tavrino
