#include "game_screen/ReplayFeed.h"

#include "game_screen/GameGraphLayer.h"
#include "game_screen/VirtualButtonLayer.h"
#include "simulation/GameInstance.h"

namespace Tavrino {

ReplayFeed* ReplayFeed::create(const Replay& replay) { return engine::createNode<ReplayFeed>(replay); }

bool ReplayFeed::init(const Replay& value) {
    if (!engine::Node::init()) return false;
    replay = value;
    scheduleUpdate();
    return true;
}

void ReplayFeed::hideButtonsOf(GameGraphLayer& screen) {
    if (screen.getControls()) screen.getControls()->setButtonsShown(false);
}

void ReplayFeed::attach(GameInstance* value) {
    game = value;
    renderer = game ? game->getRendererListener() : nullptr;
    if (game) game->setRendererListener(this);
}

void ReplayFeed::rewind() {
    nextChange = 0;
    steps = 0;
    leftHeld = rightHeld = jumpHeld = false;
}

bool ReplayFeed::isHeld(BallHandler::Direction control) const {
    switch (control) {
        case BallHandler::LEFT:
            return leftHeld;
        case BallHandler::RIGHT:
            return rightHeld;
        case BallHandler::TOP:
            return jumpHeld;
        default:
            return false;
    }
}

void ReplayFeed::update(float) { applyChangesDue(); }

void ReplayFeed::applyChangesDue() {
    if (!game) return;
    const auto& changes = replay.getChanges();
    for (; nextChange < changes.size() && changes[nextChange].step <= steps; ++nextChange) {
        const Replay::Change& change = changes[nextChange];
        if (change.control == BallHandler::LEFT) leftHeld = change.pressed;
        if (change.control == BallHandler::RIGHT) rightHeld = change.pressed;
        if (change.control == BallHandler::TOP) jumpHeld = change.pressed;
        if (change.pressed) {
            game->keyPressed(change.control);
        } else {
            game->keyReleased(change.control);
        }
    }
}

void ReplayFeed::addBlock(const BlockData& block, BlockData::Category category) {
    if (renderer) renderer->addBlock(block, category);
}
void ReplayFeed::addBall(BallHandler& ball) {
    if (renderer) renderer->addBall(ball);
}
void ReplayFeed::addBallListenerDrawable(BallListenerCastableToNode* object) {
    if (renderer) renderer->addBallListenerDrawable(object);
}
void ReplayFeed::updateBallPosition(engine::Vec2 position) {
    // The game reports the ball once after every simulation step. A frame may run several
    // steps, so the changes for the next one are made here, not at the next frame: the input
    // is read only by the physics at the start of a step, so this is the same as between steps.
    ++steps;
    if (renderer) renderer->updateBallPosition(position);
    applyChangesDue();
}
void ReplayFeed::collisionDetected(engine::Vec2 contact, engine::Vec2 speed) {
    if (renderer) renderer->collisionDetected(contact, speed);
}
void ReplayFeed::setResolver(RendererResolver* resolver) {
    if (renderer) renderer->setResolver(resolver);
}
void ReplayFeed::runActionOnRenderer(engine::Action* action) {
    if (renderer) renderer->runActionOnRenderer(action);
}
float ReplayFeed::getLevelScale() const { return renderer ? renderer->getLevelScale() : 1; }
void ReplayFeed::setLevelScale(float scale) {
    if (renderer) renderer->setLevelScale(scale);
}
void ReplayFeed::reset() {
    // The first thing of every restart: the replay starts again with the game.
    rewind();
    if (renderer) renderer->reset();
}
void ReplayFeed::notify(int signal, void* data) {
    if (renderer) renderer->notify(signal, data);
}

}  // namespace Tavrino
