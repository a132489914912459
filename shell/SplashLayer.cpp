#include "shell/SplashLayer.h"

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
    const engine::Size size = getContentSize();
    addChild(engine::ColorLayer::create(engine::Color4B(255, 255, 255, 255), size.width, size.height));
    if (engine::Sprite* splash = engine::Sprite::create(SPLASH_IMAGE)) {
        splash->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        splash->setPosition(size.width / 2, size.height / 2);
        TTU::setProportionalHeight(splash, size.height);
        addChild(splash);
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
