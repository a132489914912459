/*
 * Counts the ball's contacts below and above and grows its jump multiplier along a chain of bounce
 * blocks.
 */
#include "simulation/BallHandler.h"

#include "simulation/BlockData.h"

namespace Tavrino {

namespace {

constexpr float BIG_BALL_JUMP_SPEED_MULTIPLIER = 1.2f;

}  // namespace

// Contacts are counted because several blocks can touch at once, so each call needs its matching
// unregister. Side contacts aren't counted, yet on a block that isn't a bounce block they still
// end the chain.
void BallHandler::registerGroundCollision(Direction direction, int blockId) {
    if (direction == BOTTOM) {
        ++bottomContacts;
    } else if (direction == TOP) {
        ++topContacts;
    }
    // Bouncing from one bounce block to the next keeps the chain going; anything else ends it.
    if (!BlockData::BlockType::isBounce(blockId)) {
        jumpEffectMultiplier = BuiltInIds::DEFAULT_JUMP_MULTIPLIER;
        leftBounceBlock = false;
    }
}

void BallHandler::unregisterGroundCollision(Direction direction, int blockId) {
    if (direction == BOTTOM) {
        --bottomContacts;
    } else if (direction == TOP) {
        --topContacts;
    }
    if (BlockData::BlockType::isBounce(blockId)) leftBounceBlock = true;
}

void BallHandler::jump() {
    // The flag stays set after a jump, so every further jump in the chain adds another step.
    if (leftBounceBlock) jumpEffectMultiplier += BuiltInIds::POSSIBLE_THRESHOLD;
}

float BallHandler::getJumpSpeedMultiplier() const { return size == BIG ? BIG_BALL_JUMP_SPEED_MULTIPLIER : 1.0f; }

}  // namespace Tavrino
