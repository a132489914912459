#pragma once

#include <memory>

#include "engine/core/RefPtr.h"
#include "simulation/Box2dPhysicsWrapper.h"
#include "simulation/GameInstance.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"
#include "simulation/HeadlessRenderer.h"

namespace bench {

/// The real game of a level as the simulator plays it: the game instance with its default
/// rules, the Box2D physics and every level object, drawn by nobody (the simulator's headless
/// level layer), with a fresh catalogue entry (no stored result).
class BenchGame {
public:
    explicit BenchGame(Tavrino::LevelData& level) : level_(level), renderer_(Tavrino::GameInstance::DELTA, nullptr) {
        level.setLevelInfo(&entry_);
        auto physics = std::make_unique<Tavrino::Box2dPhysicsWrapper>();
        physics->init();
        physics_ = physics.get();
        game_ = Tavrino::GameInstance::create();
        game_->setPhysics(std::move(physics));
        game_->setLevelData(&level);
        game_->setRendererListener(&renderer_);
        game_->construct();
    }

    ~BenchGame() { level_.setLevelInfo(nullptr); }
    BenchGame(const BenchGame&) = delete;
    BenchGame& operator=(const BenchGame&) = delete;

    Tavrino::GameInstance& getGame() const { return *game_; }
    Tavrino::HeadlessRenderer& getRenderer() { return renderer_; }
    b2World& getWorld() const { return *physics_->getWorld(); }

private:
    Tavrino::LevelData& level_;
    Tavrino::LevelInfo entry_;
    // Declared before the game, so that the game, which calls it, goes first.
    Tavrino::HeadlessRenderer renderer_;
    Tavrino::Box2dPhysicsWrapper* physics_ = nullptr;
    engine::RefPtr<Tavrino::GameInstance> game_;
};

}  // namespace bench
