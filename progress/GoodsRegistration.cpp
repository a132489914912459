#include "progress/GoodsRegistration.h"

#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include <fmt/format.h>

#include "engine/base/Log.h"
#include "progress/JSONZaziParser.h"
#include "progress/Magnifier.h"
#include "progress/PerkHolder.h"
#include "progress/ZaziSkin.h"
#include "progress/ZaziSkinHolder.h"

namespace Tavrino {

namespace {

constexpr int NEON_ZAZI_PRICE = 20000;
constexpr int HYPNOTIC_ZAZI_PRICE = 25000;

std::function<BuiltInSkins()>& builtInSkinMaker() {
    static std::function<BuiltInSkins()> maker;
    return maker;
}

/// Adds a skin the holder keeps; a null skin adds nothing and gives null.
ZaziSkin* addSkin(ZaziSkinHolder& holder, std::unique_ptr<ZaziSkin> skin, int price, bool owned) {
    if (!skin) return nullptr;
    skin->setPrice(price);
    skin->setOpened(owned);
    ZaziSkin* added = skin.get();
    holder.addSkin(added);
    holder.keep(std::move(skin));
    return added;
}

void registerSkins(ZaziSkinHolder& holder) {
    BuiltInSkins builtIn = builtInSkinMaker() ? builtInSkinMaker()() : BuiltInSkins{};
    // Skin names key the player's ownership, so a catalogue skin may not take a built-in one's.
    std::unordered_set<std::string> names;
    for (const auto* skin : {&builtIn.plain, &builtIn.ball, &builtIn.neon, &builtIn.hypnotic}) {
        if (*skin) names.insert((*skin)->getName());
    }

    addSkin(holder, std::move(builtIn.plain), 0, true);
    if (ZaziSkin* ball = addSkin(holder, std::move(builtIn.ball), 0, true)) holder.setDefaultSkin(ball);

    // The catalogue is the game's own data: its faults are named under --verbose, and the game
    // carries on with the skins that could be read.
    engine::Result<JSONZaziParser::Reading> catalogue = JSONZaziParser().fromFile(DEFAULT_SKIN_CATALOGUE);
    if (!catalogue) engine::Log::diagnostic("SKINS", catalogue.error());
    JSONZaziParser::Reading read = std::move(catalogue).valueOr({});
    for (const std::string& leftOut : read.leftOut) engine::Log::diagnostic("SKINS", leftOut);
    for (std::unique_ptr<ZaziSkinImpl>& skin : read.skins) {
        if (!names.insert(skin->getName()).second) {
            engine::Log::diagnostic("SKINS", fmt::format("catalogue skin \"{}\" left out: the name is taken",
                                                         skin->getName()));
            continue;
        }
        ZaziSkin* added = skin.get();
        holder.addSkin(added);
        holder.keep(std::move(skin));
    }

    addSkin(holder, std::move(builtIn.neon), NEON_ZAZI_PRICE, false);
    addSkin(holder, std::move(builtIn.hypnotic), HYPNOTIC_ZAZI_PRICE, false);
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

void setBuiltInSkinMaker(std::function<BuiltInSkins()> maker) { builtInSkinMaker() = std::move(maker); }

void registerGoods() {
    registerSkins(ZaziSkinHolder::getInstance());
    registerPerks(PerkHolder::getInstance());
}

}  // namespace Tavrino
