/*
 * Checks the replay's text form in both directions. A text opens with a level line holding the
 * hash, may then give speed and assists, and goes on with one change per line in step order. The
 * tests read valid texts, write replays and read them back, and then try the limits on size, line
 * count and values, where the reader has to refuse with a message that names the line when one is
 * at fault.
 */
#include "simulation/Replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavrino {
namespace {

TEST(Replay, ReadsTheLevelHashAndTheChangesInOrder) {
    // The comment line, the blank line and the remark after a change must all be skipped, which
    // leaves four changes. Steps 12 and 12 show that a press and its release may share a step.
    engine::Result<Replay> read = Replay::fromText(
        "# a test run\n"
        "level 00000000000000ff\n"
        "\n"
        "0 right 1   # start rolling\n"
        "12 jump 1\n"
        "12 jump 0\n"
        "30 left 1\n");
    ASSERT_TRUE(read) << read.error();
    const Replay& replay = *read;
    EXPECT_EQ(replay.getLevelHash(), 0xffu);
    ASSERT_EQ(replay.getChanges().size(), 4u);
    EXPECT_EQ(replay.getChanges()[0].control, BallHandler::RIGHT);
    EXPECT_TRUE(replay.getChanges()[0].pressed);
    EXPECT_EQ(replay.getChanges()[1].step, 12);
    // The text says "jump" where the code says TOP.
    EXPECT_EQ(replay.getChanges()[1].control, BallHandler::TOP);
    EXPECT_FALSE(replay.getChanges()[2].pressed);
    EXPECT_EQ(replay.getChanges()[3].control, BallHandler::LEFT);
}

TEST(Replay, ReadsAReplaySavedWithAByteOrderMarkAsTheSameReplay) {
    // The first three bytes are the UTF-8 byte order mark. The reader has to pass over them before
    // it looks for the level line, which must come first.
    engine::Result<Replay> read = Replay::fromText("\xEF\xBB\xBF" "level 00000000000000ff\n3 jump 1\n");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->getLevelHash(), 0xffu);
    ASSERT_EQ(read->getChanges().size(), 1u);
    EXPECT_EQ(read->getChanges()[0].step, 3);
}

TEST(Replay, ReadsAnOldReplayAsPlayedAtNormalSpeedWithoutAssists) {
    // With no speed or assists line the reader must fall back on 100 percent and no assists, so
    // that such a text counts as unassisted.
    engine::Result<Replay> read = Replay::fromText("level 00000000000000ff\n0 right 1\n");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->getSpeedPercent(), 100);
    EXPECT_TRUE(read->getAssists().empty());
    EXPECT_FALSE(read->isAssisted());
}

TEST(Replay, ReadsTheSpeedAndTheAssistsBeforeTheChanges) {
    struct Case {
        const char* name;
        const char* header;
        int speed;
        std::vector<std::string> assists;
        bool assisted;
    };
    // Either kind of help is enough to make a replay assisted: speed 75 without assists, or
    // assists at full speed. Naming the defaults outright does not. The last row also puts the
    // assists line before the speed line.
    const Case cases[] = {
        {"both named", "speed 100\nassists none\n", 100, {}, false},
        {"a slower game", "speed 75\n", 75, {}, true},
        {"assists in any order", "assists slow-fall wide-ledges\nspeed 100\n", 100, {"slow-fall", "wide-ledges"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Result<Replay> read = Replay::fromText(std::string("level 00000000000000ff\n") + c.header + "4 jump 1\n");
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read->getSpeedPercent(), c.speed);
        EXPECT_EQ(read->getAssists(), c.assists);
        EXPECT_EQ(read->isAssisted(), c.assisted);
        EXPECT_EQ(read->getChanges().size(), 1u);
    }
}

TEST(Replay, WritesATextThatReadsBackAsTheSameReplay) {
    const std::vector<Replay::Change> changes = {
        {0, BallHandler::RIGHT, true}, {12, BallHandler::TOP, true}, {12, BallHandler::TOP, false}, {30, BallHandler::LEFT, true}};
    // The hashes cover both ends of the 16 digits: the first fills them all, while 1 and 2 need
    // leading zeros. The last replay has no changes, so its text ends after the header.
    for (const Replay& written : {Replay(0xba7d4f8a4f5b4dc9u, changes), Replay(1, changes, 50, {"slow-fall", "wide-ledges"}), Replay(2, {})}) {
        const std::string text = written.toText();
        SCOPED_TRACE(text);
        engine::Result<Replay> read = Replay::fromText(text);
        ASSERT_TRUE(read) << read.error();
        EXPECT_EQ(read->getLevelHash(), written.getLevelHash());
        EXPECT_EQ(read->getSpeedPercent(), written.getSpeedPercent());
        EXPECT_EQ(read->getAssists(), written.getAssists());
        // Has to stop the test on a mismatch, because the loop below indexes both lists by the
        // length of the one read.
        ASSERT_EQ(read->getChanges().size(), written.getChanges().size());
        // Bounded by the list read as well, since the third replay is written without the changes.
        for (std::size_t i = 0; i < changes.size() && i < read->getChanges().size(); ++i) {
            EXPECT_EQ(read->getChanges()[i].step, written.getChanges()[i].step);
            EXPECT_EQ(read->getChanges()[i].control, written.getChanges()[i].control);
            EXPECT_EQ(read->getChanges()[i].pressed, written.getChanges()[i].pressed);
        }
    }
    // Fixes the exact text, which a round trip alone would not. Speed and assists are written even
    // at their defaults.
    EXPECT_EQ(Replay(0xffu, {{3, BallHandler::TOP, true}}).toText(), "level 00000000000000ff\nspeed 100\nassists none\n3 jump 1\n");
}

TEST(Replay, RefusesAReplayPastItsBounds) {
    const std::string levelLine = "level 0000000000000001\n";
    std::string longest = levelLine;
    for (int line = 2; line <= Replay::MAX_LINES; ++line) longest += "7 jump 1\n";
    ASSERT_TRUE(Replay::fromText(longest).ok()) << "as many lines as it may have";
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    // The first two texts stay far below the byte limit, at about 1.4 million bytes, so it is the
    // line count that refuses them. The last one has only two lines, the second a long comment, so
    // there it is the size, and the message names no line.
    const Case cases[] = {
        {"one line too many", longest + "8 jump 0\n", "line 160001: more than 160000 lines"},
        {"blank lines count too", longest + "\n", "line 160001: more than 160000 lines"},
        {"a text too large", levelLine + std::string(Replay::MAX_BYTES, '#'), "more than 8388608 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Replay::fromText(c.text).error(), c.error);
    }
}

TEST(Replay, RefusesBrokenFilesNamingTheLine) {
    struct Case {
        const char* name;
        const char* text;
        const char* fault;
    };
    // Speeds 9 and 401 lie just outside the accepted range of 10 to 400. Once a change has been
    // read, the header is over, so a later speed line is judged as a malformed change. "none" must
    // stand alone on its line. An empty text has no line to blame, so its message names none.
    const Case cases[] = {
        {"empty", "", "no \"level\" line"},
        {"changes before the level line", "0 right 1\n", "line 1: expected \"level\""},
        {"a short hash", "level 12ab\n", "line 1: expected \"level\""},
        {"a hash that is not hex", "level 000000000000000g\n", "line 1: expected \"level\""},
        {"a missing state", "level 0000000000000001\n5 right\n", "line 2: expected \"step control state\""},
        {"a negative step", "level 0000000000000001\n-1 right 1\n", "line 2: the step"},
        {"a fractional step", "level 0000000000000001\n1.5 right 1\n", "line 2: the step"},
        {"steps going back", "level 0000000000000001\n5 right 1\n4 right 0\n", "line 3: the step goes back"},
        {"an unknown control", "level 0000000000000001\n5 up 1\n", "line 2: the control"},
        {"an unknown state", "level 0000000000000001\n5 jump on\n", "line 2: the state"},
        {"a speed too slow", "level 0000000000000001\nspeed 9\n", "line 2: the speed is not a whole percent from 10 to 400"},
        {"a speed too fast", "level 0000000000000001\nspeed 401\n", "line 2: the speed"},
        {"a speed that is not a number", "level 0000000000000001\nspeed fast\n", "line 2: the speed"},
        {"two speeds", "level 0000000000000001\nspeed 100\nspeed 90\n", "line 3: a second \"speed\" line"},
        {"a speed after the changes", "level 0000000000000001\n5 jump 1\nspeed 90\n", "line 3: expected \"step control state\""},
        {"no assists named", "level 0000000000000001\nassists\n", "line 2: no assists named"},
        {"none among assists", "level 0000000000000001\nassists none slow-fall\n", "line 2: the assists are not"},
        {"an assist in capitals", "level 0000000000000001\nassists SlowFall\n", "line 2: the assists are not"},
        {"two assists lines", "level 0000000000000001\nassists none\nassists none\n", "line 3: a second \"assists\" line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Result<Replay> replay = Replay::fromText(c.text);
        EXPECT_FALSE(replay) << "accepted";
        // Looks for the fault anywhere in the message, so a row may give just the part that
        // identifies it.
        EXPECT_NE(replay.error().find(c.fault), std::string::npos) << replay.error();
    }
}

}  // namespace
}  // namespace Tavrino
