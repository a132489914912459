/*
 * Checks the judging of a claimed win: the replay is played on the level, and it passes only if it
 * wins in exactly the number of steps claimed. The levels are built from JSON text in a small
 * corridor where holding right is enough to win, or to lose once a spike stands in the way. The
 * last test checks that such a judging run stays silent towards the sounds and history connected
 * to the game.
 */
#include "simulation/RunCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RefPtr.h"
#include "simulation/GameEvents.h"
#include "simulation/HeadlessRun.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {
namespace {

/// Six blocks of floor to an open exit; `spiked` puts a spike on the way.
std::string corridorText(bool spiked = false) {
    // The first and last rows are solid and the four between are empty. The spike at x 5 lies
    // between the spawn at x 1 and the exit at x 8.
    return std::string(R"({"size":{"width":12,"height":6},"spawnInfo":{"position":{"x":1,"y":4}},"listeners":[)") +
           (spiked ? R"({"type":"spike","position":{"x":5,"y":4},"direction":"bottom"},)" : "") +
           R"({"type":"leavesite","position":{"x":8,"y":3}}],"blocks":[[1,1,1,1,1,1,1,1,1,1,1,1],
           [0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0],[0,0,0,0,0,0,0,0,0,0,0,0],
           [0,0,0,0,0,0,0,0,0,0,0,0],[1,1,1,1,1,1,1,1,1,1,1,1]]})";
}

class RunCheckTest : public ::testing::Test {
protected:
    engine::RefPtr<LevelData> level(bool spiked = false) {
        engine::RefPtr<LevelData> read(JSONLevelParser::fromData(corridorText(spiked)).value());
        // Passes the address of the fixture's own entry, which outlives the levels made inside a
        // test.
        read->setLevelInfo(&entry);
        return read;
    }
    LevelInfo entry;
};

TEST_F(RunCheckTest, PassesARunThatWinsInTheTimeItClaimsAndNamesTheFaultOfOneThatDoesNot) {
    // Each call of level() parses the same text, so this hash also fits the levels made later on.
    const std::uint64_t hash = level()->getContentHash();
    const Replay rolling(hash, {{0, BallHandler::RIGHT, true}});
    const HeadlessRun::Result won = HeadlessRun::play(*level(), &rolling, {});
    ASSERT_TRUE(won.state.passed);
    // The winning time is measured here instead of written down, and the claims below are set
    // around it.
    const int steps = won.steps;
    struct Case {
        const char* name;
        Replay replay;
        int claimed;
        std::string error;
    };
    // A claim one step short still learns the true time, so the check has to look at least a step
    // past the claim. At half the time it reports only that the run has not won yet. The hash
    // raised by one stands for a different level and is refused although the input would win.
    const Case cases[] = {
        {"the run as won", rolling, steps, ""},
        {"a claim a step too fast", rolling, steps - 1,
         "the run wins in " + std::to_string(steps) + " steps, not the " + std::to_string(steps - 1) + " it claims"},
        {"a claim far too fast", rolling, steps / 2, "the run has not won by the " + std::to_string(steps / 2) + " steps it claims"},
        {"a claim a step too slow", rolling, steps + 1,
         "the run wins in " + std::to_string(steps) + " steps, not the " + std::to_string(steps + 1) + " it claims"},
        {"a run that never moves", Replay(hash, {}), steps, "the run has not won by the " + std::to_string(steps) + " steps it claims"},
        {"a run recorded on another level", Replay(hash + 1, {{0, BallHandler::RIGHT, true}}), steps,
         "the level has changed since the run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Result<> checked = RunCheck::check(*level(), c.replay, c.claimed);
        // Compares only as much of the message as the row gives. For the empty error that compares
        // nothing, so the line below is what decides the first row.
        EXPECT_EQ(checked.error().substr(0, c.error.size()), c.error);
        EXPECT_EQ(checked.ok(), c.error.empty());
    }
}

TEST_F(RunCheckTest, RefusesARunThatLosesOnTheLevelItWasRecordedOn) {
    engine::RefPtr<LevelData> spiked = level(true);
    const Replay rolling(spiked->getContentHash(), {{0, BallHandler::RIGHT, true}});
    // The claim is far longer than the corridor needs, so it is the loss that ends the run and not
    // the claimed time.
    engine::Result<> checked = RunCheck::check(*spiked, rolling, 100000);
    EXPECT_EQ(checked.error(), "the run does not win the level");
}

/// Counts what reaches the game's sounds and history.
struct Listening final : SoundSink, HistorySink {
    void playSound(const std::string&, float) override { ++heard; }
    void notify(const std::string&, void*) override { ++heard; }
    // Sounds and history share this count, so zero means that neither was reached.
    int heard = 0;
};

TEST_F(RunCheckTest, ThePlayerNeitherHearsNorHasCountedTheCheckedRun) {
    Listening listening;
    GameEvents::connect(&listening, &listening);
    engine::RefPtr<LevelData> played = level();
    const Replay rolling(played->getContentHash(), {{0, BallHandler::RIGHT, true}});
    // Plays the run the ordinary way first, to prove that the sinks are connected and that this
    // run makes itself heard. Without it a count of zero would show nothing.
    HeadlessRun::play(*played, &rolling, {});
    const int heardWhenPlayed = listening.heard;
    listening.heard = 0;
    // The verdict does not matter here, only what was heard.
    static_cast<void>(RunCheck::check(*level(), rolling, 1000));
    // Disconnects before the local sink goes out of scope, so that later tests do not report to a
    // destroyed object.
    GameEvents::connect(nullptr, nullptr);
    EXPECT_GT(heardWhenPlayed, 0) << "the game played as the player's is heard";
    EXPECT_EQ(listening.heard, 0);
}

}  // namespace
}  // namespace Tavrino
