/*
 * Plays levels of a pack frame by frame to check when the roll and jump prompts come and go, and
 * which controls they name. Tests of the lessons press keys on the game itself, while the test of
 * input kinds goes through the engine's event dispatcher, which is where the last used device is
 * noted. The wording tests ask wordingFor() directly and need no screen, only loaded text bundles.
 * Bundles and settings are shared by all tests, so a test that changes them has to put them back.
 */
#include "game_screen/ControlPrompts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/core/RefPtr.h"
#include "game_screen/GameGraphLayer.h"
#include "progress/GameProcessManager.h"
#include "progress/PackInfo.h"
#include "services/I18N.h"
#include "services/Settings.h"
#include "services/TextBundles.h"
#include "simulation/BallHandler.h"
#include "simulation/GameInstance.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

using Lesson = ControlPrompts::Lesson;
using InputKind = ControlPrompts::InputKind;
using Rows = std::vector<std::vector<std::string>>;

/// A level of the base pack played on a game screen, frame by frame.
class ControlPromptsTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        loadTextBundles(Loc::I18N::getInstance(), "en");
        pack = GameProcessManager::getInstance().loadPackSpec("data/levels/brastelin.standard");
        ASSERT_NE(pack, nullptr);
    }
    void TearDown() override {
        screen.reset();
        TemporaryUserData::TearDown();
    }

    // Puts a new screen for the level into the scene and runs one frame, so a prompt due at the
    // start is already up when this returns.
    GameGraphLayer& play(int id) {
        screen = GameGraphLayer::create();
        stage.scene->addChild(screen.get());
        screen->initWithLevelData(pack->getLevelDataForId(id));
        screen->setup();
        stage.frame();
        return *screen;
    }
    // Only for levels that teach something: on level 2 getControlPrompts() gives null and this
    // must not be called.
    ControlPrompts& prompts() { return *screen->getControlPrompts(); }
    GameInstance& game() { return *screen->getGameInstance(); }
    /// Frames until `done` holds, at most `seconds` of them; whether it came to hold.
    template <typename Condition>
    bool framesUntil(Condition done, float seconds) {
        // The condition is tested before each frame, so one that already holds costs no time, and
        // once more after the last frame.
        for (float t = 0; t < seconds; t += 1 / 60.0f) {
            if (done()) return true;
            stage.frame();
        }
        return done();
    }

    test::RunningScene stage;
    engine::RefPtr<PackInfo> pack;
    engine::RefPtr<GameGraphLayer> screen;
};

TEST_F(ControlPromptsTest, TheFirstLevelPromptsARollAtOnceAndTheSecondLevelPromptsNothing) {
    play(1);
    ASSERT_NE(screen->getControlPrompts(), nullptr);
    EXPECT_EQ(prompts().getShownLesson(), Lesson::ROLL);
    EXPECT_NE(prompts().getPrompt(), nullptr);

    // Prompts belong to the first level, so here the object itself is missing, not just its
    // picture.
    play(2);
    EXPECT_EQ(screen->getControlPrompts(), nullptr);
}

TEST_F(ControlPromptsTest, EachPromptLeavesOnceTheBallHasDoneWhatItAsks) {
    play(1);
    // The key stays down through both waits below, as the ball must first learn to roll and then
    // travel on to where the jump is taught.
    game().keyPressed(BallHandler::RIGHT);
    ASSERT_TRUE(framesUntil([&] { return prompts().isDone(Lesson::ROLL); }, 2));
    EXPECT_NE(prompts().getShownLesson(), Lesson::ROLL);

    // Rolling on brings the jump lesson before the first step, and it waits for the jump.
    ASSERT_TRUE(framesUntil([&] { return prompts().getShownLesson() == Lesson::JUMP; }, 3));
    game().keyReleased(BallHandler::RIGHT);
    // Half a second without a jump shows that this prompt does not leave by itself with time.
    stage.frames(0.5f);
    EXPECT_EQ(prompts().getShownLesson(), Lesson::JUMP);
    EXPECT_FALSE(prompts().isDone(Lesson::JUMP));

    game().keyPressed(BallHandler::TOP);
    ASSERT_TRUE(framesUntil([&] { return prompts().isDone(Lesson::JUMP); }, 1));
    EXPECT_EQ(prompts().getShownLesson(), std::nullopt);
    EXPECT_EQ(prompts().getPrompt(), nullptr);

    // A restart does not teach again what was learnt.
    game().keyReleased(BallHandler::TOP);
    // Both keys are up by now, so the new run cannot finish a lesson by itself: an empty prompt
    // means that the old ones were remembered.
    screen->restartGame();
    stage.frames(0.5f);
    EXPECT_EQ(prompts().getShownLesson(), std::nullopt);
}

TEST_F(ControlPromptsTest, AJumpBeforeItsPromptIsDueIsNeverTaught) {
    play(1);
    game().keyPressed(BallHandler::TOP);
    ASSERT_TRUE(framesUntil([&] { return prompts().isDone(Lesson::JUMP); }, 1));
    game().keyReleased(BallHandler::TOP);
    game().keyPressed(BallHandler::RIGHT);
    // Three seconds is the time the test above allows for the jump prompt to turn up, so the ball
    // gets its chance to call for it.
    stage.frames(3);
    EXPECT_TRUE(prompts().isDone(Lesson::ROLL));
    EXPECT_EQ(prompts().getShownLesson(), std::nullopt);
}

TEST_F(ControlPromptsTest, ThePromptNamesTheInputLastUsedAndFollowsItLive) {
    play(1);
    engine::EventDispatcher& input = engine::Director::getInstance().getEventDispatcher();
    // Each case uses another kind of input than the one before, so a prompt that failed to follow
    // would still show the old wording. The keys all mean down, which neither rolls nor jumps, so
    // the roll lesson stays up throughout. The PlayStation case sends an arrow key code as a pad
    // key: how it is sent decides the kind, not the code.
    const struct Case {
        const char* name;
        std::function<void()> use;
        InputKind kind;
        engine::PadFamily pad;
    } cases[] = {
        {"a key", [&] { input.dispatchKey(engine::KeyCode::DOWN_ARROW, true); }, InputKind::KEYBOARD,
         engine::PadFamily::GENERIC},
        {"a PlayStation pad",
         [&] { input.dispatchPadKey(engine::KeyCode::DOWN_ARROW, true, engine::PadFamily::PLAYSTATION); },
         InputKind::CONTROLLER, engine::PadFamily::PLAYSTATION},
        {"a touch on the sky",
         [&] {
             // The tap has to count as touch input without finishing the roll lesson, which is
             // still expected below.
             const engine::Size visible = engine::Director::getInstance().getVisibleSize();
             test::RunningScene::tapAt(engine::Vec2(visible.width / 2, visible.height * 0.6f));
         },
         InputKind::TOUCH, engine::PadFamily::GENERIC},
        {"an Xbox pad", [&] { input.dispatchPadKey(engine::KeyCode::PAD_DOWN, true, engine::PadFamily::XBOX); },
         InputKind::CONTROLLER, engine::PadFamily::XBOX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.use();
        stage.frame();
        EXPECT_EQ(ControlPrompts::lastInputKind(), c.kind);
        ASSERT_EQ(prompts().getShownLesson(), Lesson::ROLL);
        EXPECT_EQ(prompts().getShownWording().alternatives,
                  ControlPrompts::wordingFor(Lesson::ROLL, c.kind, c.pad).alternatives);
    }
}

TEST(ControlPromptsWording, NamesTheControlsOfEachInputAsThePlayerSeesThem) {
    loadTextBundles(Loc::I18N::getInstance(), "en");
    const struct Case {
        Lesson lesson;
        InputKind input;
        engine::PadFamily pad;
        const char* action;
        // Each row is one alternative and holds the controls that belong together: a roll takes
        // the two arrows, or A and D. For touch the entries are paths of button pictures instead
        // of words.
        Rows controls;
    } cases[] = {
        {Lesson::ROLL, InputKind::KEYBOARD, engine::PadFamily::GENERIC, "PromptRoll", {{"←", "→"}, {"A", "D"}}},
        {Lesson::JUMP, InputKind::KEYBOARD, engine::PadFamily::GENERIC, "PromptJump", {{"↑"}, {"Space"}}},
        {Lesson::ROLL, InputKind::CONTROLLER, engine::PadFamily::XBOX, "PromptRoll", {{"stick"}, {"d-pad"}}},
        {Lesson::JUMP, InputKind::CONTROLLER, engine::PadFamily::XBOX, "PromptJump", {{"A"}}},
        {Lesson::JUMP, InputKind::CONTROLLER, engine::PadFamily::NINTENDO, "PromptJump", {{"A"}}},
        {Lesson::JUMP, InputKind::CONTROLLER, engine::PadFamily::GENERIC, "PromptJump", {{"A"}}},
        {Lesson::JUMP, InputKind::CONTROLLER, engine::PadFamily::PLAYSTATION, "PromptJump", {{"✕"}}},
        {Lesson::ROLL, InputKind::TOUCH, engine::PadFamily::GENERIC, "PromptRoll",
         {{"graphics/common/button-left.png", "graphics/common/button-right.png"}}},
        {Lesson::JUMP, InputKind::TOUCH, engine::PadFamily::GENERIC, "PromptJump", {{"graphics/common/button-top.png"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(static_cast<int>(c.input)) + " " +
                     std::to_string(static_cast<int>(c.pad)));
        // The pad family changes the name of the same button: a jump is "A" on the Xbox, Nintendo
        // and generic pads but a cross on PlayStation.
        const ControlPrompts::Wording wording = ControlPrompts::wordingFor(c.lesson, c.input, c.pad);
        EXPECT_EQ(wording.actionKey, c.action);
        EXPECT_EQ(wording.alternatives, c.controls);
    }
}

}  // namespace
}  // namespace Tavrino

namespace Tavrino {
namespace {

TEST(ControlPromptsWording, NamesThePlayersOwnKeysAndButtonOnceRebound) {
    // German shows which names are translated: the space bar becomes "Leertaste", while the letter
    // Z stays as it is.
    loadTextBundles(Loc::I18N::getInstance(), "de");
    Settings& settings = Settings::getInstance();
    // A comma separates keys that do the same, and each becomes a row of its own. These values
    // hold until clearRunValues().
    ASSERT_TRUE(settings.setForRun(*Settings::find("controls.jump"), "Z,Space").ok());
    ASSERT_TRUE(settings.setForRun(*Settings::find("controls.jump-button"), "Y").ok());
    EXPECT_EQ(ControlPrompts::wordingFor(Lesson::JUMP, InputKind::KEYBOARD, engine::PadFamily::GENERIC).alternatives,
              (Rows{{"Z"}, {"Leertaste"}}));
    // The setting names the button as "Y", but the prompt shows the triangle that a PlayStation
    // pad has for it.
    EXPECT_EQ(ControlPrompts::wordingFor(Lesson::JUMP, InputKind::CONTROLLER, engine::PadFamily::PLAYSTATION).alternatives,
              (Rows{{"\u25B3"}}));
    // Rolls moved off the d-pad leave the stick without them too: the prompt names the buttons.
    ASSERT_TRUE(settings.setForRun(*Settings::find("controls.roll-left-button"), "LB").ok());
    ASSERT_TRUE(settings.setForRun(*Settings::find("controls.roll-right-button"), "RB").ok());
    // Left and right are one action, so the two buttons share a row, and LB and RB turn into L1
    // and R1 for this pad.
    EXPECT_EQ(ControlPrompts::wordingFor(Lesson::ROLL, InputKind::CONTROLLER, engine::PadFamily::PLAYSTATION).alternatives,
              (Rows{{"L1", "R1"}}));
    // Settings and language outlive the test, and other wording tests expect the default keys and
    // English names.
    settings.clearRunValues();
    loadTextBundles(Loc::I18N::getInstance(), "en");
}

}  // namespace
}  // namespace Tavrino
