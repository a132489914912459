#include "simulation/Replay.h"

#include <gtest/gtest.h>

#include <string>

namespace Tavrino {
namespace {

TEST(Replay, ReadsTheLevelHashAndTheChangesInOrder) {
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
    EXPECT_EQ(replay.getChanges()[1].control, BallHandler::TOP);
    EXPECT_FALSE(replay.getChanges()[2].pressed);
    EXPECT_EQ(replay.getChanges()[3].control, BallHandler::LEFT);
}

TEST(Replay, ReadsAReplaySavedWithAByteOrderMarkAsTheSameReplay) {
    engine::Result<Replay> read = Replay::fromText("\xEF\xBB\xBF" "level 00000000000000ff\n3 jump 1\n");
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(read->getLevelHash(), 0xffu);
    ASSERT_EQ(read->getChanges().size(), 1u);
    EXPECT_EQ(read->getChanges()[0].step, 3);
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Result<Replay> replay = Replay::fromText(c.text);
        EXPECT_FALSE(replay) << "accepted";
        EXPECT_NE(replay.error().find(c.fault), std::string::npos) << replay.error();
    }
}

}  // namespace
}  // namespace Tavrino
