#pragma once

#include <functional>
#include <memory>

namespace Tavrino {

class ZaziSkin;

/// The skin catalogue the game ships, as a base path in the asset tree (".yobas.json" follows).
inline constexpr const char* DEFAULT_SKIN_CATALOGUE = "data/yobas/default";

/// Fills the goods of the store, once at start-up, in store order: on
/// `ZaziSkinHolder::getInstance()` the two skins every player owns (BallZazi also the default
/// skin), then the skins of the shipped catalogue in file order (one named like an earlier skin
/// is left out; a broken catalogue adds none), then NeonZazi (20000) and HypnoticZazi (25000), the built-in skins as `setBuiltInSkinMaker`
/// makes them;
/// on `PerkHolder::getInstance()` the Magnifier, made the current perk. The holders own them.
void registerGoods();

/// The skins the game draws itself, made by presentation: the two every player owns (the ball
/// is also the default skin) and the two to buy.
struct BuiltInSkins {
    std::unique_ptr<ZaziSkin> plain;
    std::unique_ptr<ZaziSkin> ball;
    std::unique_ptr<ZaziSkin> neon;
    std::unique_ptr<ZaziSkin> hypnotic;
};

/// Who makes the built-in skins for `registerGoods`; presentation sets it at start-up. Without
/// it, or for a skin it leaves null, the store has only what the catalogue gives.
void setBuiltInSkinMaker(std::function<BuiltInSkins()> maker);

}  // namespace Tavrino
