/*
 * Prepares a place to draw a level in and puts the engine's shared singletons back afterwards. The
 * stage saves the surface size and asset root before it changes them, loads the resources and runs
 * a new scene. A level is then built into that scene and played by stepping frames, so a stage
 * must exist first.
 */
#include "tests/presentation/support/DrawnLevel.h"

#include <memory>

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "shell/GameResources.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/JSONLevelParser.h"

namespace Tavrino::testing {

using engine::Director;

LevelStage::LevelStage(float width, float height)
    : previousSurface_(Director::getInstance().getSurfaceSize()),
      previousRoot_(engine::FileUtils::getInstance().getAssetRoot()) {
    Director::getInstance().setSurfaceSize(engine::Size(width, height));
    engine::FileUtils::getInstance().setAssetRoot("");
    GameResources::load();
    scene_ = engine::Scene::create();
    Director::getInstance().runWithScene(scene_.get());
}

LevelStage::~LevelStage() {
    // The director is reset before the scene is released, and the caches are emptied after that,
    // once the stage has let go of the scene drawing from them.
    Director::getInstance().reset();
    scene_.reset();
    engine::SpriteFrameCache::getInstance().removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
    Director::getInstance().setSurfaceSize(previousSurface_);
}

void LevelStage::runFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Director::getInstance().drawFrame(dt);
}

DrawnLevel::DrawnLevel(LevelStage& stage, const std::string& levelText)
    : level(JSONLevelParser::fromData(levelText).value()), layer(LevelLayer::create()) {
    auto physics = std::make_unique<Box2dPhysicsWrapper>();
    physics->init();
    engine::RefPtr<GameInstance> instance = GameInstance::create();
    instance->setPhysics(std::move(physics));
    instance->setLevelData(level.get());
    layer->setLevelData(level.get());
    layer->setGameInstance(instance.get());
    stage.getScene()->addChild(layer.get());
    // This is a plain pointer, and the local reference ends with the constructor, so it is usable
    // only while something else holds the instance.
    game = instance.get();
    game->construct();
}

}  // namespace Tavrino::testing
