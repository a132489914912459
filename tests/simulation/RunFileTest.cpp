/*
 * Checks the file that wraps a replay with its pack, level id, kind and claimed time. The run's
 * own lines come first in any order, and the replay begins at its level line and takes the rest of
 * the text. Reading must give back what was written, refuse damaged or contradictory files with an
 * exact message, and also yield the replay from a text that has no wrapper.
 */
#include "simulation/RunFile.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavrino {
namespace {

// Three lines long, which the line number expected for a replay fault depends on.
const std::string HEADER = "run brastelin.standard 5\nkind unassisted\ntime 120\n";
// Written just as Replay::toText() writes it, with speed and assists spelled out, so that the
// texts can be compared whole.
const std::string REPLAY = "level 00000000000000ff\nspeed 100\nassists none\n0 right 1\n42 jump 1\n";

TEST(RunFile, WritesWhatItReadsBack) {
    engine::Result<Replay> replay = Replay::fromText(REPLAY);
    ASSERT_TRUE(replay) << replay.error();
    const RunFile written("brastelin.standard", 5, 120, *replay);
    EXPECT_EQ(written.toText(), HEADER + REPLAY);
    engine::Result<RunFile> read = RunFile::fromText(written.toText());
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->getPack(), "brastelin.standard");
    EXPECT_EQ(read->getLevelId(), 5);
    EXPECT_EQ(read->getClaimedSteps(), 120);
    EXPECT_FALSE(read->isAssisted());
    EXPECT_EQ(read->getReplay().toText(), REPLAY);
}

TEST(RunFile, ReadsItsLinesInAnyOrderWithCommentsBetween) {
    // Speed 50 makes the replay assisted, so the kind has to say so too or the file would be
    // refused.
    engine::Result<RunFile> read =
        RunFile::fromText("# a run\ntime 120\n\nkind assisted # slower\nrun p 7\nlevel 00000000000000ff\nspeed 50\n");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->getLevelId(), 7);
    EXPECT_TRUE(read->isAssisted());
    EXPECT_EQ(read->getReplay().getSpeedPercent(), 50);
}

TEST(RunFile, RefusesADamagedRunNamingTheLineAndTheFault) {
    struct Case {
        const char* name;
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"no run line", "kind unassisted\ntime 120\n" + REPLAY, "no \"run\" line"},
        {"no kind", "run p 5\ntime 120\n" + REPLAY, "no \"kind\" line"},
        {"no time", "run p 5\nkind unassisted\n" + REPLAY, "no \"time\" line"},
        {"a level id that is no number", "run p five\n", "line 1: expected \"run\", the pack's name and the level's id"},
        {"a level id below 0", "run p -1\n", "line 1: expected \"run\", the pack's name and the level's id"},
        {"a pack name of two words", "run my pack 5\n", "line 1: expected \"run\", the pack's name and the level's id"},
        {"a second run line", "run p 5\nrun p 6\n", "line 2: a second \"run\" line"},
        {"an unknown kind", "run p 5\nkind helped\n", "line 2: the kind is not unassisted or assisted"},
        {"a second kind line", "kind assisted\nkind assisted\n", "line 2: a second \"kind\" line"},
        {"a time of no steps", "run p 5\ntime 0\n", "line 2: the time is not a whole number of steps above 0"},
        {"a time past the counter", "time 99999999999\n", "line 1: the time is not a whole number of steps above 0"},
        {"a second time line", "time 5\ntime 5\n", "line 2: a second \"time\" line"},
        {"an unknown line", "run p 5\nscore 300\n", "line 2: expected \"run\", \"kind\", \"time\" or the replay's \"level\" line"},
        {"a replay fault counts the run's lines", HEADER + "level 00000000000000ff\n9 jump 1\n3 jump 0\n",
         "line 6: the step goes back"},
        {"a kind the replay belies", "run p 5\nkind unassisted\ntime 120\nlevel 00000000000000ff\nspeed 50\n",
         "the kind is unassisted, but the replay was played with help"},
        {"too large", HEADER + std::string(RunFile::MAX_BYTES, '#'), "more than 8388864 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Result<RunFile> read = RunFile::fromText(c.text);
        ASSERT_FALSE(read);
        // The whole message is compared, so a change of wording has to be made here as well.
        EXPECT_EQ(read.error(), c.error);
    }
}

TEST(RunFile, GivesTheReplayOfARunFileOrOfAPlainReplay) {
    struct Case {
        const char* name;
        std::string text;
        bool isRunFile;
    };
    // The comment ahead of the run line must not hide that the first text is a run file. The mark
    // before the plain replay has to be dropped, since the replay is compared in its written form.
    const Case cases[] = {
        {"a run file", "# kept\n" + HEADER + REPLAY, true},
        {"a plain replay", REPLAY, false},
        {"a replay with a byte-order mark", "\xEF\xBB\xBF" + REPLAY, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RunFile::isRunFile(c.text), c.isRunFile);
        engine::Result<Replay> replay = RunFile::replayIn(c.text);
        ASSERT_TRUE(replay) << replay.error();
        EXPECT_EQ(replay->toText(), REPLAY);
    }
}

}  // namespace
}  // namespace Tavrino
