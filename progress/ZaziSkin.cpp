/*
 * Gives skins a helper that builds a layer over the whole ball and an animation hook that does
 * nothing by default.
 */
#include "progress/ZaziSkin.h"

namespace Tavrino {

ZaziSkin::LayerDef ZaziSkin::wholeBall(const std::string& normalTexture, const std::string& butthurtTexture,
                                       bool tintable) {
    return LayerDef{engine::Rect(-0.5f, -0.5f, 1, 1), normalTexture, butthurtTexture, tintable};
}

void ZaziSkin::setupLayerNode(engine::Node*, const LayerDef&) {}

}  // namespace Tavrino
