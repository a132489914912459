/*
 * Checks how a replay file is loaded and how a loaded replay takes over a game started from the
 * menu. The first test needs just files in a temporary folder. The fixture builds a running scene
 * with the base pack's menu, attaches a replay to it, and starts levels through the menu's own
 * button handler. Whether the replay drives a game is read from the game's renderer listener,
 * which is a ReplayFeed when it does and the level layer when it does not.
 */
#include "host/GameReplay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/scene/Scene.h"
#include "game_screen/GameGraphLayer.h"
#include "game_screen/ReplayFeed.h"
#include "presentation/LevelLayer.h"
#include "progress/GameProcessManager.h"
#include "services/I18N.h"
#include "services/TextBundles.h"
#include "shell/GameResources.h"
#include "shell/MainMenuLayer.h"
#include "simulation/GameInstance.h"
#include "tests/support/TestFolder.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

TEST(GameReplay, LoadsAReplayOrRefusesItWithOneLineNamingTheFile) {
    const testing::TestFolder folder;
    // The temporary streams close at the end of their statements, so both files are fully written
    // before a load reads them.
    std::ofstream(folder / "win.replay") << "level 0123456789abcdef\n0 right 1\n";
    std::ofstream(folder / "broken.replay") << "right at once\n";
    struct Case {
        std::string path;
        bool loads;
    };
    const Case cases[] = {
        {folder / "win.replay", true},
        {folder / "broken.replay", false},
        {folder / "missing.replay", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto replay = GameReplay::load(c.path);
        EXPECT_EQ(replay.ok(), c.loads);
        if (c.loads) continue;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means the message begins with the path, a colon and a space.
        EXPECT_EQ(replay.error().rfind(c.path + ": ", 0), 0u) << replay.error();
        EXPECT_EQ(replay.error().find('\n'), std::string::npos) << replay.error();
    }
}

/// The menu of the base pack in a running scene with a replay of its first level attached, as
/// the whole game runs with `--replay` and no `--level`.
class GameReplayFromTheMenuTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        GameResources::load();
        loadTextBundles(Loc::I18N::getInstance(), "en");
        auto loaded = GameReplay::load(std::string(TAVRINO_FIXTURE_DIR) + "/../replays/brastelin.standard/first-roll.replay");
        // A failure here skips the test body, but TearDown still runs and clears the handler.
        ASSERT_TRUE(loaded) << loaded.error();
        replay = std::move(*loaded);
        menu = MainMenuLayer::create();
        stage.scene->addChild(menu);
        menu->setPackSpec(GameProcessManager::getInstance().loadBasePackSpec("data/levels/brastelin.standard"));
        replay->attach();
    }
    void TearDown() override {
        // The menu's handler points at the replay, which goes with the test.
        MainMenuLayer::setGameStartedHandler(nullptr);
        TemporaryUserData::TearDown();
    }

    /// The game screen of the level chosen from the menu, once it has loaded.
    GameGraphLayer* choose(int levelId) {
        menu->chooseLevelButtonClicked(nullptr, levelId);
        // The chosen level's screen is looked for among the scene's children only after the scene
        // has run for a moment. Null means no game screen appeared, so callers assert on the
        // result before using it.
        stage.frames(0.05f);
        for (engine::Node* child : stage.scene->getChildren()) {
            if (auto* screen = dynamic_cast<GameGraphLayer*>(child)) return screen;
        }
        return nullptr;
    }
    static bool isFedByTheReplay(GameGraphLayer& screen) {
        return dynamic_cast<ReplayFeed*>(screen.getGameInstance()->getRendererListener()) != nullptr;
    }

    // Members are destroyed in reverse order, so the replay goes before the scene. The menu is a
    // plain pointer that the fixture does not release.
    test::RunningScene stage;
    MainMenuLayer* menu = nullptr;
    std::unique_ptr<GameReplay> replay;
};

TEST_F(GameReplayFromTheMenuTest, DrivesOnlyTheFirstGameOfItsLevel) {
    GameGraphLayer* first = choose(1);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(isFedByTheReplay(*first));
    // The first screen has to leave the scene, because choose returns the first game screen it
    // finds and would otherwise hand back this one again.
    first->removeFromParent();

    GameGraphLayer* again = choose(1);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again->getGameInstance(), nullptr);
    EXPECT_FALSE(isFedByTheReplay(*again)) << "the player plays the level again";
    EXPECT_EQ(again->getGameInstance()->getRendererListener(), static_cast<RendererListener*>(again->getLevelLayer()));
}

}  // namespace
}  // namespace Tavrino
