/*
 * Pits a ghost, the replay of a recorded winning run, against the headless simulator and against a
 * player's own game on one small corridor. Each test first simulates a win to get a replay and its
 * step count, then parses fresh levels for the games that use them, so the expected times are
 * measured and not written down. The tests of GhostRun drive the ghost directly with followTo and
 * restart. Those of the fixture reach it through TimeTrial, which takes the run to race from the
 * best runs stored in the temporary user data.
 */
#include "game_screen/GhostRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/scene/Node.h"
#include "game_screen/TimeTrial.h"
#include "progress/BestRuns.h"
#include "services/Settings.h"
#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameEvents.h"
#include "simulation/HeadlessRun.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelInfo.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/simulation/support/PlayedLevel.h"

namespace Tavrino {
namespace {

/// A corridor with a checkpoint and an open exit.
const std::string CORRIDOR = R"({"size":{"width":24,"height":6},"spawnInfo":{"position":{"x":1,"y":4}},"blocks":[
    [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1],[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],
    [0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0],[1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]],
  "listeners":[{"type":"checkpoint","position":{"x":5,"y":4}},{"type":"leavesite","position":{"x":20,"y":3}}]})";

// Parses the text again on each call, so that games running side by side each have a level object
// of their own.
engine::RefPtr<LevelData> corridor() { return engine::RefPtr<LevelData>(JSONLevelParser::fromData(CORRIDOR).value()); }

/// A run that rolls right, jumps on the way and wins; its time is what the simulator gives.
BestRuns::Run winningRun() {
    // The replay is stamped with this level's content hash, which is what later ties the run to
    // the corridor.
    engine::RefPtr<LevelData> level = corridor();
    // The first number of a change is its step: right goes down at step 0 and is never let go, and
    // the jump is held from step 30 until step 45.
    const Replay replay(level->getContentHash(), {{0, BallHandler::RIGHT, true}, {30, BallHandler::TOP, true},
                                                  {45, BallHandler::TOP, false}});
    LevelInfo entry;
    level->setLevelInfo(&entry);
    const HeadlessRun::Result played = HeadlessRun::play(*level, &replay, {});
    // An ASSERT cannot be used in a function that returns a value, so a run that did not win is
    // reported here and still returned to the caller.
    EXPECT_TRUE(played.finished && played.state.passed);
    BestRuns::Run run;
    run.steps = played.steps;
    run.replay = replay.toText();
    return run;
}

// Keeps a HeadlessRun of the same replay level with the ghost. After each followTo the reference
// is advanced until it has made as many steps, and the two ball positions must then be exactly
// equal, not merely near. Any step the ghost plays differently shows up with its number.
TEST(GhostRun, FollowsTheReplayStepForStepAsTheSimulatorPlaysIt) {
    const BestRuns::Run run = winningRun();
    engine::Result<Replay> replay = Replay::fromText(run.replay);
    ASSERT_TRUE(replay);
    engine::RefPtr<LevelData> simulated = corridor();
    HeadlessRun reference(*simulated, &*replay);
    engine::RefPtr<LevelData> raced = corridor();
    engine::Result<std::unique_ptr<GhostRun>> ghost = GhostRun::create(run, *raced);
    ASSERT_TRUE(ghost) << ghost.error();
    // The player's frames run uneven numbers of steps; the ghost keeps up with each.
    int steps = 0;
    // The limit of 2000 frames only stops a ghost that never leaves RACING. At one step a frame on
    // average it leaves room for 1999 steps.
    for (int frame = 0; (*ghost)->getStanding() == GhostRun::Standing::RACING && frame < 2000; ++frame) {
        // Adds 0, 1, 2, 0, 1, 2 and so on, so the target reads 0, 1, 3, 3, 4, 6: some frames ask
        // for nothing new and others for two steps at once.
        steps += frame % 3;
        (*ghost)->followTo(steps);
        while (!reference.hasEnded() && reference.getSteps() < (*ghost)->getSteps()) reference.frame();
        // The reference falls short of the ghost only when its own game has ended, so this catches
        // a ghost that runs on past the end of the simulated game.
        ASSERT_EQ((*ghost)->getSteps(), reference.getSteps());
        ASSERT_EQ((*ghost)->getBallPosition(), reference.getGame().getBall().getPosition()) << "step " << reference.getSteps();
    }
    EXPECT_EQ((*ghost)->getStanding(), GhostRun::Standing::FINISHED);
    EXPECT_EQ((*ghost)->getSteps(), run.steps);

    (*ghost)->restart();
    // After the restart a single followTo covers the whole run, where the loop above moved by two
    // steps at most.
    EXPECT_EQ((*ghost)->getSteps(), 0);
    EXPECT_EQ((*ghost)->getStanding(), GhostRun::Standing::RACING);
    (*ghost)->followTo(run.steps);
    EXPECT_EQ((*ghost)->getStanding(), GhostRun::Standing::FINISHED) << "the same run again after a restart";
}

/// Counts what reaches the game's sounds and history.
struct Listening final : SoundSink, HistorySink {
    // Both channels add to one counter, since the test asks only whether anything got through and
    // not by which way.
    void playSound(const std::string&, float) override { ++heard; }
    void notify(const std::string&, void*) override { ++heard; }
    int heard = 0;
};

// The simulator's own game is the control. It shows that this run does raise sounds or notices
// while the listeners are connected, so a count of zero for the ghost cannot come from a run that
// is silent anyway. The ghost is then created, followed, restarted and followed again under the
// same listeners.
TEST(GhostRun, ThePlayerNeitherHearsNorHasCountedTheGhostsGame) {
    const BestRuns::Run run = winningRun();
    Listening listening;
    GameEvents::connect(&listening, &listening);
    engine::Result<Replay> replay = Replay::fromText(run.replay);
    ASSERT_TRUE(replay);
    engine::RefPtr<LevelData> played = corridor();
    HeadlessRun::play(*played, &*replay, {});
    const int heardWhenPlayed = listening.heard;
    listening.heard = 0;
    engine::RefPtr<LevelData> raced = corridor();
    engine::Result<std::unique_ptr<GhostRun>> ghost = GhostRun::create(run, *raced);
    ASSERT_TRUE(ghost) << ghost.error();
    (*ghost)->followTo(run.steps);
    (*ghost)->restart();
    (*ghost)->followTo(run.steps / 2);
    // GameEvents holds pointers to a local object, so they are replaced with null before the test
    // returns.
    GameEvents::connect(nullptr, nullptr);
    EXPECT_GT(heardWhenPlayed, 0) << "the same game played as the player's is heard";
    EXPECT_EQ(listening.heard, 0);
}

// Creation succeeds in all three cases because the level hash still matches; the mismatch can show
// only while the ghost is racing. For a run won at step N, a record of N - 1 has passed with the
// game still going, and a record of N + 1 is contradicted when the game is won at N.
TEST(GhostRun, ARunThatNoLongerPlaysAsRecordedFails) {
    const BestRuns::Run run = winningRun();
    struct Case {
        const char* name;
        int recordedSteps;
        const char* replay;
    };
    // Keeps the first line of the replay's text with its newline, so that other moves can follow
    // the same level hash. The text must contain a newline: without one, find gives npos, npos + 1
    // wraps to 0 and the prefix is empty.
    const std::string hash = run.replay.substr(0, run.replay.find('\n') + 1);
    const Case cases[] = {
        {"won later than its record says", run.steps - 1, nullptr},
        {"won sooner than its record says", run.steps + 1, nullptr},
        {"never reaching the exit", run.steps, "0 left 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BestRuns::Run changed = run;
        changed.steps = c.recordedSteps;
        // A null replay leaves the recorded moves as they are and changes only the step count. The
        // third case does the reverse: it presses left at step 0, away from the exit, and keeps
        // the right step count.
        if (c.replay) changed.replay = hash + c.replay;
        engine::RefPtr<LevelData> level = corridor();
        engine::Result<std::unique_ptr<GhostRun>> ghost = GhostRun::create(changed, *level);
        ASSERT_TRUE(ghost) << ghost.error();
        // Goes on to three times the run's length, which leaves ample time for the failure to be
        // noticed even when the exit is never reached.
        for (int steps = 0; steps < 3 * run.steps && (*ghost)->getStanding() == GhostRun::Standing::RACING; steps += 2) {
            (*ghost)->followTo(steps);
        }
        EXPECT_EQ((*ghost)->getStanding(), GhostRun::Standing::FAILED);
    }
}

// Covers two refusals with different messages: a replay that reads well but belongs to another
// level, and a text that is no replay at all.
TEST(GhostRun, IsNotMadeForALevelThatChangedSinceTheRunWasWon) {
    BestRuns::Run run = winningRun();
    std::string otherLevel = CORRIDOR;
    // Swaps the six characters of the exit's column for six others. The JSON stays valid and the
    // exit moves from column 20 to 19, which is enough to change the content hash.
    otherLevel.replace(otherLevel.find("\"x\":20"), 6, "\"x\":19");
    engine::RefPtr<LevelData> changed(JSONLevelParser::fromData(otherLevel).value());
    EXPECT_NE(GhostRun::create(run, *changed).error().find("the best run was won on the level"), std::string::npos);
    // The level is the unchanged corridor this time, so the refusal is due to the text alone.
    run.replay = "garbage";
    EXPECT_NE(GhostRun::create(run, *corridor()).error().find("the best run's replay: "), std::string::npos);
}

// Best runs and settings go to the user data store, so the tests that write them run on a
// temporary one.
class GhostRaceTest : public TemporaryUserData {};

// Plays the same keys and frame times twice, without and with a ghost, and compares the ball's
// position after each frame for exact equality. If the ghost shared any simulation state with the
// player's game, the paths would part at the frame where it first mattered.
TEST_F(GhostRaceTest, TheGhostTouchesNothingOfThePlayersGame) {
    LevelInfo entry;
    entry.setId(7);
    const BestRuns::Run run = winningRun();
    ASSERT_TRUE(BestRuns::keepIfFaster(entry, BestRuns::Kind::UNASSISTED, run));

    struct Played {
        std::vector<engine::Vec2> path;
        GameProcessor::State state;
        bool raced = false;
    };
    auto play = [&](bool withGhost) {
        test::PlayedLevel played(CORRIDOR);
        played.level->setLevelInfo(&entry);
        engine::RefPtr<engine::Node> content(engine::Node::create());
        // The loader decides whether there is a ghost: left empty, TimeTrial makes none even
        // though a best run is stored for the entry.
        TimeTrial::LevelLoader loader;
        if (withGhost) loader = [] { return JSONLevelParser::fromData(CORRIDOR).value(); };
        engine::RefPtr<TimeTrial> trial = TimeTrial::create(*played.game, *played.level, loader, content.get());
        Played result;
        result.raced = trial->getGhost() != nullptr;
        // A different player from the ghost: slower, and jumping where the ghost does not.
        played.game->keyPressed(BallHandler::RIGHT);
        for (int frame = 0; frame < 900 && played.game->getGameState() == GameProcessor::RUNNING; ++frame) {
            if (frame == 70) played.game->keyPressed(BallHandler::TOP);
            if (frame == 80) played.game->keyReleased(BallHandler::TOP);
            // One frame in four lasts twice as long, so the ghost has to follow a game that
            // advances unevenly. The trial comes after the game, when the frame's steps have been
            // made, and is given no time of its own.
            played.game->update(frame % 4 == 0 ? 1.0f / 30 : 1.0f / 60);
            trial->update(0);
            result.path.push_back(played.game->getBall().getPosition());
        }
        // The cast is unchecked, so the corridor has to be played under DefaultGameProcessor.
        result.state = static_cast<const DefaultGameProcessor*>(played.game->getProcessor())->getState();
        return result;
    };
    // The order of the two plays does not matter, because neither calls keepIfBest and the stored
    // run stays the same for both.
    const Played alone = play(false);
    const Played raced = play(true);
    EXPECT_FALSE(alone.raced);
    EXPECT_TRUE(raced.raced);
    EXPECT_EQ(alone.path, raced.path);
    EXPECT_EQ(alone.state.score, raced.state.score);
    EXPECT_EQ(alone.state.checkpoints, raced.state.checkpoints);
    EXPECT_EQ(alone.state.passed, raced.state.passed);
}

// With the ghost setting off, the last argument of create decides: false gives a trial without a
// ghost, true gives one in spite of the setting.
TEST_F(GhostRaceTest, RacesTheGhostTheSwitchTurnedOffOnlyWhenARaceWasAskedFor) {
    LevelInfo entry;
    entry.setId(9);
    ASSERT_TRUE(BestRuns::keepIfFaster(entry, BestRuns::Kind::UNASSISTED, winningRun()));
    ASSERT_TRUE(Settings::getInstance().setForRun(*Settings::find(Settings::TRIAL_GHOST), Settings::OFF));
    for (const bool asked : {false, true}) {
        SCOPED_TRACE(asked ? "a race asked for" : "a game");
        test::PlayedLevel played(CORRIDOR);
        played.level->setLevelInfo(&entry);
        engine::RefPtr<engine::Node> content(engine::Node::create());
        engine::RefPtr<TimeTrial> trial = TimeTrial::create(
            *played.game, *played.level, [] { return JSONLevelParser::fromData(CORRIDOR).value(); }, content.get(), asked);
        EXPECT_EQ(trial->getGhost() != nullptr, asked);
    }
    // The value was set on the shared Settings instance, so it is cleared here to keep it from
    // reaching later tests.
    Settings::getInstance().clearRunValues();
}

// keepIfFaster accepts the run whatever hash its replay carries; the mismatch is found when
// TimeTrial::create compares it with the level being played. The run must then be gone altogether:
// no ghost, no best time to beat and nothing left in the store.
TEST_F(GhostRaceTest, ABestRunOfALevelThatChangedIsSetAsideAndNotRaced) {
    LevelInfo entry;
    entry.setId(8);
    BestRuns::Run run = winningRun();
    // Keeps the recorded key changes and puts them under another level hash, as if the level had
    // been edited after the win.
    run.replay = Replay(0x1234u, Replay::fromText(run.replay)->getChanges()).toText();
    ASSERT_TRUE(BestRuns::keepIfFaster(entry, BestRuns::Kind::UNASSISTED, run));
    test::PlayedLevel played(CORRIDOR);
    played.level->setLevelInfo(&entry);
    engine::RefPtr<engine::Node> content(engine::Node::create());
    engine::RefPtr<TimeTrial> trial = TimeTrial::create(
        *played.game, *played.level, [] { return JSONLevelParser::fromData(CORRIDOR).value(); }, content.get());
    EXPECT_FALSE(trial->getGhost());
    EXPECT_FALSE(trial->getBest());
    EXPECT_FALSE(BestRuns::get(entry, BestRuns::Kind::UNASSISTED));
    // Looks at the flushed data as well as at BestRuns. The key carries the entry's id, 8, and the
    // fallback "none" comes back only if nothing is stored under it.
    EXPECT_EQ(flushedView().getStringForKey("_8_best_plain_replay", "none"), "none");
}

}  // namespace
}  // namespace Tavrino
