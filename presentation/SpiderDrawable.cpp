#include "presentation/SpiderDrawable.h"

#include "presentation/ObjectSprite.h"

namespace Tavrino {

SpiderDrawable* SpiderDrawable::create() { return engine::createNode<SpiderDrawable>(); }

bool SpiderDrawable::init() {
    if (!Node::init()) return false;
    container_ = engine::Node::create();
    return container_ != nullptr;
}

SpiderDrawable::~SpiderDrawable() = default;

void SpiderDrawable::setup(const engine::Vec2& position, Entity::Direction) {
    container_->setPosition(position);
    start_ = position;
    // The inner node is what the level layer adopts; the sprite moves inside it, so its
    // offset is the spider's way from the start, turned to y up.
    engine::Node* inner = engine::Node::create();
    sprite_ = ObjectSprite::create("graphics/sand/spider.png", engine::Size(2, 2));
    sprite_->setAnchorPoint(engine::Vec2(0, 1));
    sprite_->setPosition(engine::Vec2(0, 0));
    inner->addChild(sprite_.get());
    container_->addChild(inner);
}

void SpiderDrawable::notify(const engine::Vec2& position) {
    if (!sprite_) return;
    sprite_->setPosition(position.x - start_.x, start_.y - position.y);
}

}  // namespace Tavrino
