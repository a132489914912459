/*
 * Checks how stored progress becomes open and passed levels, how a restore fills the holders, and
 * what follows once an achievement is got. Tests write entries through data(), load or restore
 * through the manager, then look at the objects and at the flushed store. Integers are stored with
 * a shift that the reader must repeat: id plus SHIFT for levels, SHIFT alone for the other goods
 * and achievements, and 0 for the sound switch. The achievement tests let several callbacks write
 * to one log, which proves their sequence and not just that they ran.
 */
#include "progress/GameProcessManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/RefPtr.h"
#include "engine/platform/HostBridge.h"
#include "progress/Magnifier.h"
#include "progress/NotificationLayer.h"
#include "progress/PerkHolder.h"
#include "progress/UserDataHandler.h"
#include "progress/ZaziSkinHolder.h"
#include "progress/ZaziSkinImpl.h"
#include "services/AudioManager.h"
#include "tests/progress/support/TemporaryUserData.h"
#include "tests/progress/support/TestSubscribers.h"
#include "tests/services/FixtureAssetRoot.h"
#include "tests/services/support/RecordingHost.h"

namespace Tavrino {
namespace {

constexpr int SHIFT = UserDataHandler::SHIFT;

UserDataHandler& data() { return UserDataHandler::getInstance(); }

/// Writes to the order of events the test follows.
class BannerLayer : public NotificationLayer {
public:
    static BannerLayer* create() { return engine::createNode<BannerLayer>(); }
    // The log entry comes before the callback, and both are optional, so a test sets just what it
    // wants to observe.
    void notifyAboutAchievement(Achievement* achievement) override {
        if (log) log->push_back("banner " + achievement->getName());
        if (onBanner) onBanner(*achievement);
    }
    std::vector<std::string>* log = nullptr;
    std::function<void(Achievement&)> onBanner;
};

/// A manager of the test's own over the test's store, hub, holders and a recording host on the
/// game's bridge, with the pack "chain": 1 (open by default) opens 2, 2 opens 3, 3 opens 4 and
/// 2, 4 opens 1, and 5 is open by default.
class GameProcessManagerTest : public TemporaryUserData {
protected:
    // A negative `opened` or `score` leaves that entry out of the store. Stars depend on the
    // score: with a score of -1 the stars argument is ignored.
    void storeLevel(int id, int opened, int score, int stars) {
        const std::string key = fmt::format("chain_{}", id);
        if (opened >= 0) data().setInt(key + "_opened", opened, id + SHIFT);
        if (score >= 0) {
            data().setInt(key + "_score", score, id + SHIFT);
            data().setInt(key + "_stars", stars, id + SHIFT);
        }
    }

    bool storedOpened(int id) {
        // The fallback is a converted 0, so a missing entry converts back to 0 and counts as not
        // open. The shift has to be the same id + SHIFT that storeLevel() writes with.
        const int absent = UserDataHandler::convertTo(0, id + SHIFT);
        return UserDataHandler::convertFrom(flushedView().getIntegerForKey(fmt::format("chain_{}_opened", id), absent),
                                            id + SHIFT) == 1;
    }

    Loc::FixtureAssetRoot fixtures;
    // Member order matters here. The overrides refer to the holders, so they are declared after
    // them and are destroyed before them; the manager comes last and goes first, while the holders
    // and the host still exist.
    ZaziSkinHolder skins;
    PerkHolder perks;
    ZaziSkinHolder::Override skinsOverride{skins};
    PerkHolder::Override perksOverride{perks};
    RecordingHost host{engine::HostBridge::getInstance()};
    GameProcessManager manager;
};

TEST_F(GameProcessManagerTest, LoadingMergesStoredProgressAndRepairsMissingOpenings) {
    /// A level's stored entries; -1 leaves an entry out.
    struct Stored {
        int id, opened, score, stars;
    };
    const struct Case {
        const char* name;
        std::vector<Stored> store;
        std::vector<int> opened;  ///< levels 1..5
        std::vector<int> passed;
    } cases[] = {
        {"fresh install", {}, {1, 0, 0, 0, 1}, {0, 0, 0, 0, 0}},
        {"first level passed, its successor never stored open", {{1, -1, 120, 2}}, {1, 1, 0, 0, 1}, {1, 0, 0, 0, 0}},
        {"a successor with a lower id", {{3, 1, 0, 0}}, {1, 1, 1, 1, 1}, {0, 0, 1, 0, 0}},
        {"opened but not passed opens nothing more", {{2, 1, -1, 0}}, {1, 1, 0, 0, 1}, {0, 0, 0, 0, 0}},
        {"a level open by default stays open whatever is stored", {{1, 0, -1, 0}, {5, 0, -1, 0}},
         {1, 0, 0, 0, 1}, {0, 0, 0, 0, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The cases share one store, and loading itself writes repaired openings into it. Without
        // clearing all three entries of the five levels, an opening from one case would show up in
        // the next.
        for (int id = 1; id <= 5; ++id) {
            for (const char* entry : {"opened", "score", "stars"}) {
                engine::KeyValueStore::getInstance().deleteValueForKey(fmt::format("chain_{}_{}", id, entry));
            }
        }
        for (const Stored& level : each.store) storeLevel(level.id, level.opened, level.score, level.stars);
        data().flush();

        PackInfo* pack = manager.loadBasePackSpec("packs/chain");
        ASSERT_EQ(manager.getBasePackSpec(), pack);
        ASSERT_EQ(pack->getLevels().size(), 5u);
        for (int id = 1; id <= 5; ++id) {
            SCOPED_TRACE(fmt::format("level {}", id));
            const LevelInfo& level = *pack->getLevel(id);
            // The expected vectors start at index 0 while level ids start at 1, hence id - 1.
            EXPECT_EQ(level.getOpened(), each.opened[id - 1] == 1);
            EXPECT_EQ(level.getPassed(), each.passed[id - 1] == 1);
            // The repaired openings are durable; open-by-default levels need no entry.
            if (!level.getForceOpened()) {
                EXPECT_EQ(storedOpened(id), level.getOpened());
            }
        }
    }
}

TEST_F(GameProcessManagerTest, LoadingCarriesScoresAndStarsIntoTheCatalogue) {
    // Level 2 has a score and so counts as passed, which is why level 3 is expected open below
    // although nothing was stored for it. Its score stays at -1, the value of a level without a
    // stored one.
    storeLevel(2, 1, 4200, 3);
    engine::RefPtr<PackInfo> pack = manager.loadPackSpec("packs/chain");
    // loadPackSpec() hands the pack to the caller only; it does not become the manager's base
    // pack.
    EXPECT_EQ(manager.getBasePackSpec(), nullptr);
    EXPECT_EQ(pack->getLevel(2)->getScore(), 4200);
    EXPECT_EQ(pack->getLevel(2)->getStars(), 3);
    EXPECT_EQ(pack->getLevel(3)->getScore(), -1);
    EXPECT_TRUE(pack->getLevel(3)->getOpened());
}

TEST_F(GameProcessManagerTest, APackFileThatCannotBeUsedGivesAnEmptyPackAtItsPath) {
    // A missing folder and an unreadable pack file end alike: the caller gets a pack object, not
    // null, that keeps the requested path and has no levels.
    for (const char* folder : {"packs/nowhere", "packs/broken-json"}) {
        SCOPED_TRACE(folder);
        engine::RefPtr<PackInfo> pack = manager.loadPackSpec(folder);
        ASSERT_NE(pack.get(), nullptr);
        EXPECT_EQ(pack->getPackPath(), folder);
        EXPECT_TRUE(pack->getLevels().empty());
    }
}

TEST_F(GameProcessManagerTest, ANewBasePackReplacesTheOldOne) {
    engine::RefPtr<PackInfo> first = manager.loadBasePackSpec("packs/chain");
    // The count is taken as a baseline instead of being compared with a fixed number. After the
    // second load it must be exactly one lower: the manager has let go, and `first` still keeps
    // the old pack alive.
    const unsigned heldByCallerAndManager = first->getReferenceCount();
    manager.loadBasePackSpec("packs/tiny");
    EXPECT_EQ(first->getReferenceCount(), heldByCallerAndManager - 1);
    EXPECT_EQ(manager.getBasePackSpec()->getInternalName(), "tiny.pack");
}

TEST_F(GameProcessManagerTest, RestoreBringsBackAchievementsSkinsPerksAndSoundSwitches) {
    ScriptedAchievement got("GotAchievement", 0), notGot("NotGotAchievement", 0);
    hub.addAchievement("bubble", &got);
    hub.addAchievement("bubble", &notGot);
    // Set in memory but not stored, so the restore has to overwrite it with false. Leaving the
    // flag untouched would pass unnoticed if it started as false.
    notGot.setGot(true);
    data().setInt("ach_GotAchievement_got", 1, SHIFT);

    ZaziSkinImpl red;
    red.setName("Red");
    skins.addSkin(&red);
    data().setInt("zazi_Red_opened", 1, SHIFT);
    // The worn skin is stored by name, as a plain string without a shift. The name must match the
    // one given to `red`, which has to be in the holder before the restore.
    data().setString("zazi_current_key", "Red");

    Magnifier magnifier;
    perks.addPerk(&magnifier);
    data().setInt("perk_Magnifier_amount", 11, SHIFT);

    data().setInt(AudioManager::SOUNDS_ENABLED, 0, 0);
    data().flush();

    manager.restoreUserData(nullptr);
    EXPECT_TRUE(got.isGot());
    EXPECT_FALSE(notGot.isGot());
    EXPECT_TRUE(red.getOpened());
    EXPECT_EQ(skins.getCurrentSkin(), &red);
    EXPECT_EQ(magnifier.getAmount(), 11);
    EXPECT_FALSE(AudioManager::getInstance().areSoundsEnabled());

    // AudioManager is a singleton that outlives this test, so the switch is turned on again and
    // read back, or later tests would run with sounds off.
    data().setInt(AudioManager::SOUNDS_ENABLED, 1, 0);
    AudioManager::getInstance().restore();
}

TEST_F(GameProcessManagerTest, AnAchievementNotGotIsNotHandedOn) {
    ScriptedAchievement pending("PendingAchievement", 100);
    RecordingSubscriber achievements;
    hub.addNotifiable("ach", &achievements);
    // Compared with the balance before the calls, so the check does not depend on what a new store
    // starts with. The pending achievement's reward of 100 must not appear in it.
    const int money = data().getMoneyAmount();

    manager.notifyAboutAchievement(&pending);
    manager.notifyAboutAchievement(nullptr);
    EXPECT_EQ(data().getMoneyAmount(), money);
    EXPECT_FALSE(data().isAchievementGot(pending));
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(achievements.payloads.empty());
}

TEST_F(GameProcessManagerTest, AGotAchievementIsStoredPaidReportedAndCountedInThatOrder) {
    const struct Case {
        const char* name;
        bool withBanner;
    } cases[] = {{"no banner overlay", false}, {"with the banner overlay", true}};
    RecordingSubscriber counter;
    hub.addNotifiable("ach", &counter);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case uses its own name, so the "got" entry stored by the first case cannot satisfy
        // the check in the second.
        ScriptedAchievement achievement(std::string("Reward") + (each.withBanner ? "Shown" : "Quiet"), 700);
        achievement.setGot(true);
        host.messages.clear();
        std::vector<std::string> order;
        counter.reaction = [&] { order.push_back("ach"); };
        host.reaction = [&](const std::string& message) { order.push_back(message); };
        engine::RefPtr<BannerLayer> banner = BannerLayer::create();
        banner->log = &order;
        // Stored and paid, durably, before anyone hears of it.
        banner->onBanner = [&](Achievement& shown) {
            EXPECT_TRUE(data().isAchievementGot(shown));
        };
        // A null layer stands for a game without the banner overlay; storing, paying and reporting
        // must work the same without it.
        manager.setNotificationLayer(each.withBanner ? banner.get() : nullptr);
        const int money = data().getMoneyAmount();

        manager.notifyAboutAchievement(&achievement);
        EXPECT_EQ(data().getMoneyAmount(), money + 700);
        EXPECT_EQ(UserDataHandler::convertFrom(flushedView().getIntegerForKey(
                                                   "ach_" + achievement.getName() + "_got", 0), SHIFT), 1);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].first, "unlockAchievement");
        EXPECT_EQ(host.messages[0].second, engine::Value(engine::ValueMap{{"name", achievement.getName()}}));
        std::vector<std::string> expected = {"unlockAchievement", "ach"};
        // The banner goes to the front: with the overlay the order is banner, "unlockAchievement",
        // "ach".
        if (each.withBanner) expected.insert(expected.begin(), "banner " + achievement.getName());
        EXPECT_EQ(order, expected);
        // Both callbacks hold references to this round's `order`, while the host and the counter
        // live on after the round, so they are cleared before it ends.
        host.reaction = nullptr;
        counter.reaction = nullptr;
    }
}

TEST_F(GameProcessManagerTest, TheAchievementForAchievementsIsHandedOnInsideTheFirstHandOff) {
    ScriptedAchievement first("FirstAchievement", 10);
    ScriptedAchievement forAchievements("AchievementForAchievements", 20);
    hub.addAchievement("bubble", &first);
    hub.addAchievement("ach", &forAchievements);
    // Has to come before the notify below: it is what connects the manager to achievements got
    // through this hub.
    manager.listenForAchievements(hub);
    std::vector<std::string> order;
    engine::RefPtr<BannerLayer> banner = BannerLayer::create();
    banner->log = &order;
    manager.setNotificationLayer(banner.get());
    host.reaction = [&](const std::string& message) { order.push_back(message); };
    const int money = data().getMoneyAmount();

    // A single "bubble" sets off the whole chain. Handing on the first achievement raises "ach",
    // which completes the second one, so its banner and host message follow the first one's, and
    // the money grows by 10 + 20 = 30.
    hub.notify("bubble");
    EXPECT_EQ(order, (std::vector<std::string>{"banner FirstAchievement", "unlockAchievement",
                                               "banner AchievementForAchievements", "unlockAchievement"}));
    EXPECT_EQ(data().getMoneyAmount(), money + 30);
    EXPECT_TRUE(data().isAchievementGot(forAchievements));
    // The callback refers to the local `order`, and the host belongs to the fixture and lives
    // longer.
    host.reaction = nullptr;
}

}  // namespace
}  // namespace Tavrino
