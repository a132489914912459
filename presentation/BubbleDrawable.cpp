/*
 * Shows a bubble picture in its cell and hides it with a sound when taken. setup hangs the sprite
 * in the container made by init, so init must come first.
 */
#include "presentation/BubbleDrawable.h"

#include "presentation/ObjectSprite.h"
#include "services/AudioManager.h"

namespace Tavrino {

BubbleDrawable* BubbleDrawable::create() { return engine::createNode<BubbleDrawable>(); }

bool BubbleDrawable::init() {
    if (!Node::init()) return false;
    container_ = engine::Node::create();
    return container_ != nullptr;
}

BubbleDrawable::~BubbleDrawable() = default;

void BubbleDrawable::setup(const engine::Vec2& position, BallHandler::Direction) {
    container_->setPosition(position);
    const engine::Size cell(BuiltInIds::BLOCK_SIZE, BuiltInIds::BLOCK_SIZE);
    sprite_ = ObjectSprite::create("graphics/common/bubble.png", cell);
    // Hung by its top-left corner, so it covers exactly its cell.
    sprite_->setAnchorPoint(engine::Vec2(0, 1));
    container_->addChild(sprite_.get(), 0);
}

void BubbleDrawable::activate() {
    AudioManager::getInstance().playSound("audio/pick.mp3", 1);
    // Made transparent rather than removed: the level layer may have moved the sprite to another
    // parent, but this reference still reaches it.
    if (sprite_) sprite_->setOpacity(0);
}

}  // namespace Tavrino
