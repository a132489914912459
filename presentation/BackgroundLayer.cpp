#include "presentation/BackgroundLayer.h"

#include <algorithm>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/scene/Sprite.h"
#include "presentation/PatternNode.h"
#include "services/Seeing.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Sprite;
using engine::Vec2;

namespace {

/// Surfaces at least this many pixels high get the larger pictures.
constexpr float LARGE_SURFACE_HEIGHT = 900;
/// How far the clouds bob, in interface-scaled units, and how long each way takes.
constexpr float CLOUDS_BOB_HEIGHT = 3;
constexpr float CLOUDS_BOB_SECONDS = 1;
constexpr float CLOUDS_BOB_PAUSE = 0.1f;
/// The clouds are drawn as on a 16:9 screen at the most: wider screens repeat them rather than
/// stretch them, since a stretched row grows as tall as the menu's top bar and covers it.
constexpr float WIDEST_CLOUDS_ASPECT = 16.0f / 9.0f;
constexpr const char* SKY_IMAGE = "sky-bg.png";
constexpr const char* CLOUDS_IMAGE = "clouds.png";
constexpr const char* SUN_IMAGE = "sun.png";
constexpr const char* FOREGROUND_IMAGE = "fg.png";

}  // namespace

BackgroundLayer* BackgroundLayer::create() { return engine::createNode<BackgroundLayer>(); }

std::string BackgroundLayer::imageFolder() {
    // The limit itself counts as large: a height of 900 gives 4x, 899 gives 2x.
    const bool large = engine::Director::getInstance().getSurfaceSize().height >= LARGE_SURFACE_HEIGHT;
    return std::string("graphics/sand/ui/") + (large ? "4x/" : "2x/");
}

bool BackgroundLayer::init() {
    if (!engine::Layer::init()) return false;
    folder_ = imageFolder();
    auto picture = [this](const char* name) {
        Sprite* sprite = Sprite::create(folder_ + name);
        sprite->setAnchorPoint(Vec2(0, 0));
        return sprite;
    };
    sky_ = picture(SKY_IMAGE);
    clouds_ = createClouds();
    sun_ = picture(SUN_IMAGE);
    foreground_ = picture(FOREGROUND_IMAGE);
    addChild(sky_);
    addChild(clouds_);
    addChild(sun_);
    addChild(foreground_);
    layout();
    return true;
}

PatternNode* BackgroundLayer::createClouds() {
    PatternNode* clouds = PatternNode::create();
    clouds->setAnchorPoint(Vec2(0, 1));
    clouds->setPosition(Vec2(0, getContentSize().height));
    // Asked at every frame, so the row stops as soon as the player asks for less motion.
    clouds->schedule([clouds](float) {
        if (!Seeing::isMotionReduced()) clouds->scrollFor(CLOUDS_STEP);
    }, CLOUDS_KEY);
    clouds->scheduleUpdate();

    if (Seeing::isMotionReduced()) return clouds;
    const Vec2 bob(0, CLOUDS_BOB_HEIGHT * TTU::getInterfaceScale());
    clouds->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveBy::create(CLOUDS_BOB_SECONDS, bob)),
        engine::DelayTime::create(CLOUDS_BOB_PAUSE),
        engine::EaseSineInOut::create(engine::MoveBy::create(CLOUDS_BOB_SECONDS, Vec2(0, -bob.y))),
        engine::DelayTime::create(CLOUDS_BOB_PAUSE))));
    return clouds;
}

void BackgroundLayer::layout() {
    const Size& size = getContentSize();
    TTU::setSpriteSize(sky_, size);
    TTU::setProportionalWidth(sun_, size.width);
    TTU::setProportionalWidth(foreground_, FOREGROUND_WIDTH * size.width);
    setScroll(scroll_);

    // One picture of clouds after another across the screen; the row keeps its drift and bob.
    const float width = std::min(size.width, size.height * WIDEST_CLOUDS_ASPECT);
    clouds_->setContentSize(Size(size.width, 1));
    clouds_->setElementSize(Size(width, 1));
    const std::string image = folder_ + CLOUDS_IMAGE;
    clouds_->setCreator([image, width](int) -> engine::Node* {
        Sprite* element = Sprite::create(image);
        element->setAnchorPoint(Vec2(0, 1));
        TTU::setProportionalWidth(element, width);
        return element;
    });
    clouds_->setup();
}

void BackgroundLayer::onVisibleSizeChanged(const Size& visibleSize) {
    engine::Layer::onVisibleSizeChanged(visibleSize);
    // A window grown past the line gets the larger pictures, as one opened at that size would.
    if (const std::string folder = imageFolder(); folder != folder_) {
        folder_ = folder;
        sky_->setTexture(folder_ + SKY_IMAGE);
        sun_->setTexture(folder_ + SUN_IMAGE);
        foreground_->setTexture(folder_ + FOREGROUND_IMAGE);
    }
    layout();
}

void BackgroundLayer::setScroll(float fraction) {
    scroll_ = fraction;
    const float slack = TTU::getRealSpriteSize(foreground_).width - getContentSize().width;
    foreground_->setPositionX(-slack * fraction);
}

}  // namespace Tavrino
