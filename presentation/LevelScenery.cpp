#include "presentation/LevelScenery.h"

#include <string>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/MoveActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/scene/GradientLayer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ParallaxNode.h"
#include "engine/scene/Sprite.h"
#include "presentation/PatternNode.h"
#include "services/Seeing.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

constexpr engine::Color4B SKY_TOP{170, 210, 240, 255};
constexpr engine::Color4B SKY_BOTTOM{251, 253, 254, 255};

struct CloudRow {
    const char* frame;
    /// Blocks from the view's top edge down to the row's bottom: a tall view has its clouds
    /// high in its sky, as a wide one has, not down among the level.
    float belowTop;
    float height;
    /// Element widths a frame.
    float scroll;
    /// The first half of the bob, in blocks; the second goes back.
    float bob;
};
constexpr CloudRow CLOUD_ROWS[] = {
    {"cloud1.png", 3, 0.54f, 0.0012f, 0.1f},
    {"cloud2.png", 2, 0.8533334f, 0.0008f, -0.07f},
};
constexpr int CLOUDS_Z = -1;
constexpr float BOB_SECONDS = 1;
constexpr float BOB_PAUSE = 0.1f;

struct Band {
    const char* frame;
    int z;
    float height;
    Vec2 ratio;
    Vec2 offset;
};
/// Far to near: the nearer a band, the faster it drifts.
constexpr Band BANDS[] = {
    {"far-hills.png", -3, 2.2466669f, {1.2f, 1.03f}, {0, 0}},
    {"hills.png", -2, 2.64f, {1.2f, 1.05f}, {0, 0}},
    {"pyramids.png", -1, 2.7800002f, {1.3f, 1.07f}, {0, 0}},
    {"sand3.png", 0, 2.1266668f, {1.37f, 1.09f}, {0, 0.325f}},
    {"sand2.png", 1, 2.1266668f, {1.4f, 1.11f}, {0, 0}},
};

/// A row of one scenery picture, `width` blocks across, elements `height` blocks high.
PatternNode* createRow(const std::string& frame, float width, float height, float rowHeight) {
    // The sizes and the creator must be set before setup, which builds the elements at once. A
    // width of 20 blocks gives 20 / 10.67 + 1 = 2.875, so elements stand at steps -1, 0, 1 and 2,
    // which leaves a spare on either side for scrolling.
    PatternNode* row = PatternNode::create();
    row->setAnchorPoint(Vec2(0, 0));
    row->setContentSize(Size(width, rowHeight));
    row->setElementSize(Size(LevelScenery::ELEMENT_WIDTH, height));
    row->setCreator([frame](int) -> engine::Node* {
        engine::Sprite* element = engine::Sprite::createWithSpriteFrameName(frame);
        element->setAnchorPoint(Vec2(0, 0));
        TTU::setProportionalWidth(element, LevelScenery::ELEMENT_WIDTH);
        return element;
    });
    row->setup();
    return row;
}

}  // namespace

engine::Node* LevelScenery::createSky() { return engine::GradientLayer::create(SKY_TOP, SKY_BOTTOM); }

engine::Node* LevelScenery::createClouds(const Size& viewSize) {
    engine::Layer* clouds = engine::Layer::create();
    clouds->setAnchorPoint(Vec2(0, 0));
    for (const CloudRow& cloud : CLOUD_ROWS) {
        PatternNode* row = createRow(cloud.frame, viewSize.width, cloud.height, viewSize.height);
        row->setPosition(Vec2(0, viewSize.height - cloud.belowTop));
        const float step = cloud.scroll;
        // Asked at every frame, so the rows stop as soon as the player asks for less motion.
        row->schedule([row, step](float) {
            if (!Seeing::isMotionReduced()) row->scrollFor(step);
        }, CLOUDS_KEY);
        row->scheduleUpdate();
        if (!Seeing::isMotionReduced()) row->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::MoveBy::create(BOB_SECONDS, Vec2(0, cloud.bob))),
            engine::DelayTime::create(BOB_PAUSE), engine::MoveBy::create(BOB_SECONDS, Vec2(0, -cloud.bob)),
            engine::DelayTime::create(BOB_PAUSE))));
        clouds->addChild(row, CLOUDS_Z);
    }
    return clouds;
}

void LevelScenery::resizeClouds(engine::Node* clouds, const Size& viewSize) {
    for (engine::Node* child : clouds->getChildren()) {
        auto* row = dynamic_cast<PatternNode*>(child);
        if (!row) continue;
        // The row keeps its place under the top edge and goes on bobbing from there.
        row->setPositionY(row->getPositionY() + viewSize.height - row->getContentSize().height);
        row->setContentSize(viewSize);
        row->setup();
    }
}

void LevelScenery::addBands(engine::ParallaxNode* parallax, const Size& mapSize) {
    for (const Band& band : BANDS) {
        PatternNode* row = createRow(band.frame, mapSize.width, band.height, mapSize.height);
        parallax->addChild(row, band.z, band.ratio, band.offset);
    }
}

}  // namespace Tavrino
