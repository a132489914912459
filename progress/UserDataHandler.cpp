/*
 * Turns the game's notions of progress into entries of the key-value store and back. The format
 * functions build the keys, and getInt and setInt pass each integer through convertFrom and
 * convertTo, so an entry reads correctly only under the key and rotation it was written with. The
 * rules for levels, money, keys and achievements stand on top of these: they read the old value,
 * clamp it, write the new one and flush. Changes are also announced to HistoryListener, whose
 * listeners may call back in here, so the place of each notification among the reads and writes
 * matters.
 */
#include "progress/UserDataHandler.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <variant>

#include <fmt/format.h>

#include "engine/platform/KeyValueStore.h"
#include "progress/Achievement.h"
#include "progress/HistoryListener.h"
#include "progress/PackInfo.h"
#include "progress/PlayerPack.h"
#include "simulation/LevelInfo.h"

namespace Tavrino {

namespace {

constexpr int MAX_STARS = 3;

engine::KeyValueStore& store() { return engine::KeyValueStore::getInstance(); }

/// Rotations are taken modulo 32; a negative one (a level with a negative id) as well.
int rotationOf(int shift) { return ((shift % 32) + 32) % 32; }

/// Money and keys stay within 0..INT_MAX whatever is added to them.
int saturatedSum(int amount, int delta) {
    // Added in 64 bits, since INT_MAX + 1 would overflow an int before it could be clamped. Here
    // that sum gives INT_MAX, and 100 with a delta of -250 gives 0.
    const std::int64_t sum = std::int64_t{amount} + delta;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}

/// The rotation of a level's entries, id + SHIFT, without overflowing for the largest ids.
int levelShift(const LevelInfo& level) {
    // An id of 30 gives 37 % 32 = 5. A negative id can leave a negative remainder, -10 giving -3,
    // which rotationOf later turns into 29.
    return static_cast<int>((std::int64_t{level.getId()} + UserDataHandler::SHIFT) % 32);
}

/// A stored star count outside 0..3 would name a per-star count that does not exist.
int plausibleStars(int stars) { return std::clamp(stars, 0, MAX_STARS); }

}  // namespace

// The batch lives exactly as long as this object, so a transaction has to be a named local; a
// temporary would end it before the writes it should cover.
UserDataHandler::Transaction::Transaction() : batch_(store()) {}

UserDataHandler& UserDataHandler::getInstance() {
    static UserDataHandler instance;
    return instance;
}

int UserDataHandler::convertTo(int value, int shift) {
    // Each step can be undone, so under one rotation every int has exactly one stored form. The
    // amount getters rely on this when they compare raw stored values. The work is done unsigned
    // because std::rotl takes only unsigned types.
    const std::uint32_t mixed = static_cast<std::uint32_t>(value) ^ FIRST_INT_XOR_KEY;
    return static_cast<int>(std::rotl(mixed, rotationOf(shift)) ^ SECOND_INT_XOR_KEY);
}

int UserDataHandler::convertFrom(int stored, int shift) {
    // The steps of convertTo undone in reverse order: second key, rotation to the right, first
    // key.
    const std::uint32_t mixed = static_cast<std::uint32_t>(stored) ^ SECOND_INT_XOR_KEY;
    return static_cast<int>(std::rotr(mixed, rotationOf(shift)) ^ FIRST_INT_XOR_KEY);
}

engine::Result<> UserDataHandler::checkImport(const engine::KeyValueStore::Entries& entries) {
    struct Amount {
        const char* key;
        int shift;
        int most;
        const char* what;
    };
    // The keys and rotations have to stay the same as those in setMoneyAmount and setKeyAmount;
    // with another rotation the bounds would be tested against meaningless numbers.
    const Amount amounts[] = {{YOBAS_KEY, SHIFT, MAX_IMPORTED_MONEY, "coins"},
                              {KEYS_KEY, SHIFT + DEFAULT_KEY_SHIFT, MAX_IMPORTED_KEYS, "keys"}};
    for (const Amount& amount : amounts) {
        auto found = entries.find(amount.key);
        const int* stored = found == entries.end() ? nullptr : std::get_if<int>(&found->second);
        // An absent entry, or one that is not an int, has no amount to judge, and getInt would
        // give its default for it.
        if (!stored) continue;
        const int value = convertFrom(*stored, amount.shift);
        if (value < 0 || value > amount.most) {
            return engine::fail(fmt::format("{} {}, outside what play can reach (0 to {})", value, amount.what, amount.most));
        }
    }
    for (const auto& [key, entry] : entries) {
        const std::string* text = std::get_if<std::string>(&entry);
        // The key's length counts for entries of every type, so an integer under an overlong key
        // is refused as well.
        const std::size_t longest = std::max(key.size(), text ? text->size() : 0);
        if (longest > MAX_IMPORTED_TEXT_BYTES) {
            return engine::fail(fmt::format("a text of {} bytes, longer than the game writes ({} at most)", longest,
                                            MAX_IMPORTED_TEXT_BYTES));
        }
    }
    return {};
}

int UserDataHandler::getInt(const std::string& key, int defaultValue, int shift) const {
    // The default goes in converted because the result is converted back whether or not the entry
    // was found; passed plain, it would come out scrambled.
    return convertFrom(store().getIntegerForKey(key, convertTo(defaultValue, shift)), shift);
}

void UserDataHandler::setInt(const std::string& key, int value, int shift) {
    store().setIntegerForKey(key, convertTo(value, shift));
}

float UserDataHandler::getFloat(const std::string& key, float defaultValue) const {
    return store().getFloatForKey(key, defaultValue);
}

void UserDataHandler::setFloat(const std::string& key, float value) { store().setFloatForKey(key, value); }

std::string UserDataHandler::getString(const std::string& key, const std::string& defaultValue) const {
    return store().getStringForKey(key, defaultValue);
}

void UserDataHandler::setString(const std::string& key, const std::string& value) {
    store().setStringForKey(key, value);
}

void UserDataHandler::remove(const std::string& key) { store().deleteValueForKey(key); }

// A failed flush keeps the changes for the next one and has warned already.
void UserDataHandler::flush() { static_cast<void>(store().flush()); }

std::string UserDataHandler::defaultFormat(const std::string& first, const std::string& second) {
    // The format is parsed only when this runs, so a malformed FORMAT_TYPE would throw here
    // instead of failing to compile.
    return fmt::format(fmt::runtime(FORMAT_TYPE), first, second);
}

std::string UserDataHandler::formatSetting(const std::string& name) { return defaultFormat(SETTING_KEY, name); }

std::string UserDataHandler::formatLevelData(const LevelInfo& level) {
    const PackInfo* pack = level.getPackInfo();
    // Level 12 of the pack "mylevels" gives "mylevels_12", and its score then lies under
    // "mylevels_12_score". Levels outside any pack that have the same id share their entries.
    return defaultFormat(pack ? pack->getInternalName() : std::string(), std::to_string(level.getId()));
}

std::string UserDataHandler::formatLevelScore(const std::string& levelKey) {
    return defaultFormat(levelKey, SCORE_KEY);
}

std::string UserDataHandler::formatLevelStars(const std::string& levelKey) {
    return defaultFormat(levelKey, STARS_KEY);
}

std::string UserDataHandler::formatLevelTime(const std::string& levelKey) {
    return defaultFormat(levelKey, TIME_KEY);
}

std::string UserDataHandler::formatLevelOpened(const std::string& levelKey) {
    return defaultFormat(levelKey, OPENED_KEY);
}

std::string UserDataHandler::formatStarsCount(int stars) {
    return defaultFormat(STARS_COUNT_KEY, std::to_string(stars));
}

std::string UserDataHandler::formatAchievement(const Achievement& achievement) {
    return defaultFormat(ACH_KEY, achievement.getName());
}

std::string UserDataHandler::formatAchievementGot(const std::string& achievementKey) {
    return defaultFormat(achievementKey, GOT_KEY);
}

GameProcessor::State UserDataHandler::setLevelProgressState(const LevelInfo& level,
                                                            const GameProcessor::State& state) {
    const std::string levelKey = formatLevelData(level);
    const std::string scoreKey = formatLevelScore(levelKey);
    const std::string starsKey = formatLevelStars(levelKey);
    const int shift = levelShift(level);

    // Read before anything is written, since it is both the result returned and the measure for
    // the new one. The absent score is -1, not 0, so that a first win with a score of 0 still
    // counts as better.
    GameProcessor::State previous;
    previous.stars = plausibleStars(getInt(starsKey, 0, shift));
    previous.time = getFloat(formatLevelTime(levelKey), 0);
    previous.score = getInt(scoreKey, -1, shift);
    if (!state.passed) return previous;

    PackInfo* pack = level.getPackInfo();
    if (pack) {
        // Done on every win, not only on a better one. The flush at the end covers all the levels
        // opened here, so each is opened without its own.
        for (std::int32_t openId : level.getOpenIds()) {
            // An id that names no level of the pack opens nothing.
            if (LevelInfo* next = pack->getLevel(openId)) openLevel(*next, false);
        }
    }

    // An equal score changes nothing, even when it comes with more stars.
    if (state.score > previous.score) {
        const int newStars = plausibleStars(state.stars);
        // The level is const here, so the pack's own entry is looked up by id to be changed.
        if (LevelInfo* entry = pack ? pack->getLevel(level.getId()) : nullptr) {
            entry->setScore(state.score);
            entry->setStars(static_cast<std::int8_t>(newStars));
            entry->setPassed(state.passed);
        }
        setInt(scoreKey, state.score, shift);
        setInt(starsKey, newStars, shift);
        setFloat(formatLevelTime(levelKey), -1.0f);

        // A level only ever moves up in the per-star counts: a better score with fewer stars
        // keeps it where it was. A player's own level is in none: a trivial one made and won
        // over and over would fill them.
        if (newStars > previous.stars && !PlayerPack::holds(level)) {
            // Going from 1 star to 3 lowers d_stars_1 by one and raises d_stars_3 by one. A level
            // that had 0 stars was in no count, so there is nothing to lower.
            if (previous.stars >= 1) {
                const std::string previousCountKey = formatStarsCount(previous.stars);
                // The rotation follows the star count, not the level: 8 for one star, 9 for two,
                // 10 for three, the same as getStarsCount reads with.
                const int previousShift = previous.stars + SHIFT;
                setInt(previousCountKey, std::max(0, getInt(previousCountKey, 0, previousShift) - 1), previousShift);
            }
            const std::string newCountKey = formatStarsCount(newStars);
            const int newShift = newStars + SHIFT;
            setInt(newCountKey, saturatedSum(getInt(newCountKey, 0, newShift), 1), newShift);
            // Listeners get the address of this local, so none may keep the pointer. The counts
            // are already written by now, and a listener that reads them sees the new ones.
            int starsCount = newStars;
            HistoryListener::getInstance().notify(STARS_COUNT_HISTORY_KEY, &starsCount);
        }
    }
    flush();
    return previous;
}

bool UserDataHandler::isLevelOpened(const LevelInfo& level, GameProcessor::State* state) const {
    const std::string levelKey = formatLevelData(level);
    const int shift = levelShift(level);
    const bool opened = getInt(formatLevelOpened(levelKey), 0, shift) != 0;
    if (state) {
        *state = GameProcessor::State();
        state->stars = plausibleStars(getInt(formatLevelStars(levelKey), 0, shift));
        state->time = getFloat(formatLevelTime(levelKey), 0);
        state->score = getInt(formatLevelScore(levelKey), -1, shift);
        // An absent score reads as -1 and so means not passed, while a stored 0 is a pass.
        state->passed = state->score >= 0;
    }
    return opened;
}

void UserDataHandler::openLevel(LevelInfo& level, bool flush) {
    // The store and the entry in memory change together; RunListing, for one, looks only at the
    // entry's flag.
    setInt(formatLevelOpened(formatLevelData(level)), 1, levelShift(level));
    level.setOpened(true);
    if (flush) this->flush();
}

int UserDataHandler::getStarsCount(int stars) const {
    return std::max(0, getInt(formatStarsCount(stars), 0, stars + SHIFT));
}

int UserDataHandler::getMoneyAmount() {
    // Stands for "no entry": setMoneyAmount stores nothing below 0, so it never writes this value.
    // A player who has spent everything has a stored 0 and is not given the starting amount again.
    const int absent = convertTo(-1, SHIFT);
    const int stored = store().getIntegerForKey(YOBAS_KEY, absent);
    if (stored == absent) {
        setMoneyAmount(DEFAULT_MONEY_AMOUNT);
        return DEFAULT_MONEY_AMOUNT;
    }
    return std::max(0, convertFrom(stored, SHIFT));
}

void UserDataHandler::setMoneyAmount(int amount) {
    setInt(YOBAS_KEY, std::max(0, amount), SHIFT);
    // Money is flushed at once, so that a reward is never lost to a kill right after a win.
    flush();
}

int UserDataHandler::addMoney(int delta) {
    // The event goes first: a listener that adds money itself (a reward unlocked by this very
    // change) is done before the amount is read, so both changes survive.
    HistoryListener::getInstance().notify(delta > 0 ? "earned" : "spent", &delta);
    // With 200 coins and a delta of -300 this gives 0, although the event carried the full -300.
    // Callers that must not overspend ask canAfford first, as performPurchase does.
    const int amount = saturatedSum(getMoneyAmount(), delta);
    setMoneyAmount(amount);
    return amount;
}

int UserDataHandler::getKeyAmount() {
    // 7 + 11 = 18, the rotation setKeyAmount writes with.
    const int shift = SHIFT + DEFAULT_KEY_SHIFT;
    const int absent = convertTo(-1, shift);
    const int stored = store().getIntegerForKey(KEYS_KEY, absent);
    if (stored == absent) {
        setKeyAmount(DEFAULT_KEY_AMOUNT);
        return DEFAULT_KEY_AMOUNT;
    }
    return std::max(0, convertFrom(stored, shift));
}

void UserDataHandler::setKeyAmount(int amount) {
    setInt(KEYS_KEY, std::max(0, amount), SHIFT + DEFAULT_KEY_SHIFT);
    flush();
}

int UserDataHandler::addKeys(int delta) {
    // Sent before the amount is read, for the same reason as in addMoney.
    HistoryListener::getInstance().notify(delta > 0 ? "keyearned" : "keyspent", &delta);
    const int amount = saturatedSum(getKeyAmount(), delta);
    setKeyAmount(amount);
    return amount;
}

bool UserDataHandler::canAfford(int price) { return getMoneyAmount() >= price; }

void UserDataHandler::performPurchase(PurchaseCallback* callback, int price, void* context) {
    // Opened before the payment because addMoney flushes by itself; without it the price could be
    // durable before the callback has stored what was bought.
    Transaction purchase;
    if (canAfford(price)) {
        // A price equal to the money is affordable and leaves 0. The price is taken even when
        // there is no callback to tell.
        addMoney(-price);
        if (callback) callback->internalPurchaseSuccess(price, context);
    } else if (callback) {
        callback->internalPurchaseFailed(price, context, PurchaseCallback::Reason::NOT_ENOUGH_MONEY);
    }
}

bool UserDataHandler::isAchievementGot(const Achievement& achievement) const {
    return getInt(formatAchievementGot(formatAchievement(achievement)), 0, SHIFT) == 1;
}

void UserDataHandler::updateAchievementData(const Achievement& achievement) {
    // The achievement has to be marked as got before this call. The stored flag is not consulted,
    // so each call for a got achievement pays the reward again.
    if (!achievement.isGot()) return;
    setInt(formatAchievementGot(formatAchievement(achievement)), 1, SHIFT);
    // Paying the reward flushes the money, and with it the flag written just before.
    addMoney(achievement.getReward());
}

}  // namespace Tavrino
