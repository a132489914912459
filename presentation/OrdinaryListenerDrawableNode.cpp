/*
 * Builds the picture as a sprite inside a container node, which init creates and toNode hands out,
 * so init must succeed before setup runs. The container carries the position and the sprite the
 * rotation.
 */
#include "presentation/OrdinaryListenerDrawableNode.h"

#include "presentation/ObjectSprite.h"

namespace Tavrino {

namespace {

/// Clockwise degrees that turn a picture drawn pointing up to face `direction`.
float rotationFor(BallHandler::Direction direction) {
    switch (direction) {
        case BallHandler::BOTTOM: return 180;
        case BallHandler::LEFT: return 270;
        case BallHandler::RIGHT: return 90;
        // Both keep the picture as drawn, with no turn.
        case BallHandler::TOP:
        case BallHandler::NONE: break;
    }
    return 0;
}

}  // namespace

bool OrdinaryListenerDrawableNode::init() {
    if (!Node::init()) return false;
    container_ = engine::Node::create();
    return container_ != nullptr;
}

OrdinaryListenerDrawableNode::~OrdinaryListenerDrawableNode() = default;

void OrdinaryListenerDrawableNode::setup(const engine::Vec2& position, BallHandler::Direction direction,
                                         const engine::Size& size, const std::string& image) {
    engine::Sprite* sprite = ObjectSprite::create(image, size);
    sprite->setRotation(rotationFor(direction));
    container_->setPosition(position.x + BuiltInIds::BLOCK_HALF_SIZE, position.y + BuiltInIds::BLOCK_HALF_SIZE);
    // Nothing removes an earlier sprite, so a second setup would draw both pictures.
    container_->addChild(sprite, 0);
}

}  // namespace Tavrino
