#include "shell/RootLayer.h"

#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "shell/MainMenuLayer.h"

namespace Tavrino {

RootLayer* RootLayer::create() { return engine::createNode<RootLayer>(); }

bool RootLayer::init() {
    if (!engine::Layer::init()) return false;
    setTag(ROOT_TAG);
    return true;
}

RootLayer* RootLayer::findInRunningScene() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<RootLayer*>(scene->getChildByTag(ROOT_TAG)) : nullptr;
}

void RootLayer::setMainMenuLayer(MainMenuLayer* menu) {
    if (mainMenu_ == menu) return;
    // One menu at a time: a later one replaces the earlier rather than stacking over it.
    if (mainMenu_) mainMenu_->removeFromParent();
    mainMenu_ = menu;
    if (menu) addChild(menu);
}

void RootLayer::updateData() {
    if (!mainMenu_) return;
    mainMenu_->updateData();
    mainMenu_->playMusic();
}

}  // namespace Tavrino
