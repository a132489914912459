#pragma once

namespace Tavrino {

/// The skin catalogue the game ships, as a base path in the asset tree (".yobas.json" follows).
inline constexpr const char* DEFAULT_SKIN_CATALOGUE = "data/yobas/default";

/// Fills the goods of the store, once at start-up, in store order: on
/// `ZaziSkinHolder::getInstance()` the two skins every player owns (BallZazi also the default
/// skin), then the skins of the shipped catalogue in file order (one named like an earlier skin
/// is left out; a broken catalogue adds none), then NeonZazi (20000) and HypnoticZazi (25000);
/// on `PerkHolder::getInstance()` the Magnifier, made the current perk. The holders own them.
void registerGoods();

}  // namespace Tavrino
