#include "simulation/Replay.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "simulation/LevelHash.h"

namespace Tavrino {
namespace {

TEST(Replay, ReadsTheLevelHashAndTheChangesInOrder) {
    Replay replay = Replay::fromText(
        "# a test run\n"
        "level 00000000000000ff\n"
        "\n"
        "0 right 1   # start rolling\n"
        "12 jump 1\n"
        "12 jump 0\n"
        "30 left 1\n");
    EXPECT_EQ(replay.getLevelHash(), 0xffu);
    ASSERT_EQ(replay.getChanges().size(), 4u);
    EXPECT_EQ(replay.getChanges()[0].control, BallHandler::RIGHT);
    EXPECT_TRUE(replay.getChanges()[0].pressed);
    EXPECT_EQ(replay.getChanges()[1].step, 12);
    EXPECT_EQ(replay.getChanges()[1].control, BallHandler::TOP);
    EXPECT_FALSE(replay.getChanges()[2].pressed);
    EXPECT_EQ(replay.getChanges()[3].control, BallHandler::LEFT);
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
        try {
            Replay::fromText(c.text);
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& fault) {
            EXPECT_NE(std::string(fault.what()).find(c.fault), std::string::npos) << fault.what();
        }
    }
}

TEST(LevelHash, DependsOnTheContentNotOnHowItIsWritten) {
    std::uint64_t level = LevelHash::ofText(R"({"size":{"width":3,"height":2},"blocks":[[1,0,1]]})");
    EXPECT_EQ(LevelHash::ofText("{ \"blocks\" : [ [1, 0, 1] ],\n  \"size\": {\"height\": 2.0, \"width\": 3e0} }"), level);
    EXPECT_NE(LevelHash::ofText(R"({"size":{"width":3,"height":2},"blocks":[[1,0,0]]})"), level);
    EXPECT_NE(LevelHash::ofText(R"({"size":{"width":3,"height":2},"blocks":[[1],[0,1]]})"), level);
    EXPECT_NE(LevelHash::ofText(R"({"size":{"width":"3","height":2},"blocks":[[1,0,1]]})"), level);
    EXPECT_THROW(LevelHash::ofText("{not json"), std::invalid_argument);
    EXPECT_EQ(LevelHash::toHex(0xabcu), "0000000000000abc");
}

}  // namespace
}  // namespace Tavrino
