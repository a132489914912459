/*
 * Holds each layer in its own allocation, so the base's pointers stay valid when layers_ grows.
 */
#include "progress/ZaziSkinImpl.h"

namespace Tavrino {

void ZaziSkinImpl::addLayer(const LayerDef& layer) {
    layers_.push_back(std::make_unique<LayerDef>(layer));
    appendLayer(layers_.back().get());
}

}  // namespace Tavrino
