#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Sprite;
}

namespace Tavrino {

/// The first screen: the game's picture on white for one second, while the menu's and the
/// levels' music, the sprite sheets and the base level pack (with the player's stored progress)
/// load in the frame after its first. Then it hands the scene to the root layer with the
/// backdrop and the intro.
class SplashLayer : public engine::Layer {
public:
    /// How long the splash stays, in seconds.
    static constexpr float SHOWN_FOR = 1.0f;
    static constexpr const char* SPLASH_KEY = "s";
    static constexpr const char* LOAD_KEY = "load";
    static constexpr const char* MENU_MUSIC = "audio/menu.mp3";
    static constexpr const char* SPLASH_IMAGE = "graphics/common/splash.png";
    /// The splash picture also ships decoded, as "graphics/common/splash-SIZE.pixels" at these
    /// sizes in pixels (the usual windows' heights), so that the first frame costs a read of
    /// the picture at about the size it is drawn rather than a decode of the PNG.
    static constexpr int DECODED_SIZES[] = {540, 720, 1080};

    /// The picture to show when it is drawn `pixels` high: the smallest decoded copy at least
    /// that big, else the biggest; the PNG when the copy is not there.
    static std::string pictureFor(float pixels);
    static constexpr const char* BASE_PACK = "data/levels/brastelin.standard";

    static SplashLayer* create();
    bool init() override;
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    /// Puts the root layer with the backdrop and the intro into the splash's parent and
    /// removes the splash. Scheduled once, `SHOWN_FOR` after creation.
    void splashShown(float dt);
    /// Loads the menu's and the levels' music, the sheets and the base pack, once; `splashShown`
    /// makes sure of it.
    void loadResources();
    bool areResourcesLoaded() const { return resourcesLoaded_; }

private:
    void placePicture(const engine::Size& size);

    engine::Sprite* picture_ = nullptr;
    std::string picturePath_;
    bool resourcesLoaded_ = false;
};

}  // namespace Tavrino
