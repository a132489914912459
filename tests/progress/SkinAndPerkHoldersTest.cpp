/*
 * Checks that owned skins, remaining perk uses and the current choice of each come back from the
 * player's store. A holder works on skins or perks that live outside it: they are added first, and
 * restore() then fills them from the store, so it can only reach those already added. In the other
 * direction the update and choose calls write to the store. Both fixtures keep a holder of their
 * own and an override made from it for as long as a test runs.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/Magnifier.h"
#include "progress/PerkHolder.h"
#include "progress/UserDataHandler.h"
#include "progress/ZaziSkinHolder.h"
#include "progress/ZaziSkinImpl.h"
#include "tests/progress/support/TemporaryUserData.h"

namespace Tavrino {
namespace {

constexpr int SHIFT = UserDataHandler::SHIFT;

UserDataHandler& data() { return UserDataHandler::getInstance(); }

/// Three skins on a holder of the test's own: Free owned from the start, Red and Blue for sale,
/// Free the default.
class SkinHolderTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        const char* names[] = {"Free", "Red", "Blue"};
        for (int i = 0; i < 3; ++i) {
            skin[i].setName(names[i]);
            holder.addSkin(&skin[i]);
        }
        skin[0].setOpened(true);
        holder.setDefaultSkin(&skin[0]);
    }

    // Takes a plain int and not a bool, so a test can also store values other than 0 and 1.
    void storeOwned(const std::string& name, int value) {
        data().setInt(ZaziSkinHolder::formatSkinOpened(name), value, SHIFT);
    }

    ZaziSkinImpl skin[3];
    ZaziSkinHolder holder;
    // Declared after the holder it refers to: members are destroyed in reverse order, so the
    // override goes while the holder still exists.
    ZaziSkinHolder::Override override_{holder};
};

TEST_F(SkinHolderTest, KeysAreSpelledAsTheStoreKeepsThem) {
    EXPECT_EQ(ZaziSkinHolder::formatSkinOpened("NeonZazi"), "zazi_NeonZazi_opened");
    EXPECT_EQ(PerkHolder::formatPerkAmount("Magnifier"), "perk_Magnifier_amount");
}

TEST_F(SkinHolderTest, RestoreOwnsStoredSkinsAndWearsTheStoredOneOnlyWhenOwned) {
    const struct Case {
        const char* name;
        int redStored;
        int blueStored;
        const char* current;
        bool redOwned;
        bool blueOwned;
        // Index of the expected skin: 0 is Free, 1 Red, 2 Blue.
        int worn;
    } cases[] = {
        {"fresh install", 0, 0, nullptr, false, false, 0},
        {"bought and worn", 1, 0, "Red", true, false, 1},
        {"worn but never bought", 0, 1, "Red", false, true, 0},
        {"a stored value other than 1 owns nothing", 2, -1, "Blue", false, false, 0},
        {"an owned skin worn", 0, 0, "Free", false, false, 0},
        {"a name that matches no skin", 1, 1, "Gold", true, true, 0},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // New holder and skins for each case. Restoring never takes ownership away, so a skin
        // owned in one case would still be owned in the next.
        ZaziSkinHolder fresh;
        ZaziSkinImpl free, red, blue;
        free.setName("Free");
        free.setOpened(true);
        red.setName("Red");
        blue.setName("Blue");
        fresh.addSkins({&free, &red, &blue});
        fresh.setDefaultSkin(&free);
        storeOwned("Red", each.redStored);
        storeOwned("Blue", each.blueStored);
        // Written in each case, so that the name stored by the case before does not linger.
        data().setString(ZaziSkinHolder::CURRENT_ZAZI_KEY, each.current ? each.current : "");

        fresh.restore();
        EXPECT_TRUE(free.getOpened());
        EXPECT_EQ(red.getOpened(), each.redOwned);
        EXPECT_EQ(blue.getOpened(), each.blueOwned);
        ZaziSkin* expected[] = {&free, &red, &blue};
        // "Red" is worn only in the case that also stores 1 for it. A name that is not owned or
        // not known falls back to the default skin.
        EXPECT_EQ(fresh.getCurrentSkin(), expected[each.worn]);
    }
}

TEST_F(SkinHolderTest, ChoosingAndBuyingSurviveARestartAndOwnershipNeverShrinks) {
    skin[2].setOpened(true);
    holder.updateZaziSkinData(&skin[2]);
    holder.setCurrentSkin(&skin[2]);
    // A skin that is not owned is not stored as owned.
    holder.updateZaziSkinData(&skin[1]);
    data().flush();
    restart();

    // New skins that are not owned and a holder without a default, so ownership and choice below
    // can only come from the store.
    ZaziSkinImpl free, red, blue;
    free.setName("Free");
    red.setName("Red");
    blue.setName("Blue");
    ZaziSkinHolder next;
    next.addSkins({&free, &red, &blue});
    next.restore();
    EXPECT_TRUE(blue.getOpened());
    EXPECT_FALSE(red.getOpened());
    EXPECT_EQ(next.getCurrentSkin(), &blue);

    // A later restore from a store without the entry (a cloud restore) keeps what is owned.
    storeOwned("Blue", 0);
    next.restore();
    EXPECT_TRUE(blue.getOpened());
}

TEST_F(SkinHolderTest, ChoosingASkinIsDurableAtOnce) {
    skin[1].setOpened(true);
    // No flush follows in the test: the choice has to reach the file by itself.
    holder.setCurrentSkin(&skin[1]);
    // What a kill right after the choice keeps.
    EXPECT_EQ(flushedView().getStringForKey(ZaziSkinHolder::CURRENT_ZAZI_KEY, ""), "Red");
}

TEST_F(SkinHolderTest, TheListIsACopyInTheOrderAdded) {
    std::vector<ZaziSkin*> list = holder.getSkins();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[1], &skin[1]);
    list.clear();
    EXPECT_EQ(holder.getSkins().size(), 3u);
    // The default skin is the current one until another is chosen.
    EXPECT_EQ(holder.getCurrentSkin(), &skin[0]);
    // With no skins and no default there is no current skin, so a caller can get null.
    EXPECT_EQ(ZaziSkinHolder().getCurrentSkin(), nullptr);
}

class PerkHolderTest : public TemporaryUserData {
protected:
    PerkHolder holder;
    // Follows the holder for the same reason as in the skin fixture: it must be destroyed first.
    PerkHolder::Override override_{holder};
    Magnifier magnifier;
};

TEST_F(PerkHolderTest, RestoreReadsUsesWithTheDefaultForAFreshInstall) {
    const struct Case {
        const char* name;
        // Tells a missing entry from a stored 0: the first gives the 3 uses of a new player, the
        // second leaves 0, so spent uses do not come back.
        bool stored;
        int storedAmount;
        int expected;
    } cases[] = {
        {"fresh install", false, 0, 3},
        {"all spent", true, 0, 0},
        {"bought many", true, 41, 41},
        {"damaged below zero", true, -4, 0},
    };
    holder.addPerk(&magnifier);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        engine::KeyValueStore::getInstance().deleteValueForKey("perk_Magnifier_amount");
        if (each.stored) data().setInt("perk_Magnifier_amount", each.storedAmount, SHIFT);
        // An amount no case expects, so a restore that leaves the perk alone is noticed.
        magnifier.setAmount(99);
        holder.restore();
        EXPECT_EQ(magnifier.getAmount(), each.expected);
    }
}

TEST_F(PerkHolderTest, TheStoredCurrentPerkIsChosenAgainAndAnUnknownNameKeepsTheChoice) {
    holder.addPerks({&magnifier});
    // Unlike skins, perks have no default here: nothing is current until one is chosen.
    EXPECT_EQ(holder.getCurrentPerk(), nullptr);
    holder.setCurrentPerk(&magnifier);
    EXPECT_EQ(data().getString(PerkHolder::CURRENT_PERK_KEY, ""), "Magnifier");

    PerkHolder next;
    next.addPerk(&magnifier);
    next.restore();
    EXPECT_EQ(next.getCurrentPerk(), &magnifier);

    data().setString(PerkHolder::CURRENT_PERK_KEY, "Telescope");
    next.restore();
    EXPECT_EQ(next.getCurrentPerk(), &magnifier);
}

TEST_F(PerkHolderTest, StoringUsesIsDurableAtOnce) {
    magnifier.setAmount(7);
    holder.updatePerkData(&magnifier);
    // The file holds the transformed integer, so it is decoded with the SHIFT it was written with.
    EXPECT_EQ(UserDataHandler::convertFrom(flushedView().getIntegerForKey("perk_Magnifier_amount", 0), SHIFT), 7);
}

}  // namespace
}  // namespace Tavrino
