/*
 * Covers the mark a level gets when a run matches or beats its maker's time. `beats` only judges a
 * run, `markIfBeaten` judges it and stores the mark, and `isBeaten` and `beatenCount` read back
 * what was stored. A first mark also reaches listeners and achievements through the history hub,
 * and the mark shares a transaction with the best run of the same game.
 */
#include "progress/MakersMark.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "progress/Achievement.h"
#include "progress/ContentRegistration.h"
#include "progress/PackInfo.h"
#include "progress/UserDataHandler.h"
#include "simulation/LevelInfo.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

using Kind = BestRuns::Kind;

class MakersMarkTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        pack = PackInfo::create();
        // The internal name and the level id form the storage keys, which is why a test below
        // looks for "p_3_makers" for level 3.
        pack->setInternalName("p");
        for (int id = 1; id <= 6; ++id) {
            LevelInfo level;
            level.setId(id);
            pack->addLevel(level);
        }
    }

    // Gives the pack's own copy of the level, which knows its pack, and not the local one used to
    // fill it.
    LevelInfo& level(int id) { return *pack->getLevel(id); }

    engine::RefPtr<PackInfo> pack;
};

TEST_F(MakersMarkTest, OnlyAnUnassistedWinAtOrUnderTheMakersTimeBeatsItAndIsMarked) {
    // The limit itself counts: 1499 and 1500 steps beat 1500, and 1501 does not. A run of 0 steps
    // means no time was taken and must be refused explicitly, since 0 is below any maker's time.
    struct Case {
        const char* name;
        Kind kind;
        int steps;
        std::optional<int> makersSteps;
        bool beats;
    };
    const Case cases[] = {
        {"under", Kind::UNASSISTED, 1499, 1500, true},
        {"at", Kind::UNASSISTED, 1500, 1500, true},
        {"a step over", Kind::UNASSISTED, 1501, 1500, false},
        {"under, with assists or slowed", Kind::ASSISTED, 900, 1500, false},
        {"a level without a maker's time", Kind::UNASSISTED, 1, std::nullopt, false},
        {"no time at all", Kind::UNASSISTED, 0, 1500, false},
    };
    int id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case takes a fresh level, ids 1 to 6. Marks are permanent, so on a shared level the
        // first win would make `isBeaten` true for the cases after it.
        LevelInfo& played = level(++id);
        EXPECT_EQ(MakersMark::beats(c.kind, c.steps, c.makersSteps), c.beats);
        EXPECT_EQ(MakersMark::markIfBeaten(played, c.kind, c.steps, c.makersSteps), c.beats);
        EXPECT_EQ(MakersMark::isBeaten(played), c.beats);
    }
    // Two cases win, "under" and "at".
    EXPECT_EQ(MakersMark::beatenCount(), 2);
}

// The return value tells whether this run beat the time, not whether the mark is new: 900 against
// 1200 gives true again on a level already marked, yet listeners hear nothing. A later 1300 gives
// false and leaves the mark in place.
TEST_F(MakersMarkTest, ALevelCountsOnceAndASlowerWinLaterKeepsItsMark) {
    std::vector<int> heard;
    struct Listener : Notifiable {
        std::vector<int>* heard;
        // The payload for this key points to an int, the number of levels beaten so far.
        void notify(void* payload) override { heard->push_back(*static_cast<int*>(payload)); }
    } listener;
    listener.heard = &heard;
    hub.addNotifiable(MakersMark::HISTORY_KEY, &listener);

    EXPECT_TRUE(MakersMark::markIfBeaten(level(1), Kind::UNASSISTED, 1000, 1200));
    EXPECT_TRUE(MakersMark::markIfBeaten(level(1), Kind::UNASSISTED, 900, 1200));
    EXPECT_FALSE(MakersMark::markIfBeaten(level(1), Kind::UNASSISTED, 1300, 1200));
    EXPECT_TRUE(MakersMark::markIfBeaten(level(2), Kind::UNASSISTED, 50, 60));

    EXPECT_TRUE(MakersMark::isBeaten(level(1)));
    EXPECT_EQ(MakersMark::beatenCount(), 2);
    EXPECT_EQ(heard, (std::vector<int>{1, 2})) << "heard once per level, with the count so far";
}

TEST_F(MakersMarkTest, TheMarkIsDurableWithTheBestRunOfItsGameAndNeverApartFromIt) {
    {
        // Open until the inner block ends. Both writes below are held back until then, so they
        // reach the file together.
        UserDataHandler::Transaction gameEnd;
        BestRuns::Run run;
        run.steps = 10;
        run.replay = "level 0000000000000001\n0 right 1\n";
        ASSERT_TRUE(BestRuns::keepIfFaster(level(3), Kind::UNASSISTED, run));
        ASSERT_TRUE(MakersMark::markIfBeaten(level(3), Kind::UNASSISTED, 10, 20));
        // A kill now keeps neither.
        engine::KeyValueStore& file = flushedView();
        EXPECT_EQ(file.getIntegerForKey("p_3_makers", 0), 0);
        EXPECT_EQ(file.getStringForKey("p_3_best_plain_replay", "none"), "none");
    }
    engine::KeyValueStore& file = flushedView();
    EXPECT_NE(file.getIntegerForKey("p_3_makers", 0), 0);
    EXPECT_NE(file.getStringForKey("p_3_best_plain_replay", "none"), "none");
    restart();
    EXPECT_TRUE(MakersMark::isBeaten(level(3)));
    EXPECT_EQ(MakersMark::beatenCount(), 1);
}

// The assisted run comes first and on the same level, so it also shows that a refused run does not
// use up the level's first mark. The achievement has to be handed over by the time `markIfBeaten`
// returns.
TEST_F(MakersMarkTest, TheFirstLevelBeatenAwardsTheFirstAchievementOfTheFamilyAtOnce) {
    registerContent();
    std::vector<std::string> got;
    hub.setAchievementHandOff([&got](Achievement& achievement) { got.push_back(achievement.getName()); });

    EXPECT_FALSE(MakersMark::markIfBeaten(level(1), Kind::ASSISTED, 10, 20));
    EXPECT_TRUE(got.empty()) << "an assisted win awards nothing";
    EXPECT_TRUE(MakersMark::markIfBeaten(level(1), Kind::UNASSISTED, 10, 20));
    EXPECT_EQ(got, (std::vector<std::string>{"SmallMakersAchievement"}));
}

}  // namespace
}  // namespace Tavrino
