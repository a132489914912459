#include "shell/SplashLayer.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "presentation/BackgroundLayer.h"
#include "presentation/LevelLayer.h"
#include "progress/GameProcessManager.h"
#include "shell/GameResources.h"
#include "shell/IntroLayer.h"
#include "shell/RootLayer.h"
#include "shell/ui/TTUSizing.h"
#include "simulation/TTU.h"

namespace Tavrino {

namespace {

/// The square picture fills the height, or the width of a portrait screen.
float pictureSide(const engine::Size& size) { return std::min(size.width, size.height); }

/// The picture for a splash of `size` design units on the director's surface.
std::string pictureForSize(const engine::Size& size) {
    return SplashLayer::pictureFor(pictureSide(size) * engine::Director::getInstance().getPixelsPerUnit());
}

}  // namespace

SplashLayer* SplashLayer::create() { return engine::createNode<SplashLayer>(); }

std::string SplashLayer::pictureFor(float pixels) {
    int chosen = DECODED_SIZES[std::size(DECODED_SIZES) - 1];
    for (int size : DECODED_SIZES) {
        if (size >= pixels) {
            chosen = size;
            break;
        }
    }
    std::string copy = "graphics/common/splash-" + std::to_string(chosen) + ".pixels";
    return engine::FileUtils::getInstance().isFileExist(copy) ? copy : SPLASH_IMAGE;
}

bool SplashLayer::init() {
    if (!engine::Layer::init()) return false;
    addChild(engine::ColorLayer::create(engine::Color4B(255, 255, 255, 255)));
    picturePath_ = pictureForSize(getContentSize());
    picture_ = engine::Sprite::create(picturePath_);
    if (picture_) {
        picture_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        addChild(picture_);
        placePicture(getContentSize());
    }
    // Decoding the sheets and the music takes a few tenths of a second: the window shows the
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
    TTU::setProportionalHeight(picture_, pictureSide(size));
}

void SplashLayer::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    const std::string path = pictureForSize(visibleSize);
    if (picture_ && path != picturePath_) {
        engine::TextureCache::getInstance().removeTextureForKey(picturePath_);
        picturePath_ = path;
        picture_->setTexture(path);
    }
    placePicture(visibleSize);
}

void SplashLayer::loadResources() {
    if (resourcesLoaded_) return;
    resourcesLoaded_ = true;
    engine::AudioEngine& audio = engine::AudioEngine::getInstance();
    audio.preload(MENU_MUSIC);
    // A level's track takes a third of its start to decode; decoded here, once, every level
    // starts without it.
    audio.preload(LevelLayer::FIRST_TRACK);
    audio.preload(LevelLayer::SECOND_TRACK);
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
    // Nothing after the splash shows its picture.
    engine::TextureCache::getInstance().removeTextureForKey(picturePath_);
    removeFromParent();
}

}  // namespace Tavrino
