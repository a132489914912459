/*
 * Checks that a recorded proof is accepted only if playing it wins the level as it now stands.
 * Each case reads the same fixture level, edits its text where needed and hands it to
 * ClearCheck::confirm() with a proof. A refusal must come back as a single line that names the
 * cause.
 */
#include "simulation/ClearCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/RefPtr.h"
#include "simulation/JSONLevelParser.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"
#include "tests/support/FixtureText.h"

namespace Tavrino {
namespace {

/// The level of the fixture, edited where `from` is replaced by `to`, with a fresh entry.
struct Level {
    // With from empty the fixture stays as it is; otherwise its first occurrence is replaced. The
    // text must occur in the fixture, since replace() throws std::out_of_range when find() returns
    // npos. If parsing fails, data stays null, which is why the tests assert it before use.
    explicit Level(const std::string& from = "", const std::string& to = "") {
        std::string text = ::test::fixtureText("mylevels/ring-road.json");
        if (!from.empty()) text.replace(text.find(from), from.size(), to);
        engine::Result<LevelData*> read = JSONLevelParser::fromData(text);
        EXPECT_TRUE(read) << read.error();
        if (read) data = *read;
        if (data) data->setLevelInfo(&entry);
    }
    // The level data gets a pointer to this entry. Members are destroyed in reverse order, so with
    // entry declared first the reference in data is dropped before the entry goes.
    LevelInfo entry;
    engine::RefPtr<LevelData> data;
};

TEST(ClearCheck, ConfirmsAProofThatWinsTheLevelAsItStands) {
    Level level;
    ASSERT_TRUE(level.data);
    engine::Result<HeadlessRun::Result> run = ClearCheck::confirm(*level.data, ::test::fixtureText("mylevels/ring-road.proof"), "ring-road.json");
    ASSERT_TRUE(run) << run.error();
    EXPECT_TRUE(run->state.passed);
    EXPECT_EQ(run->state.stars, 3);
}

TEST(ClearCheck, RefusesAProofThatDoesNotWinTheLevelAsItStandsInOneLine) {
    const std::string proof = ::test::fixtureText("mylevels/ring-road.proof");
    struct Case {
        const char* name;
        std::string from, to;
        std::string proof;
        std::string fault;
    };
    const Case cases[] = {
        {"the level edited after its win", "\"x\": 15", "\"x\": 16", proof,
         "the proof was recorded for the level 6b013e7d1c848522, not for ring-road.json ("},
        {"a proof that stands still", "", "", "level 6b013e7d1c848522\n", "the proof does not reach the exit"},
        {"a proof that rolls away from the exit", "", "", "level 6b013e7d1c848522\n0 left 1\n", "the proof does not reach the exit"},
        {"a proof played slower", "", "", "level 6b013e7d1c848522\nspeed 50\n0 right 1\n", "the proof was played at 50 % speed"},
        {"a proof played with help", "", "", "level 6b013e7d1c848522\nassists wide-ledges\n0 right 1\n",
         "the proof was played with assists (wide-ledges)"},
        {"no replay at all", "", "", "{\"size\": 3}", "the proof is not a replay: line 1"},
        {"a proof past the replay's bound", "", "", std::string(Replay::MAX_BYTES + 1, '#'), "the proof is too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Level level(c.from, c.to);
        ASSERT_TRUE(level.data);
        engine::Result<HeadlessRun::Result> run = ClearCheck::confirm(*level.data, c.proof, "ring-road.json");
        ASSERT_FALSE(run);
        // rfind() from position 0 can match only at the start, so this tests for a prefix. The
        // expected texts may therefore stop early, as the first one does at the bracket before the
        // edited level's own value.
        EXPECT_EQ(run.error().rfind(c.fault, 0), 0u) << run.error();
        EXPECT_EQ(run.error().find('\n'), std::string::npos);
    }
}

}  // namespace
}  // namespace Tavrino
