/*
 * Builds a ring from two half pictures that sandwich the ball, and later switches it from coloured
 * to grey. A node from create() stays empty until setup makes the halves, spreads them around the
 * node's origin and places the node in the level. Both pictures of a half exist from the start, so
 * deactivate just drops one and reveals the other.
 */
#include "presentation/RingDrawable.h"

#include <string>

#include "presentation/ObjectSprite.h"
#include "services/AudioManager.h"

namespace Tavrino {

namespace {

/// The ring size that picks the small pictures; every other value is a big ring.
constexpr int SMALL_RING = 1;
constexpr float SMALL_LENGTH = 1.5f;
constexpr float BIG_LENGTH = 2.0f;

/// One half: the coloured picture shown, the grey one hidden behind it until the ring is
/// passed.
engine::Node* makeHalf(const std::string& colouredImage, const std::string& greyImage, const engine::Size& size) {
    engine::Node* half = engine::Node::create();
    half->addChild(ObjectSprite::create(colouredImage, size), 0, RingDrawable::ACTIVATED);
    engine::Sprite* grey = ObjectSprite::create(greyImage, size);
    grey->setVisible(false);
    half->addChild(grey, 0, RingDrawable::DEACTIVATED);
    return half;
}

}  // namespace

RingDrawable* RingDrawable::create() { return engine::createNode<RingDrawable>(); }

void RingDrawable::setup(const engine::Vec2& position, BallHandler::Direction direction) {
    setup(position, direction, SMALL_RING);
}

void RingDrawable::setup(const engine::Vec2& position, BallHandler::Direction direction, int size) {
    const bool small = size == SMALL_RING;
    const float length = small ? SMALL_LENGTH : BIG_LENGTH;
    const float offset = small ? SMALL_OFFSET : BIG_OFFSET;
    const std::string prefix = small ? "graphics/sand/ring" : "graphics/sand/ring-big";
    // The pictures stand upright: a small back half is 0.3036 wide and 1.5 high, and the quarter
    // turn for a flat ring makes it 1.5 wide.
    backHalf_ = makeHalf(prefix + "1st2.png", prefix + "1st2-bw.png",
                         engine::Size(small ? FIRST_SMALL_WIDTH : FIRST_BIG_WIDTH, length));
    frontHalf_ = makeHalf(prefix + "2nd2.png", prefix + "2nd2-bw.png",
                          engine::Size(small ? SECOND_SMALL_WIDTH : SECOND_BIG_WIDTH, length));

    switch (direction) {
        case BallHandler::LEFT:
        case BallHandler::RIGHT:
            // Lying flat: the ball drops or rises through it.
            backHalf_->setPosition(0, offset);
            frontHalf_->setPosition(0, -offset);
            backHalf_->setRotation(90);
            frontHalf_->setRotation(90);
            // From the area's corner to the ring's centre: one block along the ring,
            // BLOCK_HALF_SIZE across it. The standing case swaps the two axes.
            setPosition(position.x + 1, position.y + BuiltInIds::BLOCK_HALF_SIZE);
            break;
        case BallHandler::TOP:
        case BallHandler::BOTTOM:
            backHalf_->setPosition(-offset, 0);
            frontHalf_->setPosition(offset, 0);
            setPosition(position.x + BuiltInIds::BLOCK_HALF_SIZE, position.y + 1);
            break;
        // Without a direction both halves stay unturned at the node's origin, and the node itself
        // is not moved.
        case BallHandler::NONE:
            break;
    }
    // The ball (z 0) is drawn between the halves.
    addChild(backHalf_.get(), -1);
    addChild(frontHalf_.get(), 1);
}

void RingDrawable::deactivate() {
    for (engine::Node* half : {backHalf_.get(), frontHalf_.get()}) {
        // Before setup both halves are null and skipped, yet the sound still plays.
        if (!half) continue;
        half->removeChildByTag(ACTIVATED);
        if (engine::Node* grey = half->getChildByTag(DEACTIVATED)) grey->setVisible(true);
    }
    AudioManager::getInstance().playSound("audio/ring.mp3", 1);
}

}  // namespace Tavrino
