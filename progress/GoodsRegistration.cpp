/*
 * Creates the goods and gives each to its holder in two steps: a raw pointer joins the list, then
 * the `unique_ptr` moves in for ownership. Built-in skins get their price and ownership here,
 * while catalogue skins bring their own from the parser. Each run makes a fresh set of goods
 * without looking for earlier ones, so it must happen once.
 */
#include "progress/GoodsRegistration.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "presentation/BallZazi.h"
#include "presentation/DefaultZaziSkin.h"
#include "presentation/HypnoticZazi.h"
#include "presentation/NeonZazi.h"
#include "progress/JSONZaziParser.h"
#include "progress/Magnifier.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkinHolder.h"

namespace Tavrino {

namespace {

constexpr int NEON_ZAZI_PRICE = 20000;
constexpr int HYPNOTIC_ZAZI_PRICE = 25000;

ZaziSkin* addSkin(ZaziSkinHolder& holder, std::unique_ptr<ZaziSkin> skin, int price, bool owned) {
    skin->setPrice(price);
    skin->setOpened(owned);
    // Taken before the move below, which leaves `skin` empty. The pointer stays good because the
    // holder keeps the object.
    ZaziSkin* added = skin.get();
    holder.addSkin(added);
    holder.keep(std::move(skin));
    return added;
}

void registerSkins(ZaziSkinHolder& holder) {
    addSkin(holder, std::make_unique<DefaultZaziSkin>(), 0, true);
    holder.setDefaultSkin(addSkin(holder, std::make_unique<BallZazi>(), 0, true));

    // Skin names key the player's ownership, so a catalogue skin may not take a built-in one's.
    std::unordered_set<std::string> names = {DefaultZaziSkin::NAME, BallZazi::NAME, NeonZazi::NAME,
                                             HypnoticZazi::NAME};
    for (std::unique_ptr<ZaziSkinImpl>& skin : JSONZaziParser().fromFile(DEFAULT_SKIN_CATALOGUE)) {
        // A failed insert means the name is in use. The names of NeonZazi and HypnoticZazi are
        // reserved although they are added later, so a catalogue skin called like one of them
        // gives way.
        if (!names.insert(skin->getName()).second) {
            engine::Log::diagnostic("SKINS", fmt::format("catalogue skin \"{}\" left out: the name is taken",
                                                         skin->getName()));
            continue;
        }
        // Not done through `addSkin` above, which would overwrite the price and opened flag read
        // from the catalogue.
        ZaziSkin* added = skin.get();
        holder.addSkin(added);
        holder.keep(std::move(skin));
    }

    addSkin(holder, std::make_unique<NeonZazi>(), NEON_ZAZI_PRICE, false);
    addSkin(holder, std::make_unique<HypnoticZazi>(), HYPNOTIC_ZAZI_PRICE, false);
}

void registerPerks(PerkHolder& holder) {
    auto magnifier = std::make_unique<Magnifier>();
    magnifier->setPrice(Magnifier::PRICE);
    Perk* added = magnifier.get();
    holder.addPerk(added);
    holder.keep(std::move(magnifier));
    holder.setCurrentPerk(added);
}

}  // namespace

void registerGoods() {
    registerSkins(ZaziSkinHolder::getInstance());
    registerPerks(PerkHolder::getInstance());
}

}  // namespace Tavrino
