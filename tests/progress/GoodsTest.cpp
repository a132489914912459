#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "progress/Good.h"
#include "progress/GoodsPurchase.h"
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

/// Buying with the player's money in a store of its own, with the money events counted.
class GoodsTest : public TemporaryUserData {
protected:
    void SetUp() override {
        TemporaryUserData::SetUp();
        skin.setName("SandZazi");
        skin.setPrice(1500);
        hub.addNotifiable("spent", &spent);
    }

    int storedOwnership(const std::string& name) {
        const int absent = UserDataHandler::convertTo(0, SHIFT);
        return UserDataHandler::convertFrom(
            flushedView().getIntegerForKey(ZaziSkinHolder::formatSkinOpened(name), absent), SHIFT);
    }

    ZaziSkinHolder skins;
    PerkHolder perks;
    ZaziSkinHolder::Override skinsOverride{skins};
    PerkHolder::Override perksOverride{perks};
    ZaziSkinImpl skin;
    Magnifier magnifier;
    struct SpentCounter : Notifiable {
        void notify(void* payload) override { total += *static_cast<int*>(payload); }
        int total = 0;
    } spent;
};

TEST_F(GoodsTest, StoreEntryKeysAndRecordsFollowTheGood) {
    Good::GoodInfo fresh;
    EXPECT_EQ(fresh.getPrice(), 0);
    EXPECT_EQ(fresh.getAmount(), 1);
    EXPECT_TRUE(fresh.isStackable());
    EXPECT_TRUE(fresh.isAbleToBuy());

    magnifier.setAmount(3);
    Good::GoodInfo perkEntry = Good::GoodInfo::forPerk(magnifier);
    EXPECT_EQ(perkEntry.getNameKey(), "Magnifier_name");
    EXPECT_EQ(perkEntry.getDescriptionKey(), "Magnifier_desc");
    EXPECT_EQ(perkEntry.getPrice(), 5000);
    EXPECT_EQ(perkEntry.getAmount(), 3);

    Good::GoodInfo skinEntry = Good::GoodInfo::forSkin(skin);
    EXPECT_EQ(skinEntry.getName(), "SandZazi");
    EXPECT_EQ(skinEntry.getPrice(), 1500);
    EXPECT_EQ(skinEntry.getAmount(), 0);
    skin.setOpened(true);
    EXPECT_EQ(Good::GoodInfo::forSkin(skin).getAmount(), 1);
}

TEST_F(GoodsTest, ASkinIsPaidForOnceAndOnlyWithEnoughMoney) {
    const struct Case {
        const char* name;
        int money;
        bool owned;
        GoodsPurchase::Result result;
        int moneyAfter;
        bool ownedAfter;
    } cases[] = {
        {"more than the price", 2000, false, GoodsPurchase::Result::BOUGHT, 500, true},
        {"exactly the price", 1500, false, GoodsPurchase::Result::BOUGHT, 0, true},
        {"one short", 1499, false, GoodsPurchase::Result::NOT_ENOUGH_MONEY, 1499, false},
        {"already owned", 5000, true, GoodsPurchase::Result::ALREADY_OWNED, 5000, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        data().setMoneyAmount(each.money);
        skin.setOpened(each.owned);
        data().setInt(ZaziSkinHolder::formatSkinOpened(skin.getName()), 0, SHIFT);
        data().flush();

        EXPECT_EQ(GoodsPurchase::buySkin(skin), each.result);
        EXPECT_EQ(skin.getOpened(), each.ownedAfter);
        EXPECT_EQ(data().getMoneyAmount(), each.moneyAfter);
        // What was paid for survives a kill right after the purchase.
        EXPECT_EQ(storedOwnership(skin.getName()), each.result == GoodsPurchase::Result::BOUGHT ? 1 : 0);
    }
    EXPECT_EQ(spent.total, -3000);
}

TEST_F(GoodsTest, BuyingASkinDoesNotChangeTheWornSkin) {
    ZaziSkinImpl worn;
    worn.setName("Worn");
    skins.setDefaultSkin(&worn);
    data().setMoneyAmount(1500);
    ASSERT_EQ(GoodsPurchase::buySkin(skin), GoodsPurchase::Result::BOUGHT);
    EXPECT_EQ(skins.getCurrentSkin(), &worn);
}

TEST_F(GoodsTest, APerkUseCanBeBoughtAgainAndAgainAndIsStoredAtOnce) {
    data().setMoneyAmount(12000);
    magnifier.setAmount(3);
    EXPECT_EQ(GoodsPurchase::buyPerkUse(magnifier), GoodsPurchase::Result::BOUGHT);
    EXPECT_EQ(magnifier.getAmount(), 4);
    EXPECT_EQ(UserDataHandler::convertFrom(flushedView().getIntegerForKey("perk_Magnifier_amount", 0), SHIFT), 4);
    EXPECT_EQ(GoodsPurchase::buyPerkUse(magnifier), GoodsPurchase::Result::BOUGHT);
    EXPECT_EQ(GoodsPurchase::buyPerkUse(magnifier), GoodsPurchase::Result::NOT_ENOUGH_MONEY);
    EXPECT_EQ(magnifier.getAmount(), 5);
    EXPECT_EQ(data().getMoneyAmount(), 2000);
}

TEST_F(GoodsTest, AGoodPricedBelowZeroCostsNothingAndPaysNothing) {
    data().setMoneyAmount(100);
    skin.setPrice(-500);
    EXPECT_EQ(GoodsPurchase::buySkin(skin), GoodsPurchase::Result::BOUGHT);
    EXPECT_EQ(data().getMoneyAmount(), 100);
}

TEST_F(GoodsTest, PerkUsesNeverOverflow) {
    data().setMoneyAmount(5000);
    magnifier.setAmount(INT_MAX);
    GoodsPurchase::buyPerkUse(magnifier);
    EXPECT_EQ(magnifier.getAmount(), INT_MAX);
}

}  // namespace
}  // namespace Tavrino
