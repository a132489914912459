#include "host/GalleryScene.h"

#include "engine/base/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace Tavrino {

using namespace engine;

GalleryScene* GalleryScene::create() { return createNode<GalleryScene>(); }

bool GalleryScene::init() {
    if (!Scene::init()) return false;
    Size visible = Director::getInstance().getVisibleSize();
    addChild(GradientLayer::create(Color4B(127, 211, 247, 255), Color4B(216, 243, 255, 255)), -2);
    addChild(ColorLayer::create(Color4B(233, 184, 100, 255), visible.width, 180), -1);
    SpriteFrameCache::getInstance().addSpriteFramesWithFile("graphics/gallery/tiles.plist");
    return true;
}

}  // namespace Tavrino
