#include "presentation/WaterDrawable.h"

#include <string>

#include "engine/action/ActionEase.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/scene/ClipNode.h"
#include "presentation/ObjectSprite.h"

namespace Tavrino {

namespace {

const std::string WATER_IMAGE = "graphics/sand/water.png";
/// The front lets three quarters of the ball show through.
constexpr std::uint8_t FRONT_OPACITY = 64;
/// How far the front waves and the front of the body hang below the surface.
constexpr float FRONT_DROP = 0.15f;
constexpr float BACK_WAVES_HEIGHT = 0.333f;
constexpr float FRONT_WAVES_HEIGHT = 0.27f;
/// The step of the wave pictures: a little shorter than they are high, so they overlap.
const engine::Size WAVE_ELEMENT(1, 0.265f);
constexpr float BACK_DRIFT = 0.002f;
constexpr float FRONT_DRIFT = 0.005f;

engine::Sprite* makeSheet(const engine::Size& size, const engine::Vec2& anchor) {
    engine::Sprite* sheet = ObjectSprite::create(WATER_IMAGE, size);
    sheet->setAnchorPoint(anchor);
    return sheet;
}

/// A strip of waves `height` high over `width`, made of `image`.
PatternNode* makeWaves(float width, float height, const std::string& image) {
    PatternNode* waves = PatternNode::create();
    waves->setContentSize(engine::Size(width, height));
    waves->setElementSize(WAVE_ELEMENT);
    // A pool may be thousands of cells wide; only the waves on the screen are built.
    waves->setBuiltOnSight(true);
    waves->setCreator([image, height](int) -> engine::Node* {
        engine::Sprite* wave = ObjectSprite::create(image, engine::Size(1, height));
        wave->setAnchorPoint(engine::Vec2(0, 0));
        return wave;
    });
    waves->setup();
    return waves;
}

/// Up and down by `depth` forever, a second each way.
void bob(engine::Node* node, float depth) {
    auto* down = engine::EaseInOut::create(engine::MoveBy::create(1, engine::Vec2(0, -depth)), 1);
    auto* up = engine::EaseInOut::create(engine::MoveBy::create(1, engine::Vec2(0, depth)), 1);
    node->runAction(engine::RepeatForever::create(engine::Sequence::create(down, up)));
}

engine::ClipNode* clipTo(engine::Node* content, const engine::Rect& region) {
    engine::ClipNode* clip = engine::ClipNode::create(region);
    clip->setAnchorPoint(engine::Vec2(0, 0));
    clip->addChild(content);
    return clip;
}

}  // namespace

WaterDrawable* WaterDrawable::create() { return engine::createNode<WaterDrawable>(); }

bool WaterDrawable::init() {
    if (!Node::init()) return false;
    container_ = engine::Node::create();
    return container_ != nullptr;
}

WaterDrawable::~WaterDrawable() = default;

void WaterDrawable::setup(const engine::Rect& area) { setup(area, true); }

void WaterDrawable::setup(const engine::Rect& area, bool still) {
    const float width = area.size.width;
    const float height = area.size.height;
    container_->setPosition(area.origin);
    // Pieces of equal z are drawn in the order they are added here.
    if (!still) {
        backWaves_ = makeWaves(width, BACK_WAVES_HEIGHT, "graphics/sand/water-background.png");
        container_->addChild(clipTo(backWaves_.get(), engine::Rect(0, 0, width, BACK_WAVES_HEIGHT)), -1);

        frontWaves_ = makeWaves(width, FRONT_WAVES_HEIGHT, "graphics/sand/water-foreground.png");
        frontWaves_->setPosition(0, -FRONT_DROP);
        // From the top of the front sheet, below the surface, to 0.12 above it.
        container_->addChild(clipTo(frontWaves_.get(), engine::Rect(0, -FRONT_DROP, width, FRONT_WAVES_HEIGHT)), 1);
    }

    container_->addChild(makeSheet(engine::Size(width, height), engine::Vec2(0, 1)), -2);

    engine::Sprite* front = makeSheet(engine::Size(width, still ? height : height - FRONT_DROP), engine::Vec2(0, 1));
    front->setOpacity(FRONT_OPACITY);
    // Over moving water the front starts below the front waves' crest and covers their foot.
    if (!still) front->setPosition(0, -FRONT_DROP);
    container_->addChild(front, 1);

    if (!still) {
        bob(backWaves_.get(), 0.01f);
        bob(frontWaves_.get(), 0.03f);
    }
}

void WaterDrawable::update() {
    if (!backWaves_ || !frontWaves_) return;
    backWaves_->scrollFor(BACK_DRIFT);
    backWaves_->update(0);
    frontWaves_->scrollFor(FRONT_DRIFT);
    frontWaves_->update(0);
}

}  // namespace Tavrino
