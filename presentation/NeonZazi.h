#pragma once

#include "progress/ZaziSkin.h"

namespace Tavrino {

/// A glowing circle under the face that runs through the colours of the rainbow.
class NeonZazi : public ZaziSkin {
public:
    static constexpr const char* NAME = "NeonZazi";
    static constexpr const char* CIRCLE_TEXTURE = "graphics/yobas/circle";
    /// Each step to the next colour takes this long.
    static constexpr float STEP_SECONDS = 1;

    NeonZazi();
    std::string getName() const override { return NAME; }
    void setupLayerNode(engine::Node* node, const LayerDef& layer) override;

private:
    LayerDef circle_;
    LayerDef face_;
};

}  // namespace Tavrino
