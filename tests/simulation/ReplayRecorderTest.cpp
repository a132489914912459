/*
 * Checks the path from key input to a saved replay: inputs are recorded step by step, those that
 * change nothing are dropped, and the rest become a Replay with a level hash, speed and assists.
 * The last test pushes ten minutes of dense input through the recorder, the text form and the
 * reader.
 */
#include "simulation/ReplayRecorder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace Tavrino {
namespace {

// One call to record(), in the order of its arguments.
struct Input {
    int step;
    BallHandler::Direction control;
    bool pressed;
};

/// The changes as "step control state" words, to compare at a glance.
std::vector<std::string> wordsOf(const ReplayRecorder& recorder) {
    std::vector<std::string> words;
    for (const Replay::Change& change : recorder.getChanges()) {
        // The control is written as its enum number, which the expected words rely on: LEFT is 1,
        // RIGHT 2 and TOP 4.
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
    // LEFT at step 3 takes over from RIGHT, so RIGHT at step 6 counts as a new press though no
    // release came between. TOP at step 5 does not stop the release of RIGHT at step 9 from being
    // kept.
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

TEST(ReplayRecorder, ATenMinuteGameOfBusyInputKeepsItsReplayUnderSixtyFourKilobytes) {
    // Ten minutes at 60 steps a second, a key pressed or let go every 9.5 steps on average: more
    // often than in any shipped level's winning replay (about 5 changes a second).
    constexpr int STEPS = 36000;
    constexpr std::size_t MAX_BYTES = 64 * 1024;
    const BallHandler::Direction controls[] = {BallHandler::LEFT, BallHandler::RIGHT, BallHandler::TOP};
    bool held[3] = {false, false, false};
    // The fixed seed makes each run of the test record the same input.
    std::mt19937 seeded(7);
    ReplayRecorder recorder;
    // The gap is 1 to 18 steps, 9.5 on average, so about 3,790 changes are expected over 36,000
    // steps. The longest line, such as "35999 right 1", takes 14 bytes with its line end, or some
    // 53,000 bytes in all.
    for (int step = 0; step < STEPS; step += 1 + static_cast<int>(seeded() % 18)) {
        const std::size_t key = seeded() % 3;
        held[key] = !held[key];
        recorder.record(step, controls[key], held[key]);
    }
    // Without this floor the size check below could pass merely because too little was recorded.
    ASSERT_GT(recorder.getChanges().size(), 3500u) << "the input is as busy as the comment says";
    const std::string text = recorder.toReplay(0x058a53232b9e49b7u).toText();
    EXPECT_LT(text.size(), MAX_BYTES);
    const engine::Result<Replay> read = Replay::fromText(text);
    ASSERT_TRUE(read) << read.error();
    // The size must not be kept down by losing changes on the way.
    EXPECT_EQ(read->getChanges().size(), recorder.getChanges().size());
}

}  // namespace
}  // namespace Tavrino
