#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

namespace Tavrino {

class PatternNode;

/// The full-screen desert backdrop behind the menus: sky, a drifting and bobbing row of
/// clouds, the sun, and a foreground one and a half screens wide that slides as the menu's
/// level list is scrolled. Made once by the shell and kept under the menus.
class BackgroundLayer : public engine::Layer {
public:
    /// The clouds move by this share of an element width every frame.
    static constexpr float CLOUDS_STEP = 0.0004f;
    /// The key of the clouds' scrolling callback.
    static constexpr const char* CLOUDS_KEY = "c";
    /// The foreground's width in layer widths.
    static constexpr float FOREGROUND_WIDTH = 1.5f;

    static BackgroundLayer* create();
    bool init() override;

    /// `fraction` of the level list scrolled, 0 at its start and 1 at its end: the foreground
    /// slides left so that at 1 its right edge meets the layer's.
    void setScroll(float fraction);

    engine::Sprite* getForeground() const { return foreground_; }
    PatternNode* getClouds() const { return clouds_; }

    /// "graphics/sand/ui/4x/" on a drawing surface at least 900 pixels high, else ".../2x/".
    static std::string imageFolder();

private:
    PatternNode* createClouds(const std::string& folder);

    engine::Sprite* foreground_ = nullptr;
    PatternNode* clouds_ = nullptr;
};

}  // namespace Tavrino
