#pragma once

#include "progress/UserDataHandler.h"

namespace Tavrino {

class Perk;
class ZaziSkin;

/// Buying goods with money, as the store does it: the payment through
/// `UserDataHandler::performPurchase`, what the good gives once paid, and then the buyer hears
/// how it went, before the call returns, with the good as the context. Buying never changes the
/// current skin or perk; the player chooses an owned skin in the store.
class GoodsPurchase {
public:
    /// What the skin costs: its price, or nothing for a price below zero.
    static int priceOf(const ZaziSkin& skin);
    /// What one use of the perk costs: its price, or nothing for a price below zero.
    static int priceOf(const Perk& perk);

    /// Pays the skin's price and makes it owned, durably together with the payment.
    static void buySkin(ZaziSkin& skin, UserDataHandler::PurchaseCallback& buyer);
    /// Pays one use's price and adds the use, durably together with the payment.
    static void buyPerkUse(Perk& perk, UserDataHandler::PurchaseCallback& buyer);
};

}  // namespace Tavrino
