#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/KeyValueStore.h"
#include "simulation/GameProcessor.h"
#include "simulation/Replay.h"

namespace Tavrino {

class Achievement;
class LevelInfo;

/// The one gateway to the player's persistent data (the engine's key-value store): it names
/// every stored entry, keeps integers in a transformed form, and owns the rules of level
/// progress, money, keys, purchases and achievement flags. It holds no state of its own.
///
/// Stored entries (LEVELKEY is INTERNALNAME_ID of a level; rotations are per entry):
///   LEVELKEY_score   int, id + SHIFT, -1 when absent     LEVELKEY_stars  int, id + SHIFT, 0
///   LEVELKEY_time    float, 0                            LEVELKEY_opened int, id + SHIFT, 0
///   d_stars_N        int, N + SHIFT, 0 (N = 1, 2, 3)     ach_NAME_got    int, SHIFT, 0
///   "yobas"          int, SHIFT, 500 written on first read
///   "keys"           int, SHIFT + DEFAULT_KEY_SHIFT, 1 written on first read
///   setting_NAME     string, a setting's value as written ("70", "windowed"); absent: its default
/// and the entries other parts of the game keep through the generic accessors.
class UserDataHandler {
public:
    /// Whoever pays for something with money hears here how it went, before `performPurchase`
    /// returns.
    class PurchaseCallback {
    public:
        enum class Reason { NOT_ENOUGH_MONEY };

        virtual ~PurchaseCallback() = default;
        /// The price has been taken.
        virtual void internalPurchaseSuccess(int price, void* context) = 0;
        /// Nothing was taken.
        virtual void internalPurchaseFailed(int price, void* context, Reason reason) = 0;
    };

    /// The base rotation of stored integers; the entries kept through the generic accessors use
    /// it (see the key table). It must never change.
    static constexpr int SHIFT = 7;
    /// Joins the two parts of a composite storage key.
    static constexpr const char* FORMAT_TYPE = "{}_{}";
    /// A history event, not a stored key: a level's stored stars rose.
    static constexpr const char* STARS_COUNT_HISTORY_KEY = "starscount";
    static constexpr int DEFAULT_MONEY_AMOUNT = 500;
    static constexpr int DEFAULT_KEY_AMOUNT = 1;

    /// The most money a progress file to import may hold. A level pays 3000 at most once (its
    /// three stars: 500 + 1000 + 1500) and 250 for every later win, achievements pay once, and no
    /// level of the game is won in less than 23.8 s (its fastest winning replay): play around the
    /// clock earns under 38,000 an hour, so a billion takes more than three years of it.
    static constexpr int MAX_IMPORTED_MONEY = 1'000'000'000;
    /// The most keys a progress file to import may hold. No play gives a key, so a player holds
    /// at most the one of a fresh store; the margin leaves room for keys a later release gives.
    static constexpr int MAX_IMPORTED_KEYS = 1000;
    /// The longest key or text a progress file to import may hold, in bytes. The game's own texts
    /// are names of skins and perks, a few dozen bytes, and the replays of the best runs
    /// (`BestRuns`): a few kilobytes for a quick win, and as long as a replay may be for a win
    /// played for most of an hour with the keys changing all the time. Anything past this is
    /// kept in memory and read again at every start for nothing.
    static constexpr std::size_t MAX_IMPORTED_TEXT_BYTES = Replay::MAX_BYTES;

    /// Refuses a progress file to import (the saved-games restore) that holds what no play can
    /// reach: money or keys outside 0 up to the bounds above (as played, not as stored), or a key
    /// or text longer than the bound. Fails naming the value; the store then stays as it was.
    static engine::Result<> checkImport(const engine::KeyValueStore::Entries& entries);

    /// Writes made while one lives become durable together when the outermost one ends: a
    /// process killed meanwhile keeps none of them. For changes that belong together (a
    /// purchase and what it gives, everything the end of a game records).
    class Transaction {
    public:
        Transaction();

    private:
        engine::KeyValueStore::Batch batch_;
    };

    /// The game's handler. It works on `engine::KeyValueStore::getInstance()`.
    static UserDataHandler& getInstance();

    /// The stored form of v under rotation s (any s; taken modulo 32).
    static int convertTo(int value, int shift);
    /// The exact inverse of `convertTo`.
    static int convertFrom(int stored, int shift);

    /// Reads an integer kept under rotation `shift`; an absent entry, or one of another type,
    /// gives `defaultValue`.
    int getInt(const std::string& key, int defaultValue, int shift) const;
    void setInt(const std::string& key, int value, int shift);
    float getFloat(const std::string& key, float defaultValue) const;
    void setFloat(const std::string& key, float value);
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    void setString(const std::string& key, const std::string& value);
    /// Forgets the entry, whatever it holds.
    void remove(const std::string& key);
    /// Makes every write so far durable.
    void flush();

    /// a_b: the key of an entry kept through the generic accessors, from its two parts.
    static std::string defaultFormat(const std::string& first, const std::string& second);
    /// setting_NAME: where the setting of that name ("sound.music-volume") keeps its value.
    static std::string formatSetting(const std::string& name);
    /// LEVELKEY, INTERNALNAME_ID: the pack's internal name (empty for a level outside any pack)
    /// and the id; the first part of every entry of that level.
    static std::string formatLevelData(const LevelInfo& level);

    /// Records a finished game and returns the stored result as it was before. A lost game
    /// writes nothing. A won one opens the levels in the level's "opens" list; a better score
    /// replaces the stored result and the catalogue entry, and more stars than before move the
    /// level up in the per-star counts and emit "starscount", except for a level of the player's
    /// own (`PlayerPack::holds`), whose stars count for nothing. Flushes after a win.
    GameProcessor::State setLevelProgressState(const LevelInfo& level, const GameProcessor::State& state);
    /// Whether the level's "opened" entry is set; fills `state`, when given, with the stored
    /// result (passed when a best score is stored), every other field zero.
    bool isLevelOpened(const LevelInfo& level, GameProcessor::State* state) const;
    /// Stores the level as opened and marks its catalogue entry open.
    void openLevel(LevelInfo& level, bool flush);
    /// How many levels have exactly `stars` stars stored.
    int getStarsCount(int stars) const;

    /// The money, 0 or more; 500 is stored on the first read of a fresh store.
    int getMoneyAmount();
    /// Stores the amount (below 0 stores 0) and flushes.
    void setMoneyAmount(int amount);
    /// Emits "earned" (delta > 0) or "spent" (otherwise) with the delta, then changes the money,
    /// kept between 0 and INT_MAX, and returns the new amount.
    int addMoney(int delta);
    /// The keys, 0 or more; 1 is stored on the first read of a fresh store.
    int getKeyAmount();
    /// Stores the amount (below 0 stores 0) and flushes.
    void setKeyAmount(int amount);
    /// As `addMoney`, with the events "keyearned" and "keyspent".
    int addKeys(int delta);
    /// Whether the money covers `price`.
    bool canAfford(int price);
    /// Takes `price` when the money covers it and tells the callback either way. The payment
    /// and whatever the callback stores on success become durable together.
    void performPurchase(PurchaseCallback* callback, int price, void* context);

    /// Whether the achievement's got flag is stored as exactly 1.
    bool isAchievementGot(const Achievement& achievement) const;
    /// For a got achievement: stores its flag and pays its reward, durably. Otherwise nothing.
    void updateAchievementData(const Achievement& achievement);

private:
    // The transformation of stored integers. Every store written by the game depends on these
    // values: they must never change.
    static constexpr std::uint32_t FIRST_INT_XOR_KEY = 0x5A3C96E1u;
    static constexpr std::uint32_t SECOND_INT_XOR_KEY = 0xC71F2B4Du;
    static constexpr int DEFAULT_KEY_SHIFT = 11;

    static constexpr const char* ACH_KEY = "ach";
    static constexpr const char* GOT_KEY = "got";
    static constexpr const char* SCORE_KEY = "score";
    static constexpr const char* STARS_KEY = "stars";
    static constexpr const char* TIME_KEY = "time";
    static constexpr const char* OPENED_KEY = "opened";
    static constexpr const char* STARS_COUNT_KEY = "d_stars";
    /// The money entry.
    static constexpr const char* YOBAS_KEY = "yobas";
    static constexpr const char* KEYS_KEY = "keys";
    static constexpr const char* SETTING_KEY = "setting";

    static std::string formatLevelScore(const std::string& levelKey);
    static std::string formatLevelStars(const std::string& levelKey);
    static std::string formatLevelTime(const std::string& levelKey);
    static std::string formatLevelOpened(const std::string& levelKey);
    /// d_stars_N.
    static std::string formatStarsCount(int stars);
    /// ach_NAME.
    static std::string formatAchievement(const Achievement& achievement);
    /// ACHIEVEMENTKEY_got.
    static std::string formatAchievementGot(const std::string& achievementKey);
};

}  // namespace Tavrino
