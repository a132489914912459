#include "simulation/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavrino {
namespace {

struct Input {
    int step;
    BallHandler::Direction control;
    bool pressed;
};

/// The changes as "step control state" words, to compare at a glance.
std::vector<std::string> wordsOf(const ReplayRecorder& recorder) {
    std::vector<std::string> words;
    for (const Replay::Change& change : recorder.getChanges()) {
        words.push_back(std::to_string(change.step) + " " + std::to_string(change.control) + " " +
                        (change.pressed ? "1" : "0"));
    }
    return words;
}

TEST(ReplayRecorder, KeepsEveryChangeOfInputWithItsStepAndLeavesOutWhatChangesNothing) {
    struct Case {
        const char* name;
        std::vector<Input> inputs;
        std::vector<std::string> kept;
    };
    const Case cases[] = {
        {"presses and releases in order", {{0, BallHandler::RIGHT, true}, {5, BallHandler::TOP, true}, {9, BallHandler::RIGHT, false}},
         {"0 2 1", "5 4 1", "9 2 0"}},
        {"a held key repeating", {{0, BallHandler::RIGHT, true}, {1, BallHandler::RIGHT, true}, {2, BallHandler::RIGHT, true}},
         {"0 2 1"}},
        {"a key pressed again after another one took over",
         {{0, BallHandler::RIGHT, true}, {3, BallHandler::LEFT, true}, {6, BallHandler::RIGHT, true}},
         {"0 2 1", "3 1 1", "6 2 1"}},
        {"several changes in one step", {{4, BallHandler::TOP, true}, {4, BallHandler::TOP, false}}, {"4 4 1", "4 4 0"}},
        {"the ground sensor and nothing are no input", {{0, BallHandler::BOTTOM, true}, {1, BallHandler::NONE, false}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReplayRecorder recorder;
        for (const Input& input : c.inputs) recorder.record(input.step, input.control, input.pressed);
        EXPECT_EQ(wordsOf(recorder), c.kept);
    }
}

TEST(ReplayRecorder, GivesAReplayOfTheLevelAtTheSpeedAndWithTheAssistsNamed) {
    ReplayRecorder recorder;
    recorder.record(2, BallHandler::LEFT, true);
    const Replay plain = recorder.toReplay(0xabcu);
    EXPECT_EQ(plain.getLevelHash(), 0xabcu);
    EXPECT_FALSE(plain.isAssisted());
    ASSERT_EQ(plain.getChanges().size(), 1u);
    EXPECT_EQ(plain.getChanges()[0].step, 2);
    const Replay helped = recorder.toReplay(0xabcu, 80, {"slow-fall"});
    EXPECT_EQ(helped.getSpeedPercent(), 80);
    EXPECT_EQ(helped.getAssists(), std::vector<std::string>{"slow-fall"});

    recorder.clear();
    EXPECT_TRUE(recorder.getChanges().empty());
}

}  // namespace
}  // namespace Tavrino
