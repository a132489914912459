#include "shell/SplashLayer.h"

#include <algorithm>

#include "engine/platform/AudioEngine.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "presentation/BackgroundLayer.h"
#include "progress/GameProcessManager.h"
#include "shell/GameResources.h"
#include "shell/IntroLayer.h"
#include "shell/RootLayer.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

SplashLayer* SplashLayer::create() { return engine::createNode<SplashLayer>(); }

bool SplashLayer::init() {
    if (!engine::Layer::init()) return false;
    addChild(engine::ColorLayer::create(engine::Color4B(255, 255, 255, 255)));
    picture_ = engine::Sprite::create(SPLASH_IMAGE);
    if (picture_) {
        picture_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(picture_);
        placePicture(getContentSize());
    }
    // Decoding the sheets and the music takes a quarter of a second: the window shows the
    // splash first, and they load in the frame after, well within its second.
    schedule(
        [this, framesSeen = 0](float) mutable {
            if (framesSeen++ == 0) return;
            unschedule(LOAD_KEY);
            loadResources();
        },
        LOAD_KEY);
    scheduleOnce([this](float dt) { splashShown(dt); }, SHOWN_FOR, SPLASH_KEY);
    return true;
}

void SplashLayer::placePicture(const engine::Size& size) {
    if (!picture_) return;
    picture_->setPosition(size.width / 2, size.height / 2);
    // The square picture fills the height, or the width of a portrait screen.
    TTU::setProportionalHeight(picture_, std::min(size.width, size.height));
}

void SplashLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    placePicture(visibleSize);
}

void SplashLayer::loadResources() {
    if (resourcesLoaded_) return;
    resourcesLoaded_ = true;
    engine::AudioEngine::getInstance().preload(MENU_MUSIC);
    GameResources::load();
    // Merges the stored progress into the pack and restores achievements, skins, perk and the
    // sound switches, so the intro's music starts as the player left it.
    GameProcessManager::getInstance().loadBasePackSpec(BASE_PACK);
}

void SplashLayer::splashShown(float) {
    engine::Node* scene = getParent();
    if (!scene) return;
    loadResources();
    RootLayer* root = RootLayer::create();
    BackgroundLayer* background = BackgroundLayer::create();
    root->addChild(background);
    root->setBackgroundLayer(background);
    root->addChild(IntroLayer::create());
    scene->addChild(root);
    removeFromParent();
}

}  // namespace Tavrino
