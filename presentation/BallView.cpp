/*
 * Turns ball events into changes on a small node tree: a ball node that carries place, size and
 * actions, with the skin, and later the flames, as its children. Because the skin is separate,
 * rolling rotates it alone while squashes, resizes and the final flight act on the parent. `build`
 * has to come first; without a ball node the other calls do nothing. Squash and resize both drive
 * the parent's scale, so their action tags decide which may run.
 */
#include "presentation/BallView.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/MoveActions.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextureCache.h"
#include "presentation/Descendants.h"
#include "presentation/ZaziSkinDrawer.h"
#include "progress/ZaziSkinHolder.h"
#include "simulation/BuiltInIds.h"

namespace Tavrino {

using engine::Node;
using engine::Vec2;

namespace {

constexpr int BALL_Z = 0;
/// While the ball flies off after a lost life it is drawn in front of the blocks.
constexpr int FLYING_BALL_Z = 15;
// Below the skin, so the flames burn behind the ball.
constexpr int FLAME_Z = -1;
constexpr int FLAME_TAG = 77;
constexpr std::uint8_t FLAME_OPACITY = 80;
constexpr float SQUASH_PER_SPEED = 0.02f;
constexpr float SQUASH_SECONDS = 0.06f;
/// At rate 1 the squash goes out and back at an even pace.
constexpr float SQUASH_EASE_RATE = 1;
constexpr float GROW_SECONDS = 0.3f;
constexpr float SHRINK_SECONDS = 0.1f;
constexpr float FLY_OFF_SECONDS = 2;
constexpr float FLY_OFF_HEIGHT = 30;
/// Degrees the skin turns per block rolled and per second of frame, before the ball's scale.
constexpr float ROLL_DEGREES = 120.0f * 55.0f;
const Vec2 SKIN_ANCHOR(0.5f, 0.5f);

/// The emitter is made for pixels; the ball node measures in blocks.
float flameScale(float pixelsPerBlock) { return 1.0f / pixelsPerBlock; }

}  // namespace

// Overwrites `ballNode` without detaching an earlier one, so call `remove` or `forget` before
// building again. A size other than big or small keeps the node's default scale.
void BallView::build(BallHandler& value, const Vec2& position, Node* content, bool held) {
    ballNode = Node::create();
    ballNode->setAnchorPoint(Vec2(0, 0));
    ballNode->setPosition(position);
    if (value.getSize() == BallHandler::BIG) {
        ballNode->setScale(BuiltInIds::BallSizes::BIG);
    } else if (value.getSize() == BallHandler::SMALL) {
        ballNode->setScale(BuiltInIds::BallSizes::SMALL);
    }
    ball = &value;
    buildSkin(false, 0, held);
    // Starts the rolling distance here, so the first `roll` doesn't count the way from an earlier
    // position.
    lastBallX = value.getPosition().x;
    content->addChild(ballNode, BALL_Z);
}

void BallView::remove() {
    if (ballNode) ballNode->removeFromParent();
    // The skin hangs under the ball node, so both pointers are dropped together.
    forget();
}

void BallView::forget() {
    ballNode = nullptr;
    skinNode = nullptr;
}

void BallView::moveTo(const Vec2& position) {
    if (ballNode) ballNode->setPosition(position);
}

void BallView::squash(float verticalSpeed) {
    // The way back aims at the scale read below, which is the resting size only while neither
    // action is changing it.
    if (!ballNode || ballNode->getActionByTag(SQUASH_ACTION_TAG) || ballNode->getActionByTag(RESIZE_ACTION_TAG)) {
        return;
    }
    // Landing at 10 blocks per second gives 0.2: the node goes to 1.2 times its width and 0.8
    // times its height, then back.
    const float squash = std::fabs(verticalSpeed) * SQUASH_PER_SPEED;
    engine::Action* action = engine::Sequence::create(
        engine::EaseOut::create(engine::ScaleBy::create(SQUASH_SECONDS, 1 + squash, 1 - squash), SQUASH_EASE_RATE),
        engine::EaseIn::create(engine::ScaleTo::create(SQUASH_SECONDS, ballNode->getScaleX(), ballNode->getScaleY()),
                               SQUASH_EASE_RATE));
    action->setTag(SQUASH_ACTION_TAG);
    ballNode->runAction(action);
}

void BallView::grow() { resize(BuiltInIds::BallSizes::BIG, GROW_SECONDS); }

void BallView::shrink() { resize(BuiltInIds::BallSizes::SMALL, SHRINK_SECONDS); }

void BallView::resize(float scale, float seconds) {
    if (!ballNode || ballNode->getActionByTag(RESIZE_ACTION_TAG)) return;
    // Left running, the squash would end by restoring the size from before the resize.
    ballNode->stopActionByTag(SQUASH_ACTION_TAG);
    engine::Action* action = engine::ScaleTo::create(seconds, scale);
    action->setTag(RESIZE_ACTION_TAG);
    ballNode->runAction(action);
}

void BallView::roll(float dt) {
    if (!ball || !ballNode || !skinNode) return;
    const float ballX = ball->getPosition().x;
    // Under helium the ball rolls on the ceiling, so it turns the other way.
    const float gravity = ball->getGravityMultiplier() < 0 ? -1.0f : 1.0f;
    // At scale 1, moving 0.1 block in a frame of 1/60 second turns the skin 0.1 * 6600 / 60 = 11
    // degrees; a larger ball turns less.
    skinNode->setRotation(skinNode->getRotation() +
                          (ballX - lastBallX) * gravity * ROLL_DEGREES * dt / ballNode->getScaleX());
    lastBallX = ballX;
}

// Without a ball node `landed` is not called. `held` pauses only the new skin, not the flight.
void BallView::loseLife(float pixelsPerBlock, bool held, std::function<void()> landed) {
    if (!ballNode) return;
    ballNode->setLocalZOrder(FLYING_BALL_Z);
    if (engine::ParticleSystem* flame = engine::ParticleSystem::create(FLAME_FILE)) {
        flame->setTexture(engine::TextureCache::getInstance().addImage(FLAME_TEXTURE));
        flame->setPosition(0, 0);
        flame->resetSystem();
        flame->setScale(flameScale(pixelsPerBlock));
        flame->setOpacity(FLAME_OPACITY);
        ballNode->addChild(flame, FLAME_Z, FLAME_TAG);
    }
    buildSkin(true, 0, held);
    ballNode->runAction(engine::Sequence::create(engine::MoveBy::create(FLY_OFF_SECONDS, Vec2(0, FLY_OFF_HEIGHT)),
                                                 engine::CallFunc::create(std::move(landed))));
}

void BallView::fitView(float pixelsPerBlock, bool held) {
    // Only a changed picture suffix forces a rebuild, which keeps the current face and angle.
    if (ballNode && skinNode && skinSuffix != ZaziSkinDrawer::imageSuffix()) {
        buildSkin(sadSkin, skinNode->getRotation(), held);
    }
    // The flames are found by tag since no field holds them; before a life is lost there are none.
    if (Node* flame = ballNode ? ballNode->getChildByTag(FLAME_TAG) : nullptr) {
        flame->setScale(flameScale(pixelsPerBlock));
    }
}

void BallView::buildSkin(bool sad, float rotation, bool held) {
    if (!ballNode) return;
    if (skinNode) skinNode->removeFromParent();
    ZaziSkinDrawer drawer(ZaziSkinHolder::getInstance().getCurrentSkin());
    drawer.setButthurt(sad);
    skinNode = drawer.toNode(SKIN_ANCHOR);
    skinNode->setRotation(rotation);
    ballNode->addChild(skinNode);
    // A skin rebuilt while the game is held holds too.
    if (held) {
        skinNode->pause();
        Descendants::pause(skinNode);
    }
    // Remembered for `fitView`, which compares the suffix and rebuilds with the same look.
    sadSkin = sad;
    skinSuffix = ZaziSkinDrawer::imageSuffix();
}

}  // namespace Tavrino
