#pragma once

namespace Tavrino {

class Perk;
class ZaziSkin;

/// Buying goods with money: the payment through `UserDataHandler::performPurchase`, then what
/// the good gives. Buying never changes the current skin or perk; the player chooses an owned
/// skin in the store.
class GoodsPurchase {
public:
    enum class Result { BOUGHT, NOT_ENOUGH_MONEY, ALREADY_OWNED };

    /// Pays the skin's price and makes it owned, durably. A skin already owned costs nothing.
    static Result buySkin(ZaziSkin& skin);
    /// Pays one use's price and adds the use, durably.
    static Result buyPerkUse(Perk& perk);

    /// What a paid skin gives: owned from now on, stored. For callers that took the money
    /// themselves (the store, after its confirmation dialog).
    static void deliverSkin(ZaziSkin& skin);
    /// What a paid perk use gives: one more use, stored.
    static void deliverPerkUse(Perk& perk);
};

}  // namespace Tavrino
