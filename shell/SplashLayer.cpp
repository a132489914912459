#include "shell/SplashLayer.h"

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "presentation/BackgroundLayer.h"
#include "progress/GameProcessManager.h"
#include "shell/GameResources.h"
#include "shell/IntroLayer.h"
#include "shell/RootLayer.h"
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
    GameResources::load();
    // Merges the stored progress into the pack and restores achievements, skins, perk and the
    // sound switches, so the intro's music starts as the player left it.
    GameProcessManager::getInstance().loadBasePackSpec(BASE_PACK);
    scheduleOnce([this](float dt) { splashShown(dt); }, SHOWN_FOR, SPLASH_KEY);
    return true;
}

void SplashLayer::splashShown(float) {
    engine::Node* scene = getParent();
    if (!scene) return;
    RootLayer* root = RootLayer::create();
    BackgroundLayer* background = BackgroundLayer::create();
    root->addChild(background);
    root->setBackgroundLayer(background);
    root->addChild(IntroLayer::create());
    scene->addChild(root);
    removeFromParent();
}

}  // namespace Tavrino
