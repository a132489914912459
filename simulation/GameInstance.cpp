#include "simulation/GameInstance.h"

#include <cassert>
#include <cmath>
#include <optional>

#include "simulation/DefaultGameProcessor.h"
#include "simulation/GameEvents.h"
#include "simulation/LevelData.h"
#include "simulation/RendererListener.h"

namespace Tavrino {

GameInstance* GameInstance::create() {
    auto* game = new GameInstance();
    game->autorelease();
    return game;
}

GameInstance::~GameInstance() {
    // The rules point into the physics and the physics at the ball: tear down in that order.
    processor.reset();
    physics.reset();
}

void GameInstance::construct() {
    assert(levelData && physics && rendererListener);
    // The rules keep the history they are made with; the objects find it as they go.
    std::optional<GameEvents::Uncounted> uncounted;
    if (!counted) uncounted.emplace();
    // The rules place the ball and tell the exit the ring count before any body exists.
    if (processor) {
        processor->reset();
    } else {
        processor = std::make_unique<DefaultGameProcessor>(*this, *levelData, ball, scheduler);
    }

    physics->setWorldSize(levelData->getMapSize());
    for (const BlockData& cell : levelData->getMap()) {
        if (cell.getId() == 0) continue;
        BlockData::Category category = levelData->categorizeBlock(cell);
        physics->addBlock(cell, category);
        rendererListener->addBlock(cell, category);
    }
    for (const auto& object : levelData->getDrawables()) {
        rendererListener->addBallListenerDrawable(object.get());
        object->setListener(processor.get());
        object->setPhysicsWrapper(physics.get());
    }
    nearbyObjects.build(levelData->getDrawables());
    physics->addBall(ball);
    rendererListener->addBall(ball);
    gameState = GameProcessor::RUNNING;
}

void GameInstance::restart() {
    rendererListener->reset();
    physics->reset();
    for (const auto& object : levelData->getDrawables()) object->reset();
    // The physics and the rules keep referring to this same ball record.
    ball = BallHandler();
    steps = 0;
    stepTimers.clear();
    recorder.clear();
    construct();
}

void GameInstance::update(float frameTime) {
    if (gameState != GameProcessor::RUNNING) return;
    // A broken clock must not poison the average for the rest of the game.
    if (!std::isfinite(frameTime) || frameTime < 0) frameTime = 0;
    // A slowed game's clock is fed less time; at the normal speed the frame time is untouched.
    if (speedPercent != Replay::NORMAL_SPEED) frameTime *= static_cast<float>(speedPercent) / static_cast<float>(Replay::NORMAL_SPEED);
    aliasing.add(frameTime);
    accumulator += std::min(aliasing.get(), MAX_DELTA);
    if (accumulator <= DELTA) return;
    std::optional<GameEvents::Uncounted> uncounted;
    if (!counted) uncounted.emplace();
    do {
        if (!step()) return;
    } while (accumulator > DELTA);
}

bool GameInstance::step() {
    physics->update(DELTA);
    // The step is done once the physics has moved: input the renderer's listener gives as it
    // hears of the ball (a replay played in) is recorded after it, as between frames.
    ++steps;
    engine::Vec2 position = physics->getBallPosition();
    rendererListener->updateBallPosition(position);
    ball.setPosition(position);
    accumulator -= DELTA;
    processor->update(DELTA);
    if (ball.getPositionState() == 0 && lastPositionState == 1) {
        rendererListener->collisionDetected(engine::Vec2(0, 0), ball.getSpeed());
    }
    const auto objects = levelData->getDrawables();
    bool running = true;
    nearbyObjects.visitNear(ball.getBallCircle(), [&](std::size_t index) {
        objects[index]->notify(ball);
        // A hit or the exit stops the game at once; the rest of the step waits for a resume.
        running = gameState == GameProcessor::RUNNING;
        return running;
    });
    // Also in the step that stopped the game: an effect due now ends with it.
    stepTimers.advance();
    if (!running) return false;
    lastPositionState = ball.getPositionState();
    return true;
}

Replay GameInstance::toReplay() const {
    return recorder.toReplay(levelData ? levelData->getContentHash() : 0, speedPercent, assists.toNames());
}

void GameInstance::keyPressed(BallHandler::Direction direction) {
    recorder.record(steps, direction, true);
    if (physics) physics->fireBallDirectionEvent(direction);
}

void GameInstance::keyReleased(BallHandler::Direction direction) {
    recorder.record(steps, direction, false);
    if (physics) physics->freezeBallDirectionEvent(direction);
}

}  // namespace Tavrino
