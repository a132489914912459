/*
 * Checks the playing of one level, level file or recorded run straight from the command line.
 * Arguments pass through the real parser into DirectPlay::load() or loadRun(), which return a
 * level, with its replay if there is one, or an error of one line. Some tests stop there, some
 * build the scene and inspect or step its game screen, and others run the game itself to check its
 * exit code and what it leaves on disk. A replay sets its speed and assists as values for this run
 * in the shared Settings, so the fixture clears them after each test.
 */
#include "host/DirectPlay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/base/Director.h"
#include "game_screen/GameGraphLayer.h"
#include "game_screen/VirtualButtonLayer.h"
#include "host/CommandLine.h"
#include "progress/BestRuns.h"
#include "services/GameHelp.h"
#include "services/I18N.h"
#include "services/Settings.h"
#include "services/TextBundles.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameInstance.h"
#include "simulation/LevelHash.h"
#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"
#include "tests/support/FixtureText.h"
#include "tests/support/RunningScene.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;


/// Level and replay files in a folder of their own for the test.
class DirectPlayFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.empty());
        // A corridor whose exit is six blocks right of the ball, with no rings: rolling right wins.
        const std::string corridor = ::test::fixtureText("levels/short-corridor.json");
        write("corridor.json", corridor);
        // A replay names its level by the hash of the level's text. The hash is computed from the
        // text just written, so the two files keep matching when the fixture level is edited.
        write("corridor.replay", "level " + LevelHash::toHex(LevelHash::ofText(corridor).value()) + "\n0 right 1\n");
        // Well formed, but its hash is not the corridor's.
        write("other.replay", "level 0123456789abcdef\n0 right 1\n");
        const std::string level = "level " + LevelHash::toHex(LevelHash::ofText(corridor).value()) + "\n";
        // The next three replays match the corridor and differ in their help: 60 is a speed the
        // game offers and 75 is not in steps of 10, while safe-hits is an assist it has and
        // wide-ledges is not.
        write("helped.replay", level + "speed 60\nassists safe-hits\n0 right 1\n");
        write("odd-speed.replay", level + "speed 75\n0 right 1\n");
        write("unknown-assist.replay", level + "assists wide-ledges\n0 right 1\n");
        // Breaks off inside an object, so it fails as JSON; the next file is valid JSON and fails
        // on what it says.
        write("broken.json", "{\"size\": {\"width\": 3");
        write("unknown.json", R"({"size":{"width":2,"height":1},"spawnInfo":{"position":{"x":0,"y":0}},)"
                              R"("blocks":[[0,0]],"listeners":[{"type":"cannon","position":{"x":1,"y":0}}]})");
    }
    // A replay's help is this run's.
    void TearDown() override { Settings::getInstance().clearRunValues(); }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before anything reads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
    std::string path(const std::string& name) const { return (folder / name).string(); }

    // A command line that the parser refuses fails the test and also comes back as the result's
    // error, so options without a value are never read.
    engine::Result<std::unique_ptr<DirectPlay>> load(const std::vector<std::string>& arguments) {
        auto options = parseCommandLine(arguments);
        EXPECT_TRUE(options) << options.error();
        if (!options) return engine::fail(options.error());
        return DirectPlay::load(*options);
    }

    const testing::TestFolder scratch;
    // Initialised from scratch and therefore declared after it, as members are set up in the order
    // of their declaration.
    const fs::path folder = scratch.path();
};

TEST_F(DirectPlayFiles, LoadsABasePackLevelOrALevelFileWithItsOwnCatalogueEntry) {
    auto packLevel = load({"--level", "2"});
    ASSERT_TRUE(packLevel) << packLevel.error();
    ASSERT_NE((*packLevel)->getLevel()->getLevelInfo(), nullptr);
    EXPECT_EQ((*packLevel)->getLevel()->getLevelInfo()->getId(), 2);

    auto file = load({"--level", path("corridor.json"), "--id", "5"});
    ASSERT_TRUE(file) << file.error();
    ASSERT_NE((*file)->getLevel()->getLevelInfo(), nullptr);
    EXPECT_EQ((*file)->getLevel()->getLevelInfo()->getId(), 5);
    EXPECT_FALSE((*file)->getReplay());

    auto replayed = load({"--level", path("corridor.json"), "--replay", path("corridor.replay")});
    ASSERT_TRUE(replayed) << replayed.error();
    EXPECT_EQ((*replayed)->getLevel()->getLevelInfo()->getId(), 1) << "id 1 unless given";
    ASSERT_TRUE((*replayed)->getReplay());
    // The corridor's replay has one input line after its header, hence one change.
    EXPECT_EQ((*replayed)->getReplay()->getChanges().size(), 1u);
}

TEST_F(DirectPlayFiles, PlaysAReplayAtItsSpeedWithItsAssists) {
    auto replayed = load({"--level", path("corridor.json"), "--replay", path("helped.replay")});
    ASSERT_TRUE(replayed) << replayed.error();
    // No scene has been made yet: loading the replay is enough to put its speed and assists into
    // force.
    EXPECT_EQ(GameHelp::getSpeedPercent(), 60);
    EXPECT_EQ(GameHelp::getAssists(), Assists{.safeHits = true});
}

TEST_F(DirectPlayFiles, RefusesWhatItCannotPlayWithOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        // Left empty where the wording is not fixed. rfind() then finds the empty text at 0, and
        // only the checks for a non-empty message of one line remain.
        std::string errorStart;
    };
    const Case cases[] = {
        {{"--level", "99"}, "no level 99 in data/levels/brastelin.standard"},
        {{"--level", path("missing.json")}, ""},
        {{"--level", path("broken.json")}, path("broken.json") + ": "},
        {{"--level", path("unknown.json")},
         path("unknown.json") + ": listeners[0], type \"cannon\": name - there is no listener with such name"},
        {{"--level", path("corridor.json"), "--replay", path("missing.replay")}, ""},
        {{"--level", path("corridor.json"), "--replay", path("broken.json")}, path("broken.json") + ": "},
        {{"--level", path("corridor.json"), "--replay", path("other.replay")},
         path("other.replay") + ": recorded for the level 0123456789abcdef, not for " + path("corridor.json")},
        {{"--level", "1", "--replay", path("corridor.replay")}, path("corridor.replay") + ": recorded for the level"},
        {{"--level", path("corridor.json"), "--replay", path("odd-speed.replay")},
         path("odd-speed.replay") + ": played at 75 % speed; the game's speed must be 50 to 100 in steps of 10"},
        {{"--level", path("corridor.json"), "--replay", path("unknown-assist.replay")},
         path("unknown-assist.replay") + ": played with an assist the game does not have: unknown assist 'wide-ledges'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.arguments));
        auto play = load(c.arguments);
        EXPECT_FALSE(play);
        const std::string& error = play.error();
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.rfind(c.errorStart, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST_F(DirectPlayFiles, SaysWhenTheAssetFolderHoldsNoGameAndNamesIt) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const std::string previous = files.getAssetRoot();
    files.setAssetRoot(folder.string());
    // A level file given by its own path is refused as well, since playing it also needs the
    // game's assets.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--level", "1"},
                                                      std::vector<std::string>{"--level", path("corridor.json")}}) {
        auto play = load(arguments);
        EXPECT_FALSE(play);
        EXPECT_EQ(play.error(), folder.string() + " holds no game assets (no data/levels/brastelin.standard/packspec.json)");
    }
    // The asset root is shared by the whole process. The loop above uses only EXPECT, so a failed
    // check does not skip this line and leave later tests without assets.
    files.setAssetRoot(previous);
}

TEST_F(DirectPlayFiles, PlaysAReplayHeadlessAndEndsCleanly) {
    const std::string shot = path("end.png");
    // The screenshot is asked for at frame 80 of 80, so its file shows that the run went on to its
    // last frame.
    EXPECT_EQ(testing::runGame("--headless --data-dir '" + path("data") + "' --level '" + path("corridor.json") +
                               "' --replay '" + path("corridor.replay") + "' --frames 80 --screenshot 80:'" + shot +
                               "'"),
              0);
    EXPECT_TRUE(fs::exists(shot));
}

TEST_F(DirectPlayFiles, ExitsWithOneOnALevelOrReplayItRefusesAndWithTwoOnABadOption) {
    struct Case {
        std::string arguments;
        int status;
    };
    // Status 1 is for options that parse but name something unplayable, status 2 for options the
    // parser itself refuses: 99 is a proper id without a level, -1 is no id at all.
    const Case cases[] = {
        {"--level 99", 1},
        {"--level '" + path("broken.json") + "'", 1},
        {"--level '" + path("missing.json") + "'", 1},
        {"--level '" + path("corridor.json") + "' --replay '" + path("other.replay") + "'", 1},
        {"--level -1", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(testing::runGame("--headless --frames 1 " + c.arguments), c.status);
    }
}

TEST_F(DirectPlayFiles, ALevelFileIsPlayedWithoutWritingTheDataFolder) {
    // A corridor whose ball starts on a spike: the game is lost at once and the lose screen,
    // which shows the player's keys, stays up for the rest of the run.
    std::string spiked = ::test::fixtureText("levels/short-corridor.json");
    // Puts the spike before the first entry of a list in the fixture. The inserted text begins
    // with the two replaced characters, and its last brace opens again the entry that stood there.
    // replace() throws if the fixture has no "[{" written without a space.
    spiked.replace(spiked.find("[{"), 2, R"([{"type": "spike", "position": {"x": 1, "y": 4}, "direction": "top"}, {)");
    write("spiked.json", spiked);
    // Lost, then won.
    for (const std::string& level : {std::string("spiked.json"), "corridor.json' --replay '" + path("corridor.replay")}) {
        SCOPED_TRACE(level);
        // The test never makes this folder, so if it exists afterwards the game made it. Both runs
        // are given the same path.
        const fs::path fresh = folder / "fresh data";
        // The second entry carries quotes of its own: set between the quotes here, corridor.json'
        // --replay '... becomes two quoted arguments, the level and its replay.
        EXPECT_EQ(testing::runGame("--headless --frames 150 --data-dir '" + fresh.string() + "' --level '" +
                                   path(level) + "'"),
                  0);
        EXPECT_FALSE(fs::exists(fresh)) << "the folder was made";
    }
}

TEST_F(DirectPlayFiles, ShowsTheOnScreenButtonsExceptInAReplayThatNobodyTouches) {
    // Buttons always there, as a player who asked for them has them.
    ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::TOUCH_BUTTONS), Settings::TOUCH_BUTTONS_ON));
    for (bool replayed : {false, true}) {
        SCOPED_TRACE(replayed ? "replay" : "played by hand");
        std::vector<std::string> arguments = {"--level", path("corridor.json")};
        if (replayed) arguments.insert(arguments.end(), {"--replay", path("corridor.replay")});
        auto play = load(arguments);
        ASSERT_TRUE(play) << play.error();
        const engine::RefPtr<engine::Scene> scene = (*play)->createScene();
        ASSERT_TRUE(scene);
        const GameGraphLayer* screen = nullptr;
        // The game screen is found by its type among the scene's direct children; the cast gives
        // null for the others.
        for (engine::Node* child : scene->getChildren()) {
            if (auto* found = dynamic_cast<GameGraphLayer*>(child)) screen = found;
        }
        ASSERT_NE(screen, nullptr);
        // The setting asks for the buttons in both rounds, so the replay alone makes the
        // difference.
        EXPECT_EQ(screen->getControls()->areButtonsShown(), !replayed);
    }
    Settings::getInstance().clearRunValues();
}

TEST_F(DirectPlayFiles, WatchesARunFileToItsWinOnTheBasePackLevelItNamesKeepingNothing) {
    const std::string replay = ::test::fixtureText("../replays/brastelin.standard/first-roll.replay");
    // A run file is an ordinary replay under a header of pack and level, kind and time. No --level
    // is given below, so level 1 has to come from that header.
    write("first.run", "run brastelin.standard 1\nkind unassisted\ntime 1392\n" + replay);
    auto options = parseCommandLine({"--replay", path("first.run")});
    ASSERT_TRUE(options) << options.error();
    // A --replay without --level does not count as direct play, so such a file goes to loadRun()
    // and not to load().
    ASSERT_FALSE(options->isDirectPlay());
    auto play = DirectPlay::loadRun(*options);
    ASSERT_TRUE(play) << play.error();
    // The result can succeed and still hold a null pointer, which is the answer for a file that is
    // no run, so both layers are checked.
    ASSERT_TRUE(*play) << "a run file is watched";
    EXPECT_EQ((*play)->getLevel()->getLevelInfo()->getId(), 1);

    loadTextBundles(Loc::I18N::getInstance(), "en");
    test::RunningScene stage;
    engine::Scene* scene = (*play)->createScene();
    ASSERT_TRUE(scene);
    engine::Director::getInstance().replaceScene(scene);
    GameGraphLayer* screen = nullptr;
    for (engine::Node* child : scene->getChildren()) {
        if (auto* found = dynamic_cast<GameGraphLayer*>(child)) screen = found;
    }
    ASSERT_NE(screen, nullptr);
    // The limit of 60 * 90 = 5400 frames makes a run that never ends fail the phase check below
    // instead of hanging the test.
    for (int frame = 0; screen->getPhase() != GameGraphLayer::Phase::ENDED && frame < 60 * 90; ++frame) stage.frame();
    ASSERT_EQ(screen->getPhase(), GameGraphLayer::Phase::ENDED);
    // An ended game may be won or lost, and only the rules' state tells which. It is reached by a
    // cast because the game instance hands out its processor as a more general type.
    const auto* rules = dynamic_cast<const DefaultGameProcessor*>(screen->getGameInstance()->getProcessor());
    ASSERT_NE(rules, nullptr);
    EXPECT_TRUE(rules->getState().passed);
    EXPECT_FALSE(BestRuns::get(*(*play)->getLevel()->getLevelInfo(), BestRuns::Kind::UNASSISTED)) << "nothing is kept";
}

TEST_F(DirectPlayFiles, LeavesAPlainReplayToTheWholeGameAndRefusesARunItCannotWatch) {
    // The replay below the header is a real one, so the unknown pack is the only reason to refuse
    // the file.
    write("other-pack.run", "run someone.else 1\nkind unassisted\ntime 100\n" +
                                ::test::fixtureText("../replays/brastelin.standard/first-roll.replay"));
    write("damaged.run", "run brastelin.standard 1\nkind helped\n");
    struct Case {
        const char* name;
        std::string file;
        std::string error;
    };
    // An empty error stands for success: the plain replay is not refused, but loadRun() gives a
    // null pointer for it.
    const Case cases[] = {
        {"a plain replay", path("corridor.replay"), ""},
        {"another pack's run", path("other-pack.run"),
         path("other-pack.run") + ": a run of the pack someone.else, which the game does not have (it has brastelin.standard)"},
        {"a damaged run", path("damaged.run"), path("damaged.run") + ": line 2: the kind is not unassisted or assisted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto options = parseCommandLine({"--replay", c.file});
        ASSERT_TRUE(options) << options.error();
        auto play = DirectPlay::loadRun(*options);
        EXPECT_EQ(play.error(), c.error);
        if (play) {
            EXPECT_FALSE(*play) << "the whole game plays it";
        }
    }
}

TEST_F(DirectPlayFiles, ReleasesTheLevelsPicturesBeforeTheWindowAtExit) {
    // The base pack's first level has objects, whose drawings hold textures of the window's
    // renderer; each one alive when the renderer goes would be freed after it.
    const testing::CommandOutput run =
        testing::runGameForOutput("--headless --frames 3 --data-dir '" + path("data") + "' --level 1");
    EXPECT_EQ(run.exitCode, 0);
    // The exit code alone is not enough: a complaint printed while closing down fails the test
    // even when the status is 0.
    EXPECT_EQ(run.text, "");
}

}  // namespace
}  // namespace Tavrino
