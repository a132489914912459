#include "progress/GoodsPurchase.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkin.h"
#include "progress/ZaziSkinHolder.h"

namespace Tavrino {

namespace {

/// Hands the good over as soon as the money is taken, inside the payment's transaction, so
/// that the buyer already finds it given.
class Counter : public UserDataHandler::PurchaseCallback {
public:
    Counter(UserDataHandler::PurchaseCallback& buyer, std::function<void()> handOver)
        : buyer_(buyer), handOver_(std::move(handOver)) {}

    void internalPurchaseSuccess(int price, void* context) override {
        handOver_();
        buyer_.internalPurchaseSuccess(price, context);
    }
    void internalPurchaseFailed(int price, void* context, Reason reason) override {
        buyer_.internalPurchaseFailed(price, context, reason);
    }

private:
    UserDataHandler::PurchaseCallback& buyer_;
    std::function<void()> handOver_;
};

/// A price below zero would pay the player for buying.
int payable(int price) { return std::max(0, price); }

}  // namespace

int GoodsPurchase::priceOf(const ZaziSkin& skin) { return payable(skin.getPrice()); }

int GoodsPurchase::priceOf(const Perk& perk) { return payable(perk.getPrice()); }

void GoodsPurchase::buySkin(ZaziSkin& skin, UserDataHandler::PurchaseCallback& buyer) {
    Counter counter(buyer, [&skin] {
        skin.setOpened(true);
        ZaziSkinHolder::getInstance().updateZaziSkinData(&skin);
    });
    UserDataHandler::getInstance().performPurchase(&counter, priceOf(skin), &skin);
}

void GoodsPurchase::buyPerkUse(Perk& perk, UserDataHandler::PurchaseCallback& buyer) {
    Counter counter(buyer, [&perk] {
        perk.setAmount(perk.getAmount() < INT_MAX ? perk.getAmount() + 1 : INT_MAX);
        PerkHolder::getInstance().updatePerkData(&perk);
    });
    UserDataHandler::getInstance().performPurchase(&counter, priceOf(perk), &perk);
}

}  // namespace Tavrino
