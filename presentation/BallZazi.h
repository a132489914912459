#pragma once

#include "progress/ZaziSkin.h"

namespace Tavrino {

/// A textured ball under the face. The texture turns against the rolling ball, so its lighting
/// stays put on screen while the face rolls.
class BallZazi : public ZaziSkin {
public:
    static constexpr const char* NAME = "BallZazi";
    static constexpr const char* BALL_TEXTURE = "graphics/yobas/ball";
    /// The key of the per-frame callback that holds the texture upright.
    static constexpr const char* COUNTER_ROTATION_KEY = "b";

    BallZazi();
    std::string getName() const override { return NAME; }
    void setupLayerNode(engine::Node* node, const LayerDef& layer) override;

private:
    LayerDef ball_;
    LayerDef face_;
};

}  // namespace Tavrino
