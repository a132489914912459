/*
 * Buys skins and perk uses through GoodsPurchase and checks the money, the good, the buyer's
 * callback and the flushed store after each attempt. The steps have a fixed order: the price is
 * taken, the good is handed over, both are flushed together, and the buyer hears of a finished
 * purchase. RecordingBuyer notes the answers, and its `heard` hook looks at the good at the very
 * moment of success. Other tests cover prices below zero, repeated purchases and the largest
 * possible amount.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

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

/// Hears how each purchase went, as the store does, and what the good held at that moment.
struct RecordingBuyer : UserDataHandler::PurchaseCallback {
    // The price and context are noted before `heard` runs, so the hook may rely on them. A refusal
    // does not call the hook.
    void internalPurchaseSuccess(int price, void* context) override {
        paid.push_back(price);
        contexts.push_back(context);
        if (heard) heard();
    }
    void internalPurchaseFailed(int price, void* context, Reason) override {
        refused.push_back(price);
        contexts.push_back(context);
    }
    std::vector<int> paid;
    std::vector<int> refused;
    std::vector<void*> contexts;
    std::function<void()> heard;
};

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
        // A converted 0 as the fallback makes a missing entry read back as 0, meaning not owned.
        const int absent = UserDataHandler::convertTo(0, SHIFT);
        return UserDataHandler::convertFrom(
            flushedView().getIntegerForKey(ZaziSkinHolder::formatSkinOpened(name), absent), SHIFT);
    }

    ZaziSkinHolder skins;
    PerkHolder perks;
    // Declared after the holders they refer to, so that they are destroyed first.
    ZaziSkinHolder::Override skinsOverride{skins};
    PerkHolder::Override perksOverride{perks};
    ZaziSkinImpl skin;
    Magnifier magnifier;
    struct SpentCounter : Notifiable {
        // The payload is taken as a pointer to an int holding the change in money, which is
        // negative for spending.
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
    // A skin's amount stands for ownership: 0 while it is closed and 1 once it is opened.
    EXPECT_EQ(skinEntry.getAmount(), 0);
    skin.setOpened(true);
    // A new entry is built here because the check is on what forSkin() reads from the skin after
    // the change.
    EXPECT_EQ(Good::GoodInfo::forSkin(skin).getAmount(), 1);
}

TEST_F(GoodsTest, ASkinIsPaidForOnlyWithEnoughMoneyAndTheBuyerHearsWhichWithTheSkin) {
    const struct Case {
        const char* name;
        int money;
        bool bought;
        int moneyAfter;
    } cases[] = {
        {"more than the price", 2000, true, 500},
        {"exactly the price", 1500, true, 0},
        {"one short", 1499, false, 1499},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        data().setMoneyAmount(each.money);
        // The skin and the store are shared by all cases, so ownership is reset both in memory and
        // in the store, and flushed. Otherwise the refused case would find the skin bought
        // earlier.
        skin.setOpened(false);
        data().setInt(ZaziSkinHolder::formatSkinOpened(skin.getName()), 0, SHIFT);
        data().flush();
        RecordingBuyer buyer;
        bool ownedWhenHeard = false;
        buyer.heard = [this, &ownedWhenHeard] { ownedWhenHeard = skin.getOpened(); };

        GoodsPurchase::buySkin(skin, buyer);
        // Whole lists are compared, so a second callback, or one of the wrong kind, fails as well.
        // The refused buyer is told the price of 1500 too.
        EXPECT_EQ(buyer.paid, each.bought ? std::vector<int>{1500} : std::vector<int>{});
        EXPECT_EQ(buyer.refused, each.bought ? std::vector<int>{} : std::vector<int>{1500});
        // The context is the address of the good itself, for a success and a refusal alike, which
        // lets one buyer tell several goods apart.
        EXPECT_EQ(buyer.contexts, std::vector<void*>{&skin});
        EXPECT_EQ(ownedWhenHeard, each.bought) << "the buyer hears of a purchase whose good is given";
        EXPECT_EQ(skin.getOpened(), each.bought);
        EXPECT_EQ(data().getMoneyAmount(), each.moneyAfter);
        // What was paid for survives a kill right after the purchase.
        EXPECT_EQ(storedOwnership(skin.getName()), each.bought ? 1 : 0);
    }
    // Two purchases of 1500 were made, each reported as -1500. Neither the refusal nor setting the
    // money directly may add to this total.
    EXPECT_EQ(spent.total, -3000);
}

TEST_F(GoodsTest, BuyingASkinDoesNotChangeTheWornSkin) {
    ZaziSkinImpl worn;
    worn.setName("Worn");
    // No skin has been chosen, so the default one counts as worn; the purchase must not put the
    // new skin in its place.
    skins.setDefaultSkin(&worn);
    data().setMoneyAmount(1500);
    RecordingBuyer buyer;
    GoodsPurchase::buySkin(skin, buyer);
    ASSERT_EQ(buyer.paid.size(), 1u);
    EXPECT_EQ(skins.getCurrentSkin(), &worn);
}

TEST_F(GoodsTest, APerkUseCanBeBoughtAgainAndAgainAndIsStoredAtOnce) {
    // Enough for two uses at 5000 each: 12000 falls to 7000 and then to 2000, and the third
    // attempt is refused. The amount goes from 3 to 4 to 5.
    data().setMoneyAmount(12000);
    magnifier.setAmount(3);
    RecordingBuyer buyer;
    int amountWhenHeard = 0;
    buyer.heard = [this, &amountWhenHeard] { amountWhenHeard = magnifier.getAmount(); };
    GoodsPurchase::buyPerkUse(magnifier, buyer);
    EXPECT_EQ(magnifier.getAmount(), 4);
    EXPECT_EQ(amountWhenHeard, 4) << "the store shows the amount it finds when it hears";
    EXPECT_EQ(UserDataHandler::convertFrom(flushedView().getIntegerForKey("perk_Magnifier_amount", 0), SHIFT), 4);
    GoodsPurchase::buyPerkUse(magnifier, buyer);
    GoodsPurchase::buyPerkUse(magnifier, buyer);
    EXPECT_EQ(buyer.paid, (std::vector<int>{5000, 5000}));
    EXPECT_EQ(buyer.refused, std::vector<int>{5000});
    EXPECT_EQ(buyer.contexts, (std::vector<void*>{&magnifier, &magnifier, &magnifier}));
    EXPECT_EQ(magnifier.getAmount(), 5);
    EXPECT_EQ(data().getMoneyAmount(), 2000);
}

/// The money a kill at this moment would leave in the store file.
int flushedMoney(engine::KeyValueStore& file) {
    return UserDataHandler::convertFrom(file.getIntegerForKey("yobas", 0), SHIFT);
}

TEST_F(GoodsTest, APurchaseIsKeptWholeOrNotAtAllWhateverMomentAKillComesAt) {
    // Each good looks at the store file at the moment it is handed over, after the payment:
    // a kill then must find the money not yet taken, and after the purchase both are there.
    struct PeekingSkin : ZaziSkinImpl {
        void setOpened(bool opened) override {
            // Peeks before passing the call on, so it sees the file as it is while the skin is
            // still closed. Calls that close the skin are not counted.
            if (opened && peek) moneyOnHandOver = peek();
            ZaziSkinImpl::setOpened(opened);
        }
        std::function<int()> peek;
        // Stays at -1 if the hand-over never happens, a value that cannot be mistaken for the
        // expected 6000.
        int moneyOnHandOver = -1;
    };
    struct PeekingMagnifier : Magnifier {
        void setAmount(int amount) override {
            if (peek) moneyOnHandOver = peek();
            Magnifier::setAmount(amount);
        }
        std::function<int()> peek;
        int moneyOnHandOver = -1;
    };
    const struct Case {
        const char* name;
        bool isSkin;
    } cases[] = {
        {"a skin", true},
        {"a perk use", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        PeekingSkin peekingSkin;
        peekingSkin.setName("PeekZazi");
        peekingSkin.setPrice(5000);
        PeekingMagnifier peekingMagnifier;
        // Done before `peek` is set, so giving the starting amount is not recorded as a hand-over.
        peekingMagnifier.setAmount(3);
        data().setMoneyAmount(6000);
        // Puts 6000 into the file as the known starting point. Without this flush the peek would
        // find an older balance.
        data().flush();
        peekingSkin.peek = [this] { return flushedMoney(flushedView()); };
        peekingMagnifier.peek = peekingSkin.peek;
        RecordingBuyer buyer;

        if (each.isSkin) {
            GoodsPurchase::buySkin(peekingSkin, buyer);
        } else {
            GoodsPurchase::buyPerkUse(peekingMagnifier, buyer);
        }
        ASSERT_EQ(buyer.paid.size(), 1u);
        const int moneyOnHandOver = each.isSkin ? peekingSkin.moneyOnHandOver : peekingMagnifier.moneyOnHandOver;
        // The file must still hold 6000 during the hand-over, though 5000 has been taken in
        // memory. A flush between payment and hand-over would show 1000 here, and a kill at that
        // point would cost the player the money without the good.
        EXPECT_EQ(moneyOnHandOver, 6000) << "the money was stored as paid before the good was";
        engine::KeyValueStore& file = flushedView();
        EXPECT_EQ(flushedMoney(file), 1000);
        if (each.isSkin) {
            EXPECT_EQ(storedOwnership("PeekZazi"), 1);
        } else {
            EXPECT_EQ(UserDataHandler::convertFrom(file.getIntegerForKey("perk_Magnifier_amount", 0), SHIFT), 4);
        }
    }
}

TEST_F(GoodsTest, AGoodPricedBelowZeroCostsNothingAndPaysNothing) {
    data().setMoneyAmount(100);
    skin.setPrice(-500);
    // Negative prices are raised to 0. If -500 were used as it is, buying would lift the balance
    // from 100 to 600.
    EXPECT_EQ(GoodsPurchase::priceOf(skin), 0);
    RecordingBuyer buyer;
    GoodsPurchase::buySkin(skin, buyer);
    // The buyer hears the price really charged, 0, and not the -500 set on the skin.
    EXPECT_EQ(buyer.paid, std::vector<int>{0});
    EXPECT_TRUE(skin.getOpened());
    EXPECT_EQ(data().getMoneyAmount(), 100);
}

TEST_F(GoodsTest, APerkUsePricedBelowZeroCostsNothingAndPaysNothing) {
    data().setMoneyAmount(100);
    magnifier.setPrice(-500);
    magnifier.setAmount(3);
    // Perks have their own priceOf() call, so the floor at 0 is checked for them separately; the
    // use is still given and 3 becomes 4.
    EXPECT_EQ(GoodsPurchase::priceOf(magnifier), 0);
    RecordingBuyer buyer;
    GoodsPurchase::buyPerkUse(magnifier, buyer);
    EXPECT_EQ(buyer.paid, std::vector<int>{0});
    EXPECT_EQ(magnifier.getAmount(), 4);
    EXPECT_EQ(data().getMoneyAmount(), 100);
}

TEST_F(GoodsTest, PerkUsesNeverOverflow) {
    data().setMoneyAmount(5000);
    // One more use would exceed the range of int, and signed overflow is undefined behaviour in
    // C++, so the amount has to stay where it is.
    magnifier.setAmount(INT_MAX);
    RecordingBuyer buyer;
    GoodsPurchase::buyPerkUse(magnifier, buyer);
    EXPECT_EQ(magnifier.getAmount(), INT_MAX);
}

}  // namespace
}  // namespace Tavrino
