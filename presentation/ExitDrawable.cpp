#include "presentation/ExitDrawable.h"

#include <string>

#include "engine/action/FadeActions.h"
#include "engine/action/MoveActions.h"
#include "engine/scene/ClipNode.h"
#include "engine/scene/Label.h"
#include "presentation/ObjectSprite.h"
#include "shell/ui/TextColors.h"

namespace Tavrino {

namespace {

constexpr float OPENING_TIME = 0.2f;
/// The counter's digits are this many blocks high, rasterised COUNTER_DETAIL times finer.
constexpr float COUNTER_FONT_SIZE = 0.17f;
constexpr float COUNTER_DETAIL = 120;
constexpr float CIRCLE_SIZE = 0.425f;

ScalableLabel* makeCounter(int remaining) {
    ScalableLabel* counter = ScalableLabel::create();
    // Sized and made finer before it is given its font, so that the font is only ever looked
    // up at a size glyphs can be drawn at.
    counter->setFontSize(COUNTER_FONT_SIZE);
    // The digits are part of the exit's drawing, sized to its circle.
    counter->getVirtualRenderer()->setFollowsTextScale(false);
    counter->setScale(COUNTER_DETAIL);
    counter->setFontName("fonts/Neris-Black.otf");
    counter->setString(std::to_string(remaining));
    counter->setTextColor(engine::Color4B(TextColors::SUN, 255));
    counter->enableShadow(engine::Color4B(130, 78, 21, 255), engine::Size(0, 0.01f));
    counter->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return counter;
}

}  // namespace

ExitDrawable* ExitDrawable::create() { return engine::createNode<ExitDrawable>(); }

bool ExitDrawable::init() {
    if (!Node::init()) return false;
    container_ = engine::Node::create();
    return container_ != nullptr;
}

ExitDrawable::~ExitDrawable() = default;

void ExitDrawable::setup(const engine::Vec2& position, BallHandler::Direction direction) {
    setup(position, direction, 0);
}

void ExitDrawable::setup(const engine::Vec2& position, BallHandler::Direction, int remaining) {
    // The container sits at the centre of the 2 × 2 area: a corner at (4, 6) gives (5, 7).
    container_->setPosition(position.x + 1, position.y + 1);
    container_->addChild(ObjectSprite::create("graphics/sand/leavesite-open.png", engine::Size(2, 2)), -1);

    // The leaves close the square; when they slide apart the clip hides what leaves it.
    engine::ClipNode* gate = engine::ClipNode::create(engine::Rect(-1, -1, 2, 2));
    gate->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    leftLeaf_ = ObjectSprite::create("graphics/sand/leavesite-left.png", engine::Size(1, 2));
    // One block wide and centred on -0.5, this leaf covers -1 to 0; the other covers 0 to 1, so
    // they meet in the middle.
    leftLeaf_->setPosition(-0.5f, 0);
    gate->addChild(leftLeaf_.get());
    rightLeaf_ = ObjectSprite::create("graphics/sand/leavesite-right.png", engine::Size(1, 2));
    rightLeaf_->setPosition(0.5f, 0);
    gate->addChild(rightLeaf_.get());
    container_->addChild(gate, 3);

    counter_ = makeCounter(remaining);
    circle_ = ObjectSprite::create("graphics/sand/leavesite-circle.png", engine::Size(CIRCLE_SIZE, CIRCLE_SIZE));
    // Added before the counter at the same z order, so the digits lie on the circle.
    container_->addChild(circle_.get(), 3);
    container_->addChild(counter_.get(), 3);
}

void ExitDrawable::setRemaining(int remaining) {
    if (counter_) counter_->setString(std::to_string(remaining));
}

void ExitDrawable::activate() {
    // setup makes both leaves, the circle and the counter together, so this one test covers all
    // four.
    if (!leftLeaf_) return;
    // The leaf moves from -1..0 to -2..-1, wholly outside the clip rectangle.
    leftLeaf_->runAction(engine::MoveBy::create(OPENING_TIME, engine::Vec2(-1, 0)));
    rightLeaf_->runAction(engine::MoveBy::create(OPENING_TIME, engine::Vec2(1, 0)));
    auto* fade = engine::FadeOut::create(OPENING_TIME);
    circle_->runAction(fade);
    // An action drives a single target, so the counter needs its own copy.
    counter_->runAction(fade->clone());
}

}  // namespace Tavrino
