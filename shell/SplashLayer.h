#pragma once

#include "engine/scene/Layer.h"

namespace Tavrino {

/// The first screen: the studio picture on white for one second, while the sprite sheets and
/// the base level pack (with the player's stored progress) load before its first frame. Then
/// it hands the scene to the root layer with the backdrop and the intro.
class SplashLayer : public engine::Layer {
public:
    /// How long the splash stays, in seconds.
    static constexpr float SHOWN_FOR = 1.0f;
    static constexpr const char* SPLASH_KEY = "s";
    static constexpr const char* SPLASH_IMAGE = "graphics/common/splash.png";
    static constexpr const char* BASE_PACK = "data/levels/brastelin.standard";

    static SplashLayer* create();
    bool init() override;

    /// Puts the root layer with the backdrop and the intro into the splash's parent and
    /// removes the splash. Scheduled once, `SHOWN_FOR` after creation.
    void splashShown(float dt);
};

}  // namespace Tavrino
