#pragma once

#include "progress/ZaziSkin.h"

namespace Tavrino {

/// A spinning spiral under the face.
class HypnoticZazi : public ZaziSkin {
public:
    static constexpr const char* NAME = "HypnoticZazi";
    static constexpr const char* SPIRAL_TEXTURE = "graphics/yobas/spiral";
    /// One full turn of the spiral takes this long.
    static constexpr float TURN_SECONDS = 3;

    HypnoticZazi();
    std::string getName() const override { return NAME; }
    void setupLayerNode(engine::Node* node, const LayerDef& layer) override;

private:
    LayerDef spiral_;
    LayerDef face_;
};

}  // namespace Tavrino
