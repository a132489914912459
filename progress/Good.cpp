/*
 * Copies a skin's or perk's current name, price and amount into a store entry; the entry does not
 * follow later changes to the good.
 */
#include "progress/Good.h"

#include "progress/Perk.h"
#include "progress/UserDataHandler.h"
#include "progress/ZaziSkin.h"

namespace Tavrino::Good {

GoodInfo GoodInfo::forSkin(const ZaziSkin& skin) {
    GoodInfo info;
    info.setAmount(skin.getOpened() ? 1 : 0);
    info.setName(skin.getName());
    info.setPrice(skin.getPrice());
    return info;
}

GoodInfo GoodInfo::forPerk(const Perk& perk) {
    GoodInfo info;
    info.setAmount(perk.getAmount());
    info.setName(perk.getName());
    info.setPrice(perk.getPrice());
    info.setStackable(true);
    return info;
}

// The good's own name forms the key, so renaming a good also needs matching entries in the goods
// bundle.
std::string GoodInfo::getNameKey() const { return UserDataHandler::defaultFormat(name, NAME_KEY); }

std::string GoodInfo::getDescriptionKey() const { return UserDataHandler::defaultFormat(name, DESC_KEY); }

}  // namespace Tavrino::Good
