/*
 * Tests the whole simulator command by calling runSimulator in this process with string streams
 * for its output and error, then checking the exit status and the text. simulate() is the common
 * way in, and the fixtures supply levels, replays and recorded result lines to compare with. For
 * replays, playLive() drives a game frame by frame as the game screen would, takes the recorder's
 * text, and the simulator must then reach the same end from that text alone. Other tests build
 * broken, edited or repackaged files in temporary folders and expect one line of fault that starts
 * with the right path. One test also starts the built executable, to compare results between
 * processes.
 */
#include "tools/tavrino-sim/SimProgram.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/RefPtr.h"
#include "progress/RunExport.h"
#include "simulation/Assists.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/GameInstance.h"
#include "simulation/HeadlessRenderer.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelHash.h"
#include "simulation/LevelInfo.h"
#include "simulation/Replay.h"
#include "simulation/RunFile.h"
#include "simulation/ShareFile.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

const std::string LEVELS = TAVRINO_SIM_LEVELS;

std::string level(const std::string& name) { return LEVELS + "/" + name + ".json"; }
std::string replay(const std::string& name) { return LEVELS + "/" + name + ".replay"; }

// Gives an empty string for a file that cannot be opened, so a missing fixture shows up as a
// failed comparison or parse in the calling test, not as an error here.
std::string readWhole(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

struct SimRun {
    // 0 is a result written to out, also for a lost or unfinished game; 1 is a fault in an input
    // file; 2 is a wrong command line or a store that would not open.
    int status = 0;
    std::string out;
    std::string err;
};

// Each call is a complete command: a played run opens its store, closes it and drains the
// autorelease pool before returning, so a test may call this several times in a row and compare
// the results.
SimRun simulate(const std::vector<std::string>& arguments) {
    std::ostringstream out, err;
    SimRun run;
    run.status = runSimulator(arguments, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

/// The result line without the state hash, which belongs to the build, not to the game.
std::string withoutStateHash(const std::string& line) {
    // Takes out the comma before the key too and leaves the closing brace. The level's own hash
    // stands under another key and stays in the comparison, so a changed fixture level is still
    // noticed.
    return std::regex_replace(line, std::regex(R"(,"hash":"[0-9a-f]{16}")"), "");
}

TEST(Simulator, PlaysEachFixtureLevelWithItsReplayToTheRecordedResult) {
    // Each level exercises its objects end to end: rings and the exit; an exit without rings;
    // bubble, checkpoint, spike and respawn; levitation, speed and helium; helium running out
    // after ten seconds; inflater, deflater and ring sizes; water and a spider ending the game.
    // lives-helped was played on lives at 60 % speed with both assists: twice the lives, and
    // the spike costs none.
    struct Case {
        // Named apart from the replay because two replays can share a level: lives-helped is
        // played on lives and has no level file of its own. The expected line goes by the replay's
        // name.
        const char* level;
        const char* replay;
    };
    const Case cases[] = {{"ring-exit", "ring-exit"}, {"no-rings", "no-rings"},       {"lives", "lives"},
                          {"effects", "effects"},     {"helium-ends", "helium-ends"}, {"size", "size"},
                          {"hazards", "hazards"},     {"lives", "lives-helped"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.replay);
        SimRun run = simulate({level(c.level), "--replay", replay(c.replay)});
        EXPECT_EQ(run.status, 0) << run.err;
        // Both texts end in a newline, the simulator's after its result line and the file's own,
        // so an expected file saved without one would not match.
        EXPECT_EQ(withoutStateHash(run.out), withoutStateHash(readWhole(LEVELS + "/" + c.replay + ".expected")));
    }
}

/// A game of a fixture level as the game screen plays it, at `fps` frames a second, with a
/// player who presses what the level's replay says at the first frame boundary after its step
/// (a frame may run several steps); the recorder's replay of it and how it went.
struct LivePlay {
    std::string recorded;
    // Tells how the play stopped, not how well it went: a lost game is finished but not passed,
    // while one cut off by the step or frame limit is neither.
    bool finished = false;
    bool passed = false;
    int steps = 0;
    float x = 0;
    float y = 0;
    int lives = 0;
};

// 7200 steps, at 60 steps for a second of the game's time. It stays below the simulator's default
// limit of 36000, so a game that ended here is not cut short when it is played again without
// --max-steps.
constexpr int LIVE_STEPS = 60 * 120;

LivePlay playLive(const std::string& name, int fps, int speedPercent = Replay::NORMAL_SPEED, const Assists& assists = {}) {
    const std::string text = readWhole(level(name));
    engine::Result<LevelData*> read = JSONLevelParser::fromData(text);
    engine::Result<Replay> script = Replay::fromText(readWhole(replay(name)));
    EXPECT_TRUE(read && script);
    // An ASSERT cannot be used in a function that returns a value, so the fault is recorded above
    // and an empty LivePlay returned before either result is dereferenced.
    if (!read || !script) return {};
    engine::RefPtr<LevelData> data(*read);
    // A default entry, as the simulator gives a level file named without a pack, so both games
    // start from the same catalogue values.
    LevelInfo entry;
    data->setLevelInfo(&entry);
    const float frameTime = 1.0f / static_cast<float>(fps);
    HeadlessRenderer renderer(frameTime, nullptr);
    auto physics = std::make_unique<Box2dPhysicsWrapper>();
    physics->init();
    engine::RefPtr<GameInstance> game = GameInstance::create();
    game->setPhysics(std::move(physics));
    game->setLevelData(data.get());
    game->setRendererListener(&renderer);
    game->setSpeedPercent(speedPercent);
    game->setAssists(assists);
    // Comes after the physics, level, listener, speed and assists are all set, so the game is
    // built with them in place.
    game->construct();
    // Index of the first change not yet applied. It only moves forward over the whole play, so
    // each change is pressed or released once.
    std::size_t next = 0;
    // Two minutes of the game's time, however slow its clock: a game with safe hits may never end.
    for (int frame = 0; !renderer.getResult() && game->getSteps() < LIVE_STEPS && frame < fps * 600; ++frame) {
        // Input is applied before the update of the same frame. With frame boundaries at steps 2
        // and 5, a change scripted for step 3 waits until 5, so the recorded replay may differ
        // from the script, and the simulator is given the recording. The loop stops at the first
        // later change and so relies on the changes being in step order.
        const auto& changes = script->getChanges();
        for (; next < changes.size() && changes[next].step <= game->getSteps(); ++next) {
            if (changes[next].pressed) {
                game->keyPressed(changes[next].control);
            } else {
                game->keyReleased(changes[next].control);
            }
        }
        // The step limit is tested only between frames, so the last frame may carry the count past
        // LIVE_STEPS. The steps are therefore read from the game afterwards and not assumed to
        // equal the limit.
        game->update(frameTime);
        renderer.endFrame();
    }
    LivePlay played;
    played.recorded = game->toReplay().toText();
    played.finished = renderer.getResult().has_value();
    // The result is dereferenced only when there is one; a game stopped by a limit has none.
    played.passed = played.finished && renderer.getResult()->passed;
    played.steps = game->getSteps();
    played.x = game->getBall().getPosition().x;
    played.y = game->getBall().getPosition().y;
    played.lives = game->getProcessor()->getLives();
    return played;
}

// Six levels at three frame rates and three kinds of help make 54 games. Each is played live,
// written as a replay and played again by the simulator, which learns the speed and the assists
// from the replay text alone.
TEST(Simulator, PlaysARecordedGameToTheSameEndAsItWasPlayed) {
    testing::TestFolder folder;
    struct Help {
        int speed;
        Assists assists;
        // The exact text of these two keys in the result line, with the assists in the order the
        // simulator prints them.
        const char* printed;
    };
    // A slower game runs fewer steps a second but the same steps; the assists change the game,
    // and the simulator plays them too.
    const Help helps[] = {{100, {}, "\"speed\":100,\"assists\":[]"},
                          {60, {.moreLives = true, .safeHits = true}, "\"speed\":60,\"assists\":[\"more-lives\",\"safe-hits\"]"},
                          {50, {.safeHits = true}, "\"speed\":50,\"assists\":[\"safe-hits\"]"}};
    // In helium-ends the helium runs out while the ball rolls along the ceiling: when it drops
    // decides where and at which step the ball reaches the exit.
    for (const char* name : {"ring-exit", "lives", "size", "hazards", "effects", "helium-ends"}) {
        // At normal speed a frame holds about two and a half steps at 24 fps and one at 60, while
        // at 144 many frames hold none. Input therefore lands on different steps at each rate, and
        // the replay has to reproduce each case.
        for (int fps : {24, 60, 144}) {
            for (const Help& help : helps) {
                SCOPED_TRACE(fmt::format("{} at {} fps, {} % speed", name, fps, help.speed));
                const LivePlay played = playLive(name, fps, help.speed, help.assists);
                const std::string recorded = (folder / "recorded.replay").string();
                // The unnamed stream is closed at the end of this statement, so the file is
                // complete before the simulator reads it. The same path is overwritten for each
                // game.
                std::ofstream(recorded) << played.recorded;
                // A game that did not end stopped at the end of a frame: the simulator stops there too.
                std::vector<std::string> arguments = {level(name), "--replay", recorded};
                // Without the limit the simulator would play an unfinished game on towards its
                // default 36000 steps, and its steps and ball position would no longer be those of
                // the live game.
                if (!played.finished) arguments.insert(arguments.end(), {"--max-steps", std::to_string(played.steps)});
                SimRun run = simulate(arguments);
                ASSERT_EQ(run.status, 0) << run.err;
                // The comma after the value is part of the search: without it, 2 lives would also
                // be found in a line that says 20.
                EXPECT_NE(run.out.find(fmt::format("\"passed\":{},", played.passed)), std::string::npos) << run.out;
                EXPECT_NE(run.out.find(fmt::format("\"lives\":{},", played.lives)), std::string::npos) << run.out;
                // One search covers keys that stand next to each other in the result line, so
                // their order there matters. Nine significant digits are enough to tell any two
                // floats apart, which makes this an exact comparison of the ball's position, not
                // an approximate one.
                EXPECT_NE(run.out.find(fmt::format("\"steps\":{},\"x\":{:.9g},\"y\":{:.9g},{},", played.steps, played.x,
                                                   played.y, help.printed)),
                          std::string::npos)
                    << run.out;
            }
        }
    }
}

TEST(Simulator, PlaysTheKeptHelpedReplayAsTheSameGameRecordedLiveAtItsSpeed) {
    testing::TestFolder folder;
    const LivePlay played = playLive("lives", 60, 60, {.moreLives = true, .safeHits = true});
    // Stops here if the live game did not win, or did not load at all, since its recording would
    // then say nothing about the kept one.
    ASSERT_TRUE(played.passed);
    const std::string recorded = (folder / "recorded.replay").string();
    std::ofstream(recorded) << played.recorded;
    SimRun live = simulate({level("lives"), "--replay", recorded});
    SimRun kept = simulate({level("lives"), "--replay", replay("lives-helped")});
    ASSERT_EQ(kept.status, 0) << kept.err;
    // Both lines come from this build, so they are compared whole, with the state hash.
    EXPECT_EQ(live.out, kept.out) << "the same result and state hash";
    SimRun plain = simulate({level("lives"), "--replay", replay("lives")});
    EXPECT_NE(withoutStateHash(plain.out), withoutStateHash(kept.out)) << "the assists changed the game";
}

// Two runs in one process would differ if the first left state behind that reaches the second; two
// more in processes of their own would differ if the result hung on something particular to a
// process, such as its addresses.
TEST(Simulator, GivesTheSameResultAndStateHashOnEveryRunAndInEveryProcess) {
    for (const char* name : {"lives", "effects"}) {
        SCOPED_TRACE(name);
        SimRun first = simulate({level(name), "--replay", replay(name)});
        SimRun second = simulate({level(name), "--replay", replay(name)});
        EXPECT_EQ(first.out, second.out);

        std::string command = std::string(TAVRINO_SIM_EXECUTABLE) + " " + level(name) + " --replay " + replay(name);
        for (int process = 0; process < 2; ++process) {
            // Only standard output comes through the pipe, which matches first.out; the child's
            // errors go to the test's own error stream.
            FILE* pipe = popen(command.c_str(), "r");
            ASSERT_NE(pipe, nullptr);
            std::string line;
            // A line longer than 511 characters arrives in pieces and is joined again; fgets keeps
            // the newline, so the text can equal first.out exactly.
            char buffer[512];
            while (fgets(buffer, sizeof buffer, pipe)) line += buffer;
            // pclose gives the child's wait status, which is 0 only for a normal exit with status
            // 0.
            EXPECT_EQ(pclose(pipe), 0);
            EXPECT_EQ(line, first.out);
        }
    }
}

TEST(Simulator, ReportsBadArgumentsWithStatusTwo) {
    // The command line is judged before any file is opened. That is why a level file can stand
    // after --share here and still give status 2 for the extra argument, and not status 1 for its
    // content.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--max-steps", "100"},
        {level("lives"), "--bogus"},
        {level("lives"), "--max-steps", "0"},
        {level("lives"), "--max-steps", "ten"},
        {level("lives"), "--replay"},
        {level("lives"), replay("lives"), level("size")},
        {level("lives"), replay("lives"), "--replay", replay("lives")},
        {"--share", level("lives"), level("lives")},
        {"--share", level("lives"), "--share", level("size")},
        {"--check", replay("lives"), "--check", replay("size"), level("lives")},
        {"--check", replay("lives"), "--replay", replay("lives"), level("lives")},
        {"--pack", LEVELS},
        {"--id", "3"},
        {level("lives"), "--pack", LEVELS, "--id", "1"},
    };
    for (const auto& arguments : cases) {
        // back() must not be called on an empty list, so the first case gets a title of its own.
        SCOPED_TRACE(arguments.empty() ? "no arguments" : arguments.back());
        SimRun run = simulate(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_TRUE(run.out.empty());
        EXPECT_NE(run.err.find("tavrino-sim: "), std::string::npos);
    }
}

TEST(Simulator, RefusesBadLevelsAndReplaysWithOneLineNamingTheFile) {
    testing::TestFolder folder;
    const std::string notJson = (folder / "broken.json").string();
    std::ofstream(notJson) << "{\"size\": ";
    const std::string unknownObject = (folder / "unknown.json").string();
    // Apart from its object type the level is meant to be readable, two cells wide and one high,
    // so that the reader gets as far as the listeners and names the unknown one by its index.
    std::ofstream(unknownObject) << R"({"size":{"width":2,"height":1},"spawnInfo":{"position":{"x":0,"y":0}},)"
                                    R"("blocks":[[0,0]],"listeners":[{"type":"cannon","position":{"x":0,"y":0}}]})";
    // Opening a FIFO for reading waits until someone writes to it. Nobody does here, so a reader
    // that opened it without checking its kind first would hang the test instead of failing it.
    const std::string fifo = (folder / "fifo.json").string();
    ::mkfifo(fifo.c_str(), 0600);
    // Carries the catalogue's file name, so naming this folder with --pack leads straight to the
    // FIFO.
    const std::string packSpec = (folder / "packspec.json").string();
    ::mkfifo(packSpec.c_str(), 0600);
    const std::string badReplay = (folder / "bad.replay").string();
    // The replay is good up to its last line, which names a control that does not exist, so the
    // fault has to come from that line.
    std::ofstream(badReplay) << readWhole(replay("lives")) << "300 fly 1\n";
    const engine::Result<Replay> lives = Replay::fromText(readWhole(replay("lives")));
    ASSERT_TRUE(lives) << lives.error();
    const std::string assistedReplay = (folder / "assisted.replay").string();
    // Carries the hash of the lives level itself: loadReplay compares the level before it looks at
    // the assists, and with another hash the unknown assist would never be reached.
    std::ofstream(assistedReplay) << Replay(lives->getLevelHash(), lives->getChanges(), 100, {"wide-ledges"}).toText();

    const std::string edited = (folder / "edited.json").string();
    std::string editedText = readWhole(level("ring-exit"));
    // Replaces the 7 characters of the first match, which moves one object by one. The level still
    // loads, but its content hash is no longer the one in the replay. If the fixture stops
    // containing this text, replace() throws and the test fails.
    editedText.replace(editedText.find("\"x\": 15"), 7, "\"x\": 16");
    std::ofstream(edited) << editedText;

    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        // The file at fault, which is not always the one named first: a refused replay is reported
        // under its own path and not the level's, and a bad pack under its catalogue's.
        std::string file;
        std::string fault;
    };
    const Case cases[] = {
        {"a missing level file", {(folder / "none.json").string()}, (folder / "none.json").string(), "missing file"},
        {"a device as the level", {"/dev/zero"}, "/dev/zero", "not a regular file"},
        {"a FIFO as the level", {fifo}, fifo, "not a regular file"},
        {"a folder as the level", {folder.path().string()}, folder.path().string(), "is a directory"},
        {"a FIFO as the pack", {"--pack", folder.path().string(), "--id", "1"}, packSpec, "not a regular file"},
        {"a level that is not JSON", {notJson}, notJson, ""},
        {"an unknown object", {unknownObject}, unknownObject,
         "listeners[0], type \"cannon\": name - there is no listener with such name"},
        {"a replay of another level", {level("size"), "--replay", replay("lives")}, replay("lives"), "recorded for the level"},
        {"a level edited after its proof", {edited, replay("ring-exit")}, replay("ring-exit"), "recorded for the level"},
        {"a broken replay", {level("lives"), "--replay", badReplay}, badReplay, "the control is not"},
        {"a missing replay", {level("lives"), "--replay", badReplay + ".gone"}, badReplay + ".gone", "missing file"},
        {"a replay with an assist the game does not have", {level("lives"), "--replay", assistedReplay}, assistedReplay,
         "played with an assist the game does not have: unknown assist 'wide-ledges'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRun run = simulate(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty());
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the text begins with the path.
        EXPECT_EQ(run.err.rfind(c.file + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
        // The first newline must be the last character. On empty text both sides would be npos and
        // agree, which the check of the beginning above rules out.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
    }
}

TEST(Simulator, PlaysALevelOfAPackWithItsCatalogueEntry) {
    testing::TestFolder pack;
    // The copy is named after the catalogue's "filename", which loadFromPack prefers to "name"
    // when it is there.
    fs::copy_file(level("lives"), pack / "first-steps.json");
    std::ofstream(pack / "packspec.json")
        << R"({"internalName":"test","levels":[)"
           R"({"id":1,"name":"First steps","filename":"first-steps","bubblesForMaxStars":0}]})";

    // The catalogue needs no bubble for three stars; the file alone needs its one bubble.
    SimRun alone = simulate({level("lives"), "--replay", replay("lives")});
    SimRun fromPack = simulate({"--pack", pack.path().string(), "--id", "1", "--replay", replay("lives")});
    EXPECT_EQ(fromPack.status, 0) << fromPack.err;
    EXPECT_NE(alone.out.find("\"stars\":2"), std::string::npos);
    EXPECT_NE(fromPack.out.find("\"stars\":3"), std::string::npos) << fromPack.out;
    EXPECT_NE(fromPack.out.find("\"reward\":3000"), std::string::npos);

    // The entry is looked up before any level is opened, so the fault is about the catalogue and
    // needs no file for level 7.
    SimRun missing = simulate({"--pack", pack.path().string(), "--id", "7"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("no level with id 7"), std::string::npos);
}

TEST(Simulator, ChecksAnExportedRunAndRefusesOneThatClaimsAnotherTimeOrWhoseLevelWasEdited) {
    testing::TestFolder pack;
    fs::copy_file(level("ring-exit"), pack / "ring-exit.json");
    std::ofstream(pack / "packspec.json")
        << R"({"internalName":"test","levels":[{"id":1,"name":"Ring exit","filename":"ring-exit"}]})";
    const engine::Result<Replay> won = Replay::fromText(readWhole(replay("ring-exit")));
    ASSERT_TRUE(won) << won.error();
    // The fixture's replay wins in 128 steps (ring-exit.expected).
    testing::TestFolder exports;
    // Writes a run of level 1, the id the catalogue above gives to this level; without --id, the
    // check takes the level from the run. A failed export is recorded and gives an empty path.
    auto exported = [&](const std::string& packName, int steps) {
        // A folder each: runs of one level and kind share a file name.
        const std::string folder = (exports / fmt::format("{}-{}", packName, steps)).string();
        engine::Result<std::string> path = RunExport::write(RunFile(packName, 1, steps, *won), folder);
        EXPECT_TRUE(path) << path.error();
        return path.valueOr("");
    };
    const std::string holds = exported("test", 128);
    // The same winning input with a smaller claim: at step 120 the game still has 8 steps to go
    // before it is won.
    const std::string tooFast = exported("test", 120);
    // Differs from the good run only in the pack's name. That name is compared only when the level
    // comes from a pack, as a level file has no catalogue to compare it with.
    const std::string otherPack = exported("brastelin.standard", 128);
    const std::string edited = (pack / "edited.json").string();
    // Changes just the first match, enough to give the level another content hash. The catalogue
    // does not list this file, so its case names it as a level file.
    std::ofstream(edited) << std::regex_replace(readWhole(level("ring-exit")), std::regex("\\[0,"), "[1,", std::regex_constants::format_first_only);

    struct Case {
        const char* name;
        std::vector<std::string> arguments;
        int status;
        std::string line;
    };
    // The check goes in a fixed order: the run file is read, its id compared with --id, the level
    // loaded, the pack's name compared and the replay played last. Each failing case passes the
    // stages before its own, so it shows the fault of one stage.
    const Case cases[] = {
        {"as won, by the pack", {"--check", holds, "--pack", pack.path().string()}, 0,
         holds + ": holds: level 1 of test won in 128 steps, as it claims"},
        {"as won, on the level file", {"--check", holds, (pack / "ring-exit.json").string()}, 0,
         holds + ": holds: level 1 of test won in 128 steps, as it claims"},
        {"a time it does not take", {"--check", tooFast, "--pack", pack.path().string()}, 1,
         tooFast + ": the run has not won by the 120 steps it claims"},
        {"an edited level", {"--check", holds, edited}, 1, holds + ": the level has changed since the run"},
        {"another pack's run", {"--check", otherPack, "--pack", pack.path().string()}, 1,
         otherPack + ": a run of the pack brastelin.standard, not of test (" + pack.path().string() + ")"},
        {"another level's id", {"--check", holds, "--pack", pack.path().string(), "--id", "2"}, 1,
         holds + ": a run of level 1, not of level 2"},
        {"a plain replay", {"--check", replay("ring-exit"), "--pack", pack.path().string()}, 1,
         replay("ring-exit") + ": no \"run\" line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRun run = simulate(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        // A run that holds is reported on out, a refused one on err.
        const std::string& said = c.status == 0 ? run.out : run.err;
        EXPECT_EQ(said.substr(0, c.line.size()), c.line);
        EXPECT_EQ(said.find('\n'), said.size() - 1) << "one line";
    }
    // Both files are good, but a run already contains its replay, so the pair is refused as a
    // wrong command line with status 2.
    EXPECT_EQ(simulate({"--check", holds, "--replay", replay("ring-exit"), "--pack", pack.path().string()}).status, 2);
}

TEST(Simulator, KeepsItsStoreInTheGivenFolderAndNeverInThePlayers) {
    testing::TestFolder player;
    testing::TestFolder given;
    const char* previous = getenv("XDG_DATA_HOME");
    // Copied before setenv below, which may invalidate the text getenv pointed to. From then on
    // previous only tells whether the variable was set.
    std::string kept = previous ? previous : "";
    setenv("XDG_DATA_HOME", player.path().c_str(), 1);

    // Without --data-dir the store goes into a scratch folder that is removed after the run, so
    // nothing may appear in the player's folder.
    EXPECT_EQ(simulate({level("lives"), "--replay", replay("lives")}).status, 0);
    EXPECT_TRUE(fs::is_empty(player.path()));
    EXPECT_EQ(simulate({level("lives"), "--data-dir", given.path().string(), "--max-steps", "10"}).status, 0);
    EXPECT_TRUE(fs::exists(given / "progress.sqlite"));
    EXPECT_TRUE(fs::is_empty(player.path()));

    // A variable that was not set is removed again, not left empty. The checks above are EXPECTs
    // so that a failed one still reaches this point; an ASSERT would return early and leave later
    // tests with the changed variable.
    if (previous) {
        setenv("XDG_DATA_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

// Reaching the limit is not an error: the status is 0 and the result line describes the game as it
// stood after step 60.
TEST(Simulator, StopsAtTheStepLimitWithTheGameUnfinished) {
    SimRun run = simulate({level("lives"), "--replay", replay("lives"), "--max-steps", "60"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("\"finished\":false,\"passed\":false"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"steps\":60,"), std::string::npos);
    // The bubble and the checkpoint were taken by then; the spike comes later.
    EXPECT_NE(run.out.find("\"lives\":2,\"rings\":0,\"checkpoints\":1"), std::string::npos);
}

TEST(Simulator, TracesStepsAndSignalsOnTheErrorStream) {
    SimRun run = simulate({level("ring-exit"), "--replay", replay("ring-exit"), "--trace"});
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.err.find("step 1 x "), std::string::npos);
    EXPECT_NE(run.err.find("signal 2 at step"), std::string::npos);
    EXPECT_NE(run.err.find("signal 10 at step"), std::string::npos);
    // The trace goes to the error stream so that out stays a single result line that another
    // program can read.
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1);
}

// The second plain argument is taken as the replay, as if it followed --replay.
TEST(Simulator, ConfirmsAPlayersLevelWithItsProofGivenAfterIt) {
    SimRun run = simulate({level("ring-exit"), replay("ring-exit")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, readWhole(LEVELS + "/ring-exit.expected"));
}

TEST(Simulator, ChecksASharedLevelAndRefusesOneThatIsNotBeatenInOneLine) {
    testing::TestFolder folder;
    auto share = [&folder](const std::string& name, const std::string& text) {
        const std::string path = (folder / (name + ShareFile::EXTENSION)).string();
        std::ofstream(path) << text;
        return path;
    };
    const std::string levelText = readWhole(level("ring-exit"));
    const std::string proofText = readWhole(replay("ring-exit"));
    // The fields are given in the order name, level text, proof text.
    const std::string won = share("won", ShareFile{"Ring exit", levelText, proofText}.toText());
    SimRun confirmed = simulate({"--share", won});
    EXPECT_EQ(confirmed.status, 0) << confirmed.err;
    // A shared level's result line is written without a replay, so it says speed 100 and no
    // assists, just as the recorded line of this fixture does.
    EXPECT_EQ(confirmed.out, readWhole(LEVELS + "/ring-exit.expected"));

    struct Case {
        const char* name;
        std::string path;
        std::string fault;
    };
    // Each case gets one stage further than a file that is not a shared level: the level is read,
    // then the proof is matched with it and played. The idle proof has a level line and no key
    // changes. That line has to keep matching ring-exit, or the refusal would be about the wrong
    // level and not about the exit.
    const Case cases[] = {
        {"not a shared level", share("plain", levelText), "not a shared level"},
        {"a level that cannot be played", share("bad", ShareFile{"Bad", "{}", proofText}.toText()),
         "the level cannot be played"},
        {"a proof that does not win", share("idle", ShareFile{"Idle", levelText, "level 6b013e7d1c848522\n"}.toText()),
         "the proof does not reach the exit"},
        {"a proof of another level", share("other", ShareFile{"Other", readWhole(level("lives")), proofText}.toText()),
         "the proof was recorded for the level"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimRun run = simulate({"--share", c.path});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(run.err.rfind(c.path + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.fault), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line";
    }
}

TEST(Simulator, DocumentsItsResultKeysInTheHelp) {
    SimRun run = simulate({"--help"});
    EXPECT_EQ(run.status, 0);
    // One step without a replay is enough, since the result line has the same keys whatever the
    // game's outcome.
    SimRun result = simulate({level("no-rings"), "--max-steps", "1"});
    const std::string line = result.out;
    // Matches names made of lower-case letters alone; a key with a digit, a capital or a hyphen
    // would pass unnoticed. The regex is a named object because the iterator keeps a pointer to
    // it.
    const std::regex key(R"re("([a-z]+)":)re");
    for (std::sregex_iterator it(line.begin(), line.end(), key), end; it != end; ++it) {
        // The help must list each key after two spaces, so a key added to the result line needs an
        // entry in HELP as well.
        EXPECT_NE(run.out.find("  " + (*it)[1].str()), std::string::npos) << (*it)[1].str();
    }
}

}  // namespace
}  // namespace Tavrino
