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
/// level list is scrolled. Made once by the shell and kept under the menus; it covers the
/// screen again whenever the window changes size.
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
    /// Sized for the new screen as a backdrop made at that size, with the same scroll; the
    /// clouds go on drifting and bobbing.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    engine::Sprite* getForeground() const { return foreground_; }
    PatternNode* getClouds() const { return clouds_; }

    /// "graphics/sand/ui/4x/" on a drawing surface at least 900 pixels high, else ".../2x/".
    static std::string imageFolder();

private:
    /// The cloud row, drifting and bobbing; its pictures come with `layout`.
    PatternNode* createClouds();
    /// Sizes the pictures to the layer.
    void layout();

    engine::Sprite* sky_ = nullptr;
    engine::Sprite* sun_ = nullptr;
    engine::Sprite* foreground_ = nullptr;
    PatternNode* clouds_ = nullptr;
    /// Where the pictures come from, for the surface they were chosen for.
    std::string folder_;
    float scroll_ = 0;
};

}  // namespace Tavrino
