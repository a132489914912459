#include "progress/GoodsPurchase.h"

#include <algorithm>
#include <climits>

#include "progress/Perk.h"
#include "progress/PerkHolder.h"
#include "progress/UserDataHandler.h"
#include "progress/ZaziSkin.h"
#include "progress/ZaziSkinHolder.h"

namespace Tavrino {

namespace {

/// Hears whether the money was taken.
class PaymentResult : public UserDataHandler::PurchaseCallback {
public:
    void internalPurchaseSuccess(int, void*) override { paid = true; }
    void internalPurchaseFailed(int, void*, Reason) override { paid = false; }

    bool paid = false;
};

/// A price below zero would pay the player for buying.
bool pay(int price) {
    PaymentResult result;
    UserDataHandler::getInstance().performPurchase(&result, std::max(0, price), nullptr);
    return result.paid;
}

}  // namespace

GoodsPurchase::Result GoodsPurchase::buySkin(ZaziSkin& skin) {
    if (skin.getOpened()) return Result::ALREADY_OWNED;
    // Paid and owned are kept together, or not at all.
    UserDataHandler::Transaction purchase;
    if (!pay(skin.getPrice())) return Result::NOT_ENOUGH_MONEY;
    deliverSkin(skin);
    return Result::BOUGHT;
}

GoodsPurchase::Result GoodsPurchase::buyPerkUse(Perk& perk) {
    UserDataHandler::Transaction purchase;
    if (!pay(perk.getPrice())) return Result::NOT_ENOUGH_MONEY;
    deliverPerkUse(perk);
    return Result::BOUGHT;
}

void GoodsPurchase::deliverSkin(ZaziSkin& skin) {
    skin.setOpened(true);
    ZaziSkinHolder::getInstance().updateZaziSkinData(&skin);
}

void GoodsPurchase::deliverPerkUse(Perk& perk) {
    perk.setAmount(perk.getAmount() < INT_MAX ? perk.getAmount() + 1 : INT_MAX);
    PerkHolder::getInstance().updatePerkData(&perk);
}

}  // namespace Tavrino
