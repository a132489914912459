/*
 * Checks when achievements unlock, what they pay and what survives a restart. An event sent to the
 * hub reaches the counters, which change the stored totals, and the achievements, which judge
 * those totals or a game's result. A newly got one goes through the hand-off of the fixture, which
 * notes its name, stores it and sends "ach", so one event can set off a chain of unlocks. Tests
 * that must isolate one total switch the hand-off off, since rewards themselves count as earnings.
 */
#include "progress/Achievements.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"
#include "progress/ContentRegistration.h"
#include "progress/Counters.h"
#include "progress/HistoryListener.h"
#include "progress/UserDataHandler.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

// Integer totals are written and read with this same shift; a total accessed with a different one
// would not come back as the number that was stored.
constexpr int SHIFT = UserDataHandler::SHIFT;

UserDataHandler& data() { return UserDataHandler::getInstance(); }

/// The game's counters and achievements on the test's hub, with the hand-off the progress
/// manager makes: store and pay, then count the achievement.
class AchievementsTest : public TemporaryUserData {
protected:
    // The base class sets up first, as the hub and the user data are used here. The name is noted
    // before the "ach" event goes out, so when that event unlocks a further achievement the list
    // still shows them in the order they were got.
    void SetUp() override {
        TemporaryUserData::SetUp();
        registerContent();
        hub.setAchievementHandOff([this](Achievement& achievement) {
            handedOff.push_back(achievement.getName());
            data().updateAchievementData(achievement);
            hub.notify("ach");
        });
    }

    // ADD_FAILURE marks the test as failed but does not leave the function, so a reference must
    // still be returned. The first achievement serves for that, which needs a hub that is not
    // empty.
    Achievement& achievement(const std::string& name) {
        for (Achievement* candidate : hub.getAchievements()) {
            if (candidate->getName() == name) return *candidate;
        }
        ADD_FAILURE() << "no achievement " << name;
        return *hub.getAchievements().front();
    }

    // Clears the flags of the objects in memory, not the stored record of what was got: the
    // restart test calls this and still gets its achievement back from restore(). The stored
    // totals stay too, so the next event is judged against them again.
    void forgetEveryAchievement() {
        for (Achievement* each : hub.getAchievements()) each->setGot(false);
        handedOff.clear();
    }

    // The state is a local passed by address, so listeners have to finish reading it before
    // notify() returns.
    void finishGame(bool passed, int rings, int checkpoints) {
        GameProcessor::State state;
        state.passed = passed;
        state.rings = rings;
        state.checkpoints = checkpoints;
        hub.notify("gamestate", &state);
    }

    // Names in the order of the hand-offs. Tests compare the whole list, so an extra, repeated or
    // misplaced unlock fails as well as a lacking one.
    std::vector<std::string> handedOff;
};

// The position in the table is part of the check: entry i is compared with achievement i, so a new
// achievement needs its row at the same place as its registration.
TEST_F(AchievementsTest, AreRegisteredInTheOrderOfTheAchievementsScreenWithTheirRewardsAndPictures) {
    struct Case {
        const char* name;
        int reward;
        bool incremental;
        const char* texture;
    };
    const Case cases[] = {
        {"SmallBubbleAchievement", 500, true, "graphics/common/bubble.png"},
        {"MediumBubbleAchievement", 1000, true, "graphics/common/bubble.png"},
        {"BigBubbleAchievement", 3000, true, "graphics/common/bubble.png"},
        {"SmallEarnAchievement", 2500, true, "graphics/common/coin-ui.png"},
        {"MediumEarnAchievement", 5000, true, "graphics/common/coin-ui.png"},
        {"BigEarnAchievement", 7500, true, "graphics/common/coin-ui.png"},
        {"SmallSpendAchievement", 1000, true, "graphics/common/yobastore-icon.png"},
        {"MediumSpendAchievement", 3000, true, "graphics/common/yobastore-icon.png"},
        {"BigSpendAchievement", 7500, true, "graphics/common/yobastore-icon.png"},
        {"SmallAchievementForAchievement", 2500, true, "graphics/common/cup-ui.png"},
        {"SmallRollAchievement", 500, true, "graphics/sand/speed.png"},
        {"MediumRollAchievement", 1000, true, "graphics/sand/speed.png"},
        {"BigRollAchievement", 7500, true, "graphics/sand/speed.png"},
        {"SmallHighAchievement", 500, false, "graphics/sand/jump-default.png"},
        {"LoserAchievement", 100, false, "graphics/yobas/lazy.png"},
        {"NoCheckpointAchievement", 1000, false, ""},
        {"AllBubblesLostAchievement", 100, false, "graphics/common/bubble.png"},
        {"SmallThreeStarsAchievement", 1000, true, "graphics/common/star-active.png"},
        {"MediumThreeStarsAchievement", 5000, true, "graphics/common/star-active.png"},
        {"BigThreeStarsAchievement", 10000, true, "graphics/common/star-active.png"},
        {"SmallKeySpendAchievement", 1500, true, ""},
        {"SmallMakersAchievement", 500, true, "graphics/common/makers-mark.png"},
        {"MediumMakersAchievement", 2500, true, "graphics/common/makers-mark.png"},
        {"BigMakersAchievement", 7500, true, "graphics/common/makers-mark.png"},
        {"AllMakersAchievement", 15000, true, "graphics/common/makers-mark.png"},
    };
    const std::vector<Achievement*>& achievements = hub.getAchievements();
    // This has to stop the test on a mismatch, because the loop uses the index of one list in the
    // other and would read past the end of a shorter table.
    ASSERT_EQ(achievements.size(), std::size(cases));
    for (size_t i = 0; i < achievements.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(achievements[i]->getName(), cases[i].name);
        EXPECT_EQ(achievements[i]->getReward(), cases[i].reward);
        EXPECT_EQ(achievements[i]->isIncremental(), cases[i].incremental);
        EXPECT_EQ(achievements[i]->getTexture(), cases[i].texture);
        EXPECT_FALSE(achievements[i]->isGot());
    }
}

// Each row is run twice, first one short of the target and then exactly on it, so both an early
// unlock and a late one are caught. Several achievements share a key, and each pass overwrites the
// total, so rows do not depend on the ones before.
TEST_F(AchievementsTest, AreGotExactlyWhenTheirTotalReachesTheTarget) {
    struct Case {
        const char* name;
        const char* key;
        bool isFloat;
        float target;
        const char* event;
    };
    // Rewards would carry totals over other targets here.
    hub.setAchievementHandOff(nullptr);
    // Each event below adds nothing to the total (the bubble and achievement counts add one).
    const Case cases[] = {
        {"SmallBubbleAchievement", "d_bubblecounter", false, 5, "bubble"},
        {"MediumBubbleAchievement", "d_bubblecounter", false, 10, "bubble"},
        {"BigBubbleAchievement", "d_bubblecounter", false, 15, "bubble"},
        {"SmallEarnAchievement", "d_earned", false, 10000, "earned"},
        {"MediumEarnAchievement", "d_earned", false, 50000, "earned"},
        {"BigEarnAchievement", "d_earned", false, 75000, "earned"},
        {"SmallSpendAchievement", "d_spent", false, 5000, "spent"},
        {"MediumSpendAchievement", "d_spent", false, 50000, "spent"},
        {"BigSpendAchievement", "d_spent", false, 100000, "spent"},
        {"SmallAchievementForAchievement", "d_ach", false, 5, "ach"},
        {"SmallRollAchievement", "d_rolled", true, 1000, "distance"},
        {"MediumRollAchievement", "d_rolled", true, 3000, "distance"},
        {"BigRollAchievement", "d_rolled", true, 7000, "distance"},
        {"SmallHighAchievement", "d_high", true, 25, "high"},
        {"SmallThreeStarsAchievement", "d_stars_3", false, 5, "starscount"},
        {"MediumThreeStarsAchievement", "d_stars_3", false, 15, "starscount"},
        {"BigThreeStarsAchievement", "d_stars_3", false, 25, "starscount"},
        {"SmallKeySpendAchievement", "d_keys_spent", false, 1, "keyspent"},
        {"SmallMakersAchievement", "d_makers", false, 1, "makers"},
        {"MediumMakersAchievement", "d_makers", false, 5, "makers"},
        {"BigMakersAchievement", "d_makers", false, 15, "makers"},
        {"AllMakersAchievement", "d_makers", false, 30, "makers"},
    };
    for (const Case& c : cases) {
        for (float below : {1.0f, 0.0f}) {
            SCOPED_TRACE(std::string(c.name) + (below > 0 ? " just below" : " at") + " its target");
            // The event of an earlier row may have unlocked this achievement already, for instance
            // a larger total under the same key, so all flags are cleared before each pass.
            forgetEveryAchievement();
            const std::string event = c.event;
            // Allows for the one that the event itself adds. For a target of 5 bubbles the passes
            // store 5 - 1 - 1 = 3 and 5 - 0 - 1 = 4; the event makes them 4 and 5, and only the
            // second unlocks.
            const float counted = (event == "bubble" || event == "ach") ? 1.0f : 0.0f;
            const float total = c.target - below - counted;
            // The total of three-star results has a shift larger by the number of stars, so it
            // must be written with that one to be read back correctly.
            const int shift = event == "starscount" ? 3 + SHIFT : SHIFT;
            // With a target of 1000 the lower pass stores 999 + 0.9 = 999.9, whose whole part is
            // 999.
            if (c.isFloat) {
                // A fraction below the whole target does not count.
                data().setFloat(c.key, below > 0 ? total + 0.9f : total);
            } else {
                data().setInt(c.key, static_cast<int>(total), shift);
            }
            int zero = 0;
            float none = 0.0f;
            // The payload travels as an untyped pointer, so its real type has to be the one the
            // counter reads: a float for "distance" and "high", an int for the others here.
            hub.notify(c.event, c.isFloat ? static_cast<void*>(&none) : static_cast<void*>(&zero));
            EXPECT_EQ(achievement(c.name).isGot(), below == 0);
        }
    }
}

TEST_F(AchievementsTest, TheFifthBubbleUnlocksTheFirstBubbleAchievementOnceAndItsRewardCountsAsEarned) {
    EXPECT_EQ(data().getMoneyAmount(), 500);
    // The fifth bubble unlocks; the sixth and seventh keep the total above the target and show
    // that the reward is not paid again.
    for (int i = 0; i < 7; ++i) hub.notify("bubble");

    EXPECT_EQ(handedOff, std::vector<std::string>{"SmallBubbleAchievement"});
    // The 500 at the start plus the reward of 500. The reward also appears under "d_earned", as
    // being paid is an earning like any other.
    EXPECT_EQ(data().getMoneyAmount(), 1000);
    EXPECT_EQ(data().getInt("d_earned", 0, SHIFT), 500);
    EXPECT_EQ(data().getInt("d_ach", 0, SHIFT), 1);
    EXPECT_EQ(data().getInt("d_bubblecounter", 0, SHIFT), 7);
    EXPECT_EQ(achievement("MediumBubbleAchievement").getProgressInfo(), std::make_pair(7, 10));
    EXPECT_FLOAT_EQ(achievement("MediumBubbleAchievement").getProgress(), 0.7f);
}

// The total is set to 9000 without an event, then 51000 takes it to 60000, past both 10000 and
// 50000. The two rewards add 2500 + 5000, giving 67500, which is still short of the 75000 for the
// third.
TEST_F(AchievementsTest, OneBigEarningUnlocksTwoEarnAchievementsWhoseRewardsAreCountedToo) {
    data().setInt("d_earned", 9000, SHIFT);
    data().addMoney(51000);

    EXPECT_EQ(handedOff, (std::vector<std::string>{"SmallEarnAchievement", "MediumEarnAchievement"}));
    EXPECT_EQ(data().getInt("d_earned", 0, SHIFT), 67500);
    EXPECT_FALSE(achievement("BigEarnAchievement").isGot());
    EXPECT_EQ(data().getMoneyAmount(), 500 + 51000 + 2500 + 5000);
}

TEST_F(AchievementsTest, TheFifthAchievementUnlocksTheAchievementForAchievementsWhichCountsItself) {
    // Starting from 4, the lost game unlocks one achievement and makes it 5. That reaches the
    // target of the second, whose own "ach" event brings the total to 6.
    data().setInt("d_ach", 4, SHIFT);
    finishGame(false, 0, 0);

    EXPECT_EQ(handedOff, (std::vector<std::string>{"LoserAchievement", "SmallAchievementForAchievement"}));
    EXPECT_EQ(data().getInt("d_ach", 0, SHIFT), 6);
}

TEST_F(AchievementsTest, GameResultsUnlockOnlyTheirOwnKindOfGame) {
    struct Case {
        const char* name;
        bool allBubblesCaught;  // the rules said "bubblelose" as the last life went
        bool passed;
        int rings;
        int checkpoints;
        bool loser;
        bool noCheckpoint;
        bool allBubblesLost;
    };
    // A loss counts for the loser only with no ring passed, and a win counts as without
    // checkpoints only at exactly 0, so the -1 of the made-up win does not qualify. The bubble
    // mark matters only if the game is then lost.
    const Case cases[] = {
        {"lost after passing a ring", false, false, 1, 0, false, false, false},
        {"lost without a ring", false, false, 0, 0, true, false, false},
        {"lost with every bubble caught", true, false, 1, 0, false, false, true},
        {"every bubble caught, then won on a second chance", true, true, 1, 1, false, false, false},
        {"won without a ring or checkpoint", false, true, 0, 0, false, true, false},
        {"won after a checkpoint", false, true, 3, 1, false, false, false},
        {"a made-up win", false, true, 3, -1, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetEveryAchievement();
        // The mark has to come before the result, because the result is what judges it.
        if (c.allBubblesCaught) hub.notify("bubblelose");
        EXPECT_TRUE(handedOff.empty()) << "the last life alone loses no game";
        finishGame(c.passed, c.rings, c.checkpoints);
        EXPECT_EQ(achievement("LoserAchievement").isGot(), c.loser);
        EXPECT_EQ(achievement("NoCheckpointAchievement").isGot(), c.noCheckpoint);
        EXPECT_EQ(achievement("AllBubblesLostAchievement").isGot(), c.allBubblesLost);
    }
    // A loss with one ring earns nothing by itself, so only a mark left over from an earlier game
    // could unlock something here.
    forgetEveryAchievement();
    finishGame(false, 1, 0);
    EXPECT_FALSE(achievement("AllBubblesLostAchievement").isGot()) << "a game's mark does not outlive its result";
    // A mark heard while got (results skip it then) is dropped by the restore that un-gets it.
    achievement("AllBubblesLostAchievement").setGot(true);
    hub.notify("bubblelose");
    forgetEveryAchievement();
    finishGame(false, 1, 0);
    EXPECT_FALSE(achievement("AllBubblesLostAchievement").isGot());
    forgetEveryAchievement();
    hub.notify("gamestate");  // no result: nothing to judge
    EXPECT_TRUE(handedOff.empty());
}

TEST_F(AchievementsTest, TheRisingRecordCountsByItsWholePart) {
    // The whole part of 24.9 is 24, one short of the target of 25; rounding to the nearest number
    // would unlock it too early.
    float high = 24.9f;
    hub.notify("high", &high);
    EXPECT_FALSE(achievement("SmallHighAchievement").isGot());
    high = 25.0f;
    hub.notify("high", &high);
    EXPECT_TRUE(achievement("SmallHighAchievement").isGot());
}

TEST_F(AchievementsTest, RollProgressIsTheWholeDistanceAgainstTheTarget) {
    data().setFloat("d_rolled", 7400.7f);
    // The fraction is dropped from 7400.7, and the distance is not capped at the target, so the
    // progress goes above 1.
    EXPECT_EQ(achievement("BigRollAchievement").getProgressInfo(), std::make_pair(7400, 7000));
    EXPECT_GT(achievement("BigRollAchievement").getProgress(), 1.0f);

    // A damaged record gives a progress that still compares sensibly.
    struct Case {
        float stored;
        int current;
    };
    // NaN and infinity count as 0, while finite values too large for an int stop at its limits.
    // The checks matter because converting an out-of-range float to int is undefined in C++.
    const Case cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
        {1e30f, INT_MAX},
        {-1e30f, INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        data().setFloat("d_rolled", c.stored);
        EXPECT_EQ(achievement("BigRollAchievement").getProgressInfo(), std::make_pair(c.current, 7000));
    }
    // The event brings no new height, so the stored infinity is what could be judged, and it must
    // not pass as 25 or more.
    data().setFloat("d_high", std::numeric_limits<float>::infinity());
    hub.notify("high");
    EXPECT_FALSE(achievement("SmallHighAchievement").isGot());
}

TEST_F(AchievementsTest, AfterARestartGotAchievementsAreRestoredAndNotHandedOffAgain) {
    for (int i = 0; i < 5; ++i) hub.notify("bubble");
    ASSERT_EQ(handedOff, std::vector<std::string>{"SmallBubbleAchievement"});

    restart();
    // The flags are cleared by hand so that whatever is got after restore() can only have come
    // from the stored data.
    forgetEveryAchievement();
    hub.restore();
    EXPECT_TRUE(achievement("SmallBubbleAchievement").isGot());
    EXPECT_FALSE(achievement("MediumBubbleAchievement").isGot());
    // This sixth bubble keeps the total above the target of 5, so an achievement not restored as
    // got would be handed off and paid a second time. The money stays at 500 + 500.
    hub.notify("bubble");
    EXPECT_TRUE(handedOff.empty());
    EXPECT_EQ(data().getMoneyAmount(), 1000);
}

TEST_F(AchievementsTest, EventsReachTheirCountersAndAKeyEarnedReachesNone) {
    // Spending arrives as a negative change, but its total grows by the size of it: -200 adds 200
    // and -1 adds 1.
    int earned = 300, spent = -200, keySpent = -1;
    float distance = 10.0f, speed = 7.5f, high = 3.0f;
    hub.notify("keyearned", &earned);
    EXPECT_TRUE(handedOff.empty());
    // Reading the raw store with an unusual default tells a key that was never written from one
    // holding zero.
    EXPECT_EQ(engine::KeyValueStore::getInstance().getIntegerForKey("d_earned", 42), 42);

    hub.setAchievementHandOff(nullptr);  // the key spent unlocks a reward that would count as earned

    hub.notify("earned", &earned);
    hub.notify("spent", &spent);
    hub.notify("keyspent", &keySpent);
    hub.notify("distance", &distance);
    hub.notify("speed", &speed);
    hub.notify("high", &high);
    EXPECT_EQ(data().getInt("d_earned", 0, SHIFT), 300);
    EXPECT_EQ(data().getInt("d_spent", 0, SHIFT), 200);
    EXPECT_EQ(data().getInt("d_keys_spent", 0, SHIFT), 1);
    EXPECT_EQ(data().getFloat("d_rolled", 0), 10.0f);
    EXPECT_EQ(data().getFloat("d_speed", 0), 7.5f);
    EXPECT_EQ(data().getFloat("d_high", 0), 3.0f);
}

}  // namespace
}  // namespace Tavrino
