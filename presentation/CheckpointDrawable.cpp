/*
 * Switches a checkpoint between two flag pictures. setup creates both under one inner node with
 * only the available one visible; activate and deactivate then find them there by tag.
 */
#include "presentation/CheckpointDrawable.h"

#include "presentation/ObjectSprite.h"
#include "services/AudioManager.h"

namespace Tavrino {

namespace {

const engine::Size FLAG_SIZE(1.65f, 1.65f);

}  // namespace

CheckpointDrawable* CheckpointDrawable::create() { return engine::createNode<CheckpointDrawable>(); }

bool CheckpointDrawable::init() {
    if (!Node::init()) return false;
    container_ = engine::Node::create();
    return container_ != nullptr;
}

CheckpointDrawable::~CheckpointDrawable() = default;

void CheckpointDrawable::setup(const engine::Vec2& position, BallHandler::Direction) {
    // The flags share a node of their own because the level layer takes the container's children
    // away; the tag lookups keep working wherever this node hangs.
    flags_ = engine::Node::create();
    flags_->addChild(ObjectSprite::create("graphics/common/cp-available.png", FLAG_SIZE), 0, AVAILABLE_TAG);
    engine::Sprite* current = ObjectSprite::create("graphics/common/cp-current.png", FLAG_SIZE);
    current->setVisible(false);
    flags_->addChild(current, 0, CURRENT_TAG);
    container_->setPosition(position.x + BuiltInIds::BLOCK_HALF_SIZE, position.y + BuiltInIds::BLOCK_HALF_SIZE);
    container_->addChild(flags_.get(), 0);
}

void CheckpointDrawable::activate() {
    AudioManager::getInstance().playSound("audio/pick.mp3", 1);
    if (!flags_) return;
    flags_->removeChildByTag(AVAILABLE_TAG);
    // The flag is missing if deactivate ran before, so a later activate plays the sound but shows
    // nothing.
    if (engine::Node* current = flags_->getChildByTag(CURRENT_TAG)) current->setVisible(true);
}

void CheckpointDrawable::deactivate() {
    if (!flags_) return;
    flags_->removeChildByTag(AVAILABLE_TAG);
    flags_->removeChildByTag(CURRENT_TAG);
}

}  // namespace Tavrino
