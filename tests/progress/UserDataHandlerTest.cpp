/*
 * Checks how progress, money, keys, purchases and achievements are written to the player's store
 * and read back, down to the exact integers. Each integer is transformed on its way in and back on
 * its way out, with a rotation that depends on the entry: a level's entries use its id plus SHIFT,
 * star counts the number of stars plus SHIFT. The fixture records announced events, so a test can
 * compare three things: the store, the level objects in memory and the events. What has reached
 * the file is read through flushedView(), which shows what a kill would leave.
 */
#include "progress/UserDataHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/platform/KeyValueStore.h"
#include "progress/PackInfo.h"
#include "progress/PlayerPack.h"
#include "simulation/LevelInfo.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/progress/support/TestSubscribers.h"

namespace Tavrino {
namespace {

constexpr int SHIFT = UserDataHandler::SHIFT;
/// The keys' entry turns by more than the others; players' stores hold it so.
constexpr int KEY_SHIFT = 18;

engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }
UserDataHandler& data() { return UserDataHandler::getInstance(); }

// Leaves the time unset: a win made here is stored with a time of -1.
GameProcessor::State won(int score, int stars) {
    GameProcessor::State state;
    state.passed = true;
    state.score = score;
    state.stars = stars;
    return state;
}

TEST(UserDataHandlerIntegers, ComeBackFromTheirStoredFormUnderEveryRotation) {
    // The extremes set or clear the sign bit, which a rotation moves into the middle of the number
    // and has to bring back.
    const std::vector<int> values = {0, 1, -1, 500, -987654, INT_MIN, INT_MAX};
    for (int value : values) {
        // Goes below 0 and above 31 because level ids become part of the rotation and are not
        // limited to that range.
        for (int shift = -5; shift <= 40; ++shift) {
            SCOPED_TRACE(std::to_string(value) + " rotated by " + std::to_string(shift));
            EXPECT_EQ(UserDataHandler::convertFrom(UserDataHandler::convertTo(value, shift), shift), value);
            // A full turn of 32 bits changes nothing: a rotation of -5 stores the same number as
            // one of 27.
            EXPECT_EQ(UserDataHandler::convertTo(value, shift), UserDataHandler::convertTo(value, shift + 32));
        }
    }
}

TEST(UserDataHandlerIntegers, KeepTheStoredFormOfEveryEarlierBuild) {
    // Players' stores hold these exact numbers: a change of the masks or rotations loses progress.
    struct Case {
        int value;
        int shift;
        int stored;
    };
    // The round trip above would still pass if both directions changed together. Only fixed
    // numbers show that existing stores stay readable.
    const Case cases[] = {
        {0, 0, -1658602068}, {500, 7, -648764960}, {1, 18, -1667349569}, {-1, 7, 648782879}, {3000, 14, -532054590},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " rotated by " + std::to_string(c.shift));
        EXPECT_EQ(UserDataHandler::convertTo(c.value, c.shift), c.stored);
    }
}

class UserDataHandlerTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        pack_ = makePack("p");
        // One recorder for each event name, so an event sent under the wrong name is missed in one
        // list and found in another.
        hub.addNotifiable("starscount", &starsEvents);
        hub.addNotifiable("earned", &earnedEvents);
        hub.addNotifiable("spent", &spentEvents);
        hub.addNotifiable("keyearned", &keyEarnedEvents);
        hub.addNotifiable("keyspent", &keySpentEvents);
    }

    /// Levels 1, 2 and 3; passing level 1 opens 2, 3 and 99, which is not a level of the pack.
    static engine::RefPtr<PackInfo> makePack(const std::string& internalName) {
        engine::RefPtr<PackInfo> pack = PackInfo::create();
        pack->setInternalName(internalName);
        for (int id : {1, 2, 3}) {
            LevelInfo level;
            level.setId(id);
            if (id == 1) {
                for (int next : {2, 3, 99}) level.addOpenId(next);
            }
            pack->addLevel(level);
        }
        return pack;
    }

    // Only for ids the pack has, since the pointer is dereferenced as it comes.
    LevelInfo& level(int id) { return *pack_->getLevel(id); }
    /// The integer stored under the key, decoded with its rotation; `absent` when there is none.
    int stored(const std::string& key, int shift, int absent = -12345) {
        // The default is transformed as well, so that decoding gives back `absent` itself. The
        // tests store no -12345, so that value means there is no entry.
        return UserDataHandler::convertFrom(store().getIntegerForKey(key, UserDataHandler::convertTo(absent, shift)),
                                            shift);
    }

    engine::RefPtr<PackInfo> pack_;
    RecordingSubscriber starsEvents, earnedEvents, spentEvents, keyEarnedEvents, keySpentEvents;
};

TEST_F(UserDataHandlerTest, AShippedLevelsProgressIsKeptUnderTheKeysPlayersStoresHold) {
    engine::RefPtr<PackInfo> pack = PackInfo::create();
    pack->setInternalName("brastelin.standard");
    LevelInfo seventh;
    seventh.setId(7);
    pack->addLevel(seventh);
    // Opened without a flush. The win on the next line flushes the store, and this entry reaches
    // the file with it.
    data().openLevel(*pack->getLevel(7), false);
    data().setLevelProgressState(*pack->getLevel(7), won(4200, 3));

    engine::KeyValueStore& file = flushedView();
    // The key is made of the pack's name, the level's id and the field. Level 7 is rotated by 7 +
    // SHIFT, so the same score is stored as another number under another level.
    EXPECT_EQ(file.getIntegerForKey("brastelin.standard_7_score", 0), UserDataHandler::convertTo(4200, 7 + SHIFT));
    EXPECT_EQ(file.getIntegerForKey("brastelin.standard_7_stars", 0), UserDataHandler::convertTo(3, 7 + SHIFT));
    EXPECT_EQ(file.getFloatForKey("brastelin.standard_7_time", 0), -1.0f);
    EXPECT_EQ(file.getIntegerForKey("brastelin.standard_7_opened", 0), UserDataHandler::convertTo(1, 7 + SHIFT));
    // Counts levels by stars: one level now has 3 stars, so the entry for 3 holds 1.
    EXPECT_EQ(file.getIntegerForKey("d_stars_3", 0), UserDataHandler::convertTo(1, 3 + SHIFT));
    EXPECT_EQ(UserDataHandler::defaultFormat("perk_Magnifier", "amount"), "perk_Magnifier_amount");
}

TEST_F(UserDataHandlerTest, GenericIntegersAreStoredTransformedAndAbsentOnesGiveTheDefault) {
    // The default is returned as it was given, without being decoded.
    EXPECT_EQ(data().getInt("virtual_button_size", 2, 0), 2);
    data().setInt("perk_Magnifier_amount", 3, SHIFT);
    EXPECT_EQ(data().getInt("perk_Magnifier_amount", 0, SHIFT), 3);
    EXPECT_EQ(store().getIntegerForKey("perk_Magnifier_amount", 0), UserDataHandler::convertTo(3, SHIFT));
    // An entry of another type reads as absent.
    store().setStringForKey("music_enabled", "yes");
    EXPECT_EQ(data().getInt("music_enabled", 1, 0), 1);
}

TEST_F(UserDataHandlerTest, FirstWinStoresTheResultCountsItsStarsAndOpensTheSuccessors) {
    // Returns the result from before this win, so a caller can compare the two. With nothing
    // stored, that is a score of -1 and no stars.
    const GameProcessor::State previous = data().setLevelProgressState(level(1), won(3000, 2));

    EXPECT_FALSE(previous.passed);
    EXPECT_EQ(previous.score, -1);
    EXPECT_EQ(previous.stars, 0);
    EXPECT_EQ(stored("p_1_score", 1 + SHIFT), 3000);
    EXPECT_EQ(stored("p_1_stars", 1 + SHIFT), 2);
    EXPECT_EQ(store().getFloatForKey("p_1_time", 0), -1.0f);
    EXPECT_EQ(stored("d_stars_2", 2 + SHIFT), 1);
    // The event carries the number of stars whose count rose, 2, and not the new count, which is
    // 1.
    EXPECT_EQ(starsEvents.payloads, std::vector<int>{2});
    EXPECT_EQ(stored("p_2_opened", 2 + SHIFT), 1);
    EXPECT_EQ(stored("p_3_opened", 3 + SHIFT), 1);
    // Level 99 is named as a successor but is not in the pack, so it is skipped and gets no entry.
    EXPECT_EQ(stored("p_99_opened", 99 + SHIFT), -12345);
    EXPECT_TRUE(level(2).getOpened());
    EXPECT_TRUE(level(3).getOpened());
    // The level in memory is updated together with the store, so it need not be read again after a
    // win.
    EXPECT_TRUE(level(1).getPassed());
    EXPECT_EQ(level(1).getScore(), 3000);
    EXPECT_EQ(level(1).getStars(), 2);

    // Durable at once: a kill right after the win keeps all of it.
    engine::KeyValueStore& file = flushedView();
    EXPECT_EQ(file.getIntegerForKey("p_1_score", 0), UserDataHandler::convertTo(3000, 1 + SHIFT));
    EXPECT_EQ(file.getIntegerForKey("p_3_opened", 0), UserDataHandler::convertTo(1, 3 + SHIFT));
}

TEST_F(UserDataHandlerTest, APlayersOwnLevelKeepsItsResultButCountsInNoStarCount) {
    struct Case {
        const char* pack;
        int counted;
    };
    const Case cases[] = {{"p", 1}, {PlayerPack::INTERNAL_NAME, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        engine::RefPtr<PackInfo> pack = makePack(c.pack);
        // Both packs write to the same star counts, so each case checks the change and not the
        // total.
        const int countBefore = data().getStarsCount(3);
        starsEvents.payloads.clear();
        data().setLevelProgressState(*pack->getLevel(2), won(2500, 3));
        GameProcessor::State kept;
        // Called for the state it fills in. The returned flag is not checked, as level 2 was won
        // here but never opened.
        data().isLevelOpened(*pack->getLevel(2), &kept);
        EXPECT_EQ(kept.score, 2500);
        EXPECT_EQ(kept.stars, 3);
        EXPECT_EQ(pack->getLevel(2)->getStars(), 3);
        EXPECT_EQ(data().getStarsCount(3), countBefore + c.counted);
        EXPECT_EQ(starsEvents.payloads.size(), static_cast<std::size_t>(c.counted));
    }
}

TEST_F(UserDataHandlerTest, LaterWinsReplaceOnlyABetterScoreAndMoveStarCountsOnlyUp) {
    struct Case {
        const char* name;
        int score;
        int stars;
        int storedScore;
        int storedStars;
        int oneStar, twoStars, threeStars;
        std::vector<int> starsEvents;
    };
    // Each case follows a first win of 3000 points and 2 stars, which leaves a count of 1 under
    // two stars. Score and stars are replaced as a pair, and only by a higher score: 2500 points
    // with 3 stars change nothing. With 3500 points and 1 star the level itself drops to 1 star,
    // but the counts stay as they were. With 3500 points and 3 stars the level moves from the
    // count for two to the count for three.
    const Case cases[] = {
        {"worse score, more stars", 2500, 3, 3000, 2, 0, 1, 0, {}},
        {"equal score", 3000, 3, 3000, 2, 0, 1, 0, {}},
        {"better score, fewer stars", 3500, 1, 3500, 1, 0, 1, 0, {}},
        {"better score, more stars", 3500, 3, 3500, 3, 0, 0, 1, {3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a pack of its own, with the per-star counts starting from zero.
        const std::string name = c.name;
        engine::RefPtr<PackInfo> pack = makePack(name);
        // The counts are shared by the packs, so those left by the previous case are cleared, each
        // with the rotation of its own entry.
        for (int stars : {1, 2, 3}) data().setInt("d_stars_" + std::to_string(stars), 0, stars + SHIFT);
        data().setLevelProgressState(*pack->getLevel(1), won(3000, 2));
        // Drops the event of the first win, so that only the second is compared.
        starsEvents.payloads.clear();
        // The first win has already opened level 2. Its entry is removed from the file too, so
        // only the second win can bring it back, even when its score is not better.
        store().deleteValueForKey(name + "_2_opened");
        ASSERT_TRUE(store().flush().ok());

        const GameProcessor::State previous = data().setLevelProgressState(*pack->getLevel(1), won(c.score, c.stars));

        EXPECT_EQ(previous.score, 3000);
        EXPECT_EQ(previous.stars, 2);
        EXPECT_EQ(previous.time, -1.0f);
        EXPECT_EQ(stored(name + "_1_score", 1 + SHIFT), c.storedScore);
        EXPECT_EQ(stored(name + "_1_stars", 1 + SHIFT), c.storedStars);
        EXPECT_EQ(pack->getLevel(1)->getScore(), c.storedScore);
        EXPECT_EQ(pack->getLevel(1)->getStars(), c.storedStars);
        EXPECT_EQ(data().getStarsCount(1), c.oneStar);
        EXPECT_EQ(data().getStarsCount(2), c.twoStars);
        EXPECT_EQ(data().getStarsCount(3), c.threeStars);
        EXPECT_EQ(starsEvents.payloads, c.starsEvents);
        // Every win opens the successors again and is flushed.
        EXPECT_EQ(flushedView().getIntegerForKey(name + "_2_opened", 0), UserDataHandler::convertTo(1, 2 + SHIFT));
    }
}

TEST_F(UserDataHandlerTest, LevelsWithTheLargestAndSmallestIdsKeepTheirProgress) {
    // Adding SHIFT to INT_MAX would overflow an int, so the rotation has to be worked out without
    // that sum.
    for (int id : {INT_MAX, INT_MIN, -3}) {
        SCOPED_TRACE(id);
        LevelInfo extreme;
        extreme.setId(id);
        pack_->addLevel(extreme);
        data().setLevelProgressState(*pack_->getLevel(id), won(700, 2));
        GameProcessor::State state;
        // A win opens the successors and not the level itself, so the level is opened here before
        // the flag is checked.
        data().openLevel(*pack_->getLevel(id), true);
        EXPECT_TRUE(data().isLevelOpened(*pack_->getLevel(id), &state));
        EXPECT_EQ(state.score, 700);
        EXPECT_EQ(state.stars, 2);
    }
    // Rotations are taken modulo 32, so an id of -3 rotates as 29 would.
    EXPECT_EQ(store().getIntegerForKey("p_-3_score", 0), UserDataHandler::convertTo(700, 4));
}

TEST_F(UserDataHandlerTest, ALostGameWritesNothing) {
    GameProcessor::State lost = won(5000, 3);
    // The score and stars would make a new best, so it is the passed flag alone that keeps them
    // out.
    lost.passed = false;
    const GameProcessor::State previous = data().setLevelProgressState(level(1), lost);

    // Even a lost game returns the earlier result, here the one for a level never won.
    EXPECT_EQ(previous.score, -1);
    EXPECT_EQ(stored("p_1_score", 1 + SHIFT), -12345);
    EXPECT_EQ(stored("p_2_opened", 2 + SHIFT), -12345);
    EXPECT_EQ(stored("d_stars_3", 3 + SHIFT), -12345);
    EXPECT_TRUE(starsEvents.payloads.empty());
    EXPECT_FALSE(level(2).getOpened());
}

TEST_F(UserDataHandlerTest, PerStarCountsNeverGoBelowZero) {
    // A store where level 1 holds 2 stars but no level is counted with 2 stars.
    data().setInt("p_1_score", 100, 1 + SHIFT);
    data().setInt("p_1_stars", 2, 1 + SHIFT);
    data().setLevelProgressState(level(1), won(200, 3));
    // Going from 2 to 3 stars takes one off the count for 2. That count has no entry and reads as
    // 0, so it is stored as 0 and not as -1.
    EXPECT_EQ(stored("d_stars_2", 2 + SHIFT), 0);
    EXPECT_EQ(data().getStarsCount(3), 1);
}

TEST_F(UserDataHandlerTest, StoredStarsOutsideZeroToThreeAreReadAsTheNearestValidCount) {
    data().setInt("p_1_score", 100, 1 + SHIFT);
    data().setInt("p_1_stars", 9, 1 + SHIFT);
    data().setInt("d_stars_3", 4, 3 + SHIFT);
    GameProcessor::State state;
    data().isLevelOpened(level(1), &state);
    EXPECT_EQ(state.stars, 3);

    // Not counted as a rise from 9 to 3, and no count under a ninth star appears.
    data().setLevelProgressState(level(1), won(200, 3));
    // The earlier 9 is read as 3 and the new win has 3 as well, so the better score is stored
    // without moving the count of 4.
    EXPECT_EQ(data().getStarsCount(3), 4);
    EXPECT_EQ(stored("d_stars_9", 9 + SHIFT), -12345);
    EXPECT_TRUE(starsEvents.payloads.empty());
}

TEST_F(UserDataHandlerTest, ReadingProgressFillsTheStoredResult) {
    GameProcessor::State state;
    // A leftover value, to show that reading fills the whole state and does not only add the
    // stored fields to it.
    state.lives = 4;
    EXPECT_FALSE(data().isLevelOpened(level(2), &state));
    EXPECT_FALSE(state.passed);
    EXPECT_EQ(state.score, -1);
    EXPECT_EQ(state.lives, 0);

    // A score of 0 still beats the -1 of a level without a result, so it is stored.
    data().setLevelProgressState(level(1), won(0, 1));
    restart();
    // The state may be null when only the opened flag is wanted.
    EXPECT_TRUE(data().isLevelOpened(level(2), nullptr));
    EXPECT_FALSE(data().isLevelOpened(level(1), &state));  // the first level was never opened by a win
    EXPECT_TRUE(state.passed);  // a best score of 0 is a result
    EXPECT_EQ(state.score, 0);
    EXPECT_EQ(state.stars, 1);
    EXPECT_EQ(state.time, -1.0f);
}

TEST_F(UserDataHandlerTest, OpeningALevelFlushesOnlyWhenAsked) {
    data().openLevel(level(2), false);
    EXPECT_TRUE(level(2).getOpened());
    // Absent from the file, although the level in memory is already open: an unflushed opening is
    // lost in a kill.
    EXPECT_EQ(flushedView().getIntegerForKey("p_2_opened", 0), 0);
    data().openLevel(level(3), true);
    EXPECT_EQ(flushedView().getIntegerForKey("p_3_opened", 0), UserDataHandler::convertTo(1, 3 + SHIFT));
}

TEST_F(UserDataHandlerTest, AFreshStoreStartsWithItsMoneyAndKeyAndStoresThem) {
    // No amount has been set before this. Reading is what stores the starting amount, so even
    // these getters write to the file.
    EXPECT_EQ(data().getMoneyAmount(), 500);
    EXPECT_EQ(data().getKeyAmount(), 1);
    engine::KeyValueStore& file = flushedView();
    EXPECT_EQ(file.getIntegerForKey("yobas", 0), UserDataHandler::convertTo(500, SHIFT));
    // Keys have a rotation of their own. Decoding them with SHIFT would give a wrong amount.
    EXPECT_EQ(file.getIntegerForKey("keys", 0), UserDataHandler::convertTo(1, KEY_SHIFT));
}

TEST_F(UserDataHandlerTest, MoneyChangesAreAnnouncedFirstAndStayWithinZeroAndTheLargestInt) {
    struct Case {
        int balance;
        int delta;
        int result;
        std::vector<int> earned;
        std::vector<int> spent;
    };
    // The event carries the change that was asked for, not the one that fits: taking 1000 from 500
    // announces -1000 and leaves 0, and adding 100 at INT_MAX - 5 announces 100 although only 5
    // are added. A change of 0 counts as spent. INT_MIN is included because it has no positive
    // counterpart in an int, so it cannot simply be negated.
    const Case cases[] = {
        {500, 250, 750, {250}, {}},
        {500, -1000, 0, {}, {-1000}},
        {500, 0, 500, {}, {0}},
        {INT_MAX - 5, 100, INT_MAX, {100}, {}},
        {0, INT_MIN, 0, {}, {INT_MIN}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.delta));
        data().setMoneyAmount(c.balance);
        // Cleared after the balance is set, so that the lists hold only what addMoney announces.
        earnedEvents.payloads.clear();
        spentEvents.payloads.clear();
        EXPECT_EQ(data().addMoney(c.delta), c.result);
        EXPECT_EQ(data().getMoneyAmount(), c.result);
        EXPECT_EQ(earnedEvents.payloads, c.earned);
        EXPECT_EQ(spentEvents.payloads, c.spent);
        // Durable at once: a kill right after a reward keeps it.
        EXPECT_EQ(flushedView().getIntegerForKey("yobas", 0), UserDataHandler::convertTo(c.result, SHIFT));
    }
}

TEST_F(UserDataHandlerTest, MoneyAddedWhileAnEarningIsAnnouncedIsKeptWithIt) {
    // A reward paid from inside the "earned" event of the change that unlocked it.
    bool paid = false;
    // The inner addMoney announces an earning too and so comes back here. The flag lets it pay
    // once and ends the recursion.
    earnedEvents.reaction = [&] {
        if (!paid) {
            paid = true;
            data().addMoney(1000);
        }
    };
    data().setMoneyAmount(500);
    // 500 + 1000 from inside the event + 200 = 1700. The balance has to be read after the event:
    // one read before it would write 700 over the inner 1500.
    EXPECT_EQ(data().addMoney(200), 1700);
    EXPECT_EQ(earnedEvents.payloads, (std::vector<int>{200, 1000}));
}

TEST_F(UserDataHandlerTest, KeysChangeLikeMoneyWithTheirOwnEvents) {
    // A fresh store has 1 key: 1 + 2 = 3, then 3 - 1 = 2, and 2 - 5 stops at 0.
    EXPECT_EQ(data().addKeys(2), 3);
    EXPECT_EQ(data().addKeys(-1), 2);
    EXPECT_EQ(data().addKeys(-5), 0);
    // Sets the amount without an event, which is why INT_MAX is in neither list below.
    data().setKeyAmount(INT_MAX);
    EXPECT_EQ(data().addKeys(1), INT_MAX);
    EXPECT_EQ(keyEarnedEvents.payloads, (std::vector<int>{2, 1}));
    EXPECT_EQ(keySpentEvents.payloads, (std::vector<int>{-1, -5}));
    EXPECT_EQ(flushedView().getIntegerForKey("keys", 0), UserDataHandler::convertTo(INT_MAX, KEY_SHIFT));
}

TEST_F(UserDataHandlerTest, DamagedMoneyAndKeyEntriesNeverGiveANegativeAmount) {
    struct Case {
        const char* name;
        // A function, so that each case damages the store only when its turn comes and not while
        // the table is built.
        std::function<void()> damage;
        int money;
        int keys;
    };
    // A stored -1 reads like a missing entry and gives the starting 500 and 1. Other negative
    // amounts, such as -40 and -3, read as 0. An entry of another type counts as missing.
    const Case cases[] = {
        {"negative amounts", [] {
             store().setIntegerForKey("yobas", UserDataHandler::convertTo(-40, SHIFT));
             store().setIntegerForKey("keys", UserDataHandler::convertTo(-3, KEY_SHIFT));
         }, 0, 0},
        {"entries of another type", [] {
             store().setStringForKey("yobas", "lots");
             store().setFloatForKey("keys", 7.5f);
         }, 500, 1},
        {"a stored -1 reads as a fresh start", [] {
             store().setIntegerForKey("yobas", UserDataHandler::convertTo(-1, SHIFT));
             store().setIntegerForKey("keys", UserDataHandler::convertTo(-1, KEY_SHIFT));
         }, 500, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        EXPECT_EQ(data().getMoneyAmount(), c.money);
        EXPECT_EQ(data().getKeyAmount(), c.keys);
        // Spending works on the repaired amount: 500 gives 490, and 0 stays 0.
        EXPECT_EQ(data().addMoney(-10), std::max(0, c.money - 10));
    }
}

TEST(UserDataHandlerImport, RefusesAmountsAndTextsNoPlayCanReach) {
    const std::string longest(UserDataHandler::MAX_IMPORTED_TEXT_BYTES, 't');
    struct Case {
        const char* name;
        engine::KeyValueStore::Entries entries;
        /// Empty when the entries are taken.
        std::string fault;
    };
    // The limits themselves are taken and one more is refused: 1000000000 coins against
    // 1000000001, 1000 keys against 1001, 8388608 bytes against 8388609. The byte limit holds for
    // keys as well as for text values. Amounts are checked after decoding, so the messages name
    // the amount a player would see and not the stored integer.
    const Case cases[] = {
        {"a player's progress",
         {{"yobas", UserDataHandler::convertTo(12500, SHIFT)},
          {"keys", UserDataHandler::convertTo(0, KEY_SHIFT)},
          {"zazi_current_key", std::string("NeonZazi")},
          {"d_high", 3.5f}},
         ""},
        {"the most of each",
         {{"yobas", UserDataHandler::convertTo(UserDataHandler::MAX_IMPORTED_MONEY, SHIFT)},
          {"keys", UserDataHandler::convertTo(UserDataHandler::MAX_IMPORTED_KEYS, KEY_SHIFT)},
          {longest, longest}},
         ""},
        {"the largest int as money",
         {{"yobas", UserDataHandler::convertTo(INT_MAX, SHIFT)}},
         "2147483647 coins, outside what play can reach (0 to 1000000000)"},
        {"one coin too many",
         {{"yobas", UserDataHandler::convertTo(UserDataHandler::MAX_IMPORTED_MONEY + 1, SHIFT)}},
         "1000000001 coins, outside what play can reach (0 to 1000000000)"},
        {"negative money",
         {{"yobas", UserDataHandler::convertTo(-40, SHIFT)}},
         "-40 coins, outside what play can reach (0 to 1000000000)"},
        {"one key too many",
         {{"keys", UserDataHandler::convertTo(UserDataHandler::MAX_IMPORTED_KEYS + 1, KEY_SHIFT)}},
         "1001 keys, outside what play can reach (0 to 1000)"},
        {"a long text",
         {{"perk_current_key", longest + "t"}},
         "a text of 8388609 bytes, longer than the game writes (8388608 at most)"},
        {"a long key", {{longest + "k", 1}}, "a text of 8388609 bytes, longer than the game writes (8388608 at most)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(UserDataHandler::checkImport(c.entries).error(), c.fault);
    }
}

TEST_F(UserDataHandlerTest, ASyncFileClaimingTheLargestMoneyIsRefusedAndChangesNothing) {
    // This read also stores the starting 500, so there is an entry that the import could
    // overwrite.
    EXPECT_EQ(data().getMoneyAmount(), 500);
    const std::string exported = engine::KeyValueStore::getInstance().getPath() + ".export";
    {
        // In a block of its own, so the forged store is closed before the import reads its file.
        engine::KeyValueStore forged(exported);
        forged.setIntegerForKey("yobas", UserDataHandler::convertTo(INT_MAX, SHIFT));
    }
    // The check looks at the entries before they are taken. Its fault ends up in the error, in
    // brackets after the path of the file.
    engine::Result<> imported = store().importFrom(exported, UserDataHandler::checkImport);
    EXPECT_EQ(imported.error(), exported + ": cannot import (2147483647 coins, outside what play can reach (0 to 1000000000))");
    EXPECT_EQ(data().getMoneyAmount(), 500);
    EXPECT_EQ(flushedView().getIntegerForKey("yobas", 0), UserDataHandler::convertTo(500, SHIFT));
}

// Keeps the outcomes in the order they arrive, so a test can see that each purchase reported
// exactly once. The price and context are stored as received.
class RecordingPurchase : public UserDataHandler::PurchaseCallback {
public:
    void internalPurchaseSuccess(int price, void* context) override { calls.push_back({"success", price, context}); }
    void internalPurchaseFailed(int price, void* context, Reason reason) override {
        EXPECT_EQ(reason, Reason::NOT_ENOUGH_MONEY);
        calls.push_back({"failed", price, context});
    }

    struct Call {
        std::string outcome;
        int price;
        void* context;
    };
    std::vector<Call> calls;
};

TEST_F(UserDataHandlerTest, APurchaseTakesThePriceOnlyWhenTheMoneyCoversIt) {
    RecordingPurchase callback;
    int context = 0;
    data().setMoneyAmount(5000);

    // One coin short: nothing is taken, nothing is announced as spent, and the callback hears of
    // the failure.
    data().performPurchase(&callback, 5001, &context);
    EXPECT_EQ(data().getMoneyAmount(), 5000);
    EXPECT_TRUE(spentEvents.payloads.empty());

    // A price equal to the balance is covered and leaves 0.
    data().performPurchase(&callback, 5000, &context);
    EXPECT_EQ(data().getMoneyAmount(), 0);
    // Spending is announced as a negative change, as with addMoney.
    EXPECT_EQ(spentEvents.payloads, std::vector<int>{-5000});

    // Both outcomes are already here: the callback runs before performPurchase returns, so it has
    // to live only that long.
    ASSERT_EQ(callback.calls.size(), 2u);
    EXPECT_EQ(callback.calls[0].outcome, "failed");
    EXPECT_EQ(callback.calls[1].outcome, "success");
    EXPECT_EQ(callback.calls[1].price, 5000);
    // The caller's pointer comes back unchanged, so one callback can tell its purchases apart.
    EXPECT_EQ(callback.calls[1].context, &context);
}

TEST_F(UserDataHandlerTest, AGotAchievementIsStoredAndPaidAtOnce) {
    ScriptedAchievement achievement("SmallBubbleAchievement", 500);
    data().setMoneyAmount(100);

    data().updateAchievementData(achievement);  // not got yet: nothing happens
    EXPECT_FALSE(data().isAchievementGot(achievement));
    EXPECT_EQ(data().getMoneyAmount(), 100);

    // The flag has to be set first, because the update stores and pays only for an achievement
    // that is already got.
    achievement.setGot(true);
    data().updateAchievementData(achievement);
    EXPECT_EQ(earnedEvents.payloads, std::vector<int>{500});
    engine::KeyValueStore& file = flushedView();
    EXPECT_EQ(file.getIntegerForKey("ach_SmallBubbleAchievement_got", 0), UserDataHandler::convertTo(1, SHIFT));
    // The 100 from before plus the reward of 500. The reward goes through the earned event, and
    // flag and money are both in the file.
    EXPECT_EQ(file.getIntegerForKey("yobas", 0), UserDataHandler::convertTo(600, SHIFT));

    restart();
    EXPECT_TRUE(data().isAchievementGot(achievement));
}

TEST_F(UserDataHandlerTest, AnAchievementFlagOtherThanOneIsNotGot) {
    ScriptedAchievement achievement("LoserAchievement", 100);
    // Only a stored 1 means got. A damaged 2 or -1 is not taken for true, as it would be if the
    // integer were used as a bool.
    for (int flag : {0, 2, -1}) {
        data().setInt("ach_LoserAchievement_got", flag, SHIFT);
        EXPECT_FALSE(data().isAchievementGot(achievement)) << flag;
    }
}

}  // namespace
}  // namespace Tavrino
