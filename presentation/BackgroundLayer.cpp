#include "presentation/BackgroundLayer.h"

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/base/Director.h"
#include "engine/scene/Sprite.h"
#include "presentation/PatternNode.h"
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

}  // namespace

BackgroundLayer* BackgroundLayer::create() { return engine::createNode<BackgroundLayer>(); }

std::string BackgroundLayer::imageFolder() {
    const bool large = engine::Director::getInstance().getSurfaceSize().height >= LARGE_SURFACE_HEIGHT;
    return std::string("graphics/sand/ui/") + (large ? "4x/" : "2x/");
}

bool BackgroundLayer::init() {
    if (!engine::Layer::init()) return false;
    const std::string folder = imageFolder();
    const Size& size = getContentSize();

    Sprite* sky = Sprite::create(folder + "sky-bg.png");
    sky->setAnchorPoint(Vec2(0, 0));
    TTU::setSpriteSize(sky, size);

    clouds_ = createClouds(folder);

    Sprite* sun = Sprite::create(folder + "sun.png");
    sun->setAnchorPoint(Vec2(0, 0));
    TTU::setProportionalWidth(sun, size.width);

    foreground_ = Sprite::create(folder + "fg.png");
    foreground_->setAnchorPoint(Vec2(0, 0));
    TTU::setProportionalWidth(foreground_, FOREGROUND_WIDTH * size.width);

    addChild(sky);
    addChild(clouds_);
    addChild(sun);
    addChild(foreground_);
    return true;
}

PatternNode* BackgroundLayer::createClouds(const std::string& folder) {
    const Size& size = getContentSize();
    PatternNode* clouds = PatternNode::create();
    clouds->setAnchorPoint(Vec2(0, 1));
    clouds->setPosition(Vec2(0, size.height));
    clouds->setContentSize(Size(size.width, 1));
    clouds->setElementSize(Size(size.width, 1));
    const std::string image = folder + "clouds.png";
    const float width = size.width;
    clouds->setCreator([image, width](int) -> engine::Node* {
        Sprite* element = Sprite::create(image);
        element->setAnchorPoint(Vec2(0, 1));
        TTU::setProportionalWidth(element, width);
        return element;
    });
    clouds->setup();
    clouds->schedule([clouds](float) { clouds->scrollFor(CLOUDS_STEP); }, CLOUDS_KEY);
    clouds->scheduleUpdate();

    const Vec2 bob(0, CLOUDS_BOB_HEIGHT * TTU::getInterfaceScale());
    clouds->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::EaseSineInOut::create(engine::MoveBy::create(CLOUDS_BOB_SECONDS, bob)),
        engine::DelayTime::create(CLOUDS_BOB_PAUSE),
        engine::EaseSineInOut::create(engine::MoveBy::create(CLOUDS_BOB_SECONDS, Vec2(0, -bob.y))),
        engine::DelayTime::create(CLOUDS_BOB_PAUSE))));
    return clouds;
}

void BackgroundLayer::setScroll(float fraction) {
    const float slack = TTU::getRealSpriteSize(foreground_).width - getContentSize().width;
    foreground_->setPositionX(-slack * fraction);
}

}  // namespace Tavrino
