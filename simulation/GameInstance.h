#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"
#include "simulation/Assists.h"
#include "simulation/BallHandler.h"
#include "simulation/FPSAliasing.h"
#include "simulation/GameInteractionTouchHandler.h"
#include "simulation/GameProcessor.h"
#include "simulation/LevelData.h"
#include "simulation/NearbyObjects.h"
#include "simulation/PhysicsWrapper.h"
#include "simulation/ReplayRecorder.h"
#include "simulation/StepTimers.h"

namespace Tavrino {

class RendererListener;
class Scheduler;

/// One game of one level: builds the physics world and the renderer's picture from the level,
/// runs the simulation in fixed steps of `DELTA` however fast frames come, hands the player's
/// input to the physics and puts everything back to the start on a restart. The level layer
/// drives it once per drawn frame.
class GameInstance : public engine::Ref, public GameInteractionTouchHandler {
public:
    /// The fixed simulation step, in seconds of the game's own time.
    static constexpr float DELTA = 1.0f / 60.0f;
    /// The longest frame time fed into the simulation, in seconds: after a hitch the game
    /// catches up by a step or two instead of a spiral of work.
    static constexpr float MAX_DELTA = 1.0f / 30.0f;
    /// The newest frame counts for 1 / STEPS_NUM of the frame-time average.
    static constexpr int STEPS_NUM = 5;
    /// The frame time the average starts from, in seconds.
    static constexpr float NEEDED_FPS = 1.0f / 60.0f;

    /// A new, unbuilt, autoreleased game, `WAITING`.
    static GameInstance* create();
    /// Nothing to set up; always true.
    bool init() { return true; }

    /// The level to play; retained.
    void setLevelData(LevelData* level) { levelData = level; }
    /// The physics world; owned from now on.
    void setPhysics(std::unique_ptr<PhysicsWrapper> value) { physics = std::move(value); }
    PhysicsWrapper* getPhysicsWpapper() const { return physics.get(); }
    /// What draws the game (not owned).
    void setRendererListener(RendererListener* listener) { rendererListener = listener; }
    RendererListener* getRendererListener() const { return rendererListener; }
    /// Timers for the rules in place of the game's own, which count its fixed steps (not
    /// owned); set before `construct`. Only a test has a use for other timers.
    void setScheluder(Scheduler* value) { scheduler = value; }
    /// The rules; owned from now on. Without one `construct` makes the default rules.
    void setProcessor(std::unique_ptr<GameProcessor> value) { processor = std::move(value); }
    GameProcessor* getProcessor() const { return processor.get(); }
    GameProcessor::GameState getGameState() const { return gameState; }
    void setGameState(GameProcessor::GameState state) { gameState = state; }
    /// The help this game is played with; set before `construct`, kept over restarts.
    void setAssists(const Assists& value) { assists = value; }
    const Assists& getAssists() const { return assists; }
    /// How fast the game's clock runs against the wall clock, in percent (above 0): at 60 a
    /// wall second of frames runs 0.6 s of fixed steps. Each step is the same as at 100, so the
    /// speed changes when things happen on screen, never what happens.
    void setSpeedPercent(int percent) { speedPercent = percent; }
    int getSpeedPercent() const { return speedPercent; }
    /// Whether the game has help: any assist, or a speed other than the normal one. Such a
    /// game's records are kept apart from those played without help.
    bool isAssisted() const { return assists.any() || speedPercent != Replay::NORMAL_SPEED; }
    /// Whether the game's history events count (they do unless told otherwise); a game that
    /// does not count still plays its sounds. Set before `construct`, kept over restarts.
    void setCounted(bool value) { counted = value; }
    bool isCounted() const { return counted; }
    /// The game so far as a replay of its level, with its speed and assists.
    Replay toReplay() const;
    /// The ball of this game.
    const BallHandler& getBall() const { return ball; }
    /// Fixed steps run since the game was built or last restarted: the game's time.
    int getSteps() const { return steps; }
    /// Every input since the game was built or last restarted, at the step it came.
    const ReplayRecorder& getRecorder() const { return recorder; }

    /// Builds the running game from the level: rules, world size, blocks, objects, then the
    /// ball. Needs the level, the physics and the renderer; the game is `RUNNING` afterwards.
    void construct();
    /// Back to the level's start with a fresh ball, a fresh world and reset objects and rules.
    void restart();
    /// Once per drawn frame with its duration in wall seconds: runs as many fixed steps as the
    /// smoothed, capped frame time at the game's speed allows. Does nothing unless the game is `RUNNING`.
    void update(float frameTime);

    void keyPressed(BallHandler::Direction direction) override;
    void keyReleased(BallHandler::Direction direction) override;

private:
    GameInstance() = default;
    ~GameInstance() override;

    /// One fixed step; false when a level object stopped the game during it.
    bool step();

    engine::RefPtr<LevelData> levelData;
    NearbyObjects nearbyObjects;
    std::unique_ptr<PhysicsWrapper> physics;
    RendererListener* rendererListener = nullptr;
    std::unique_ptr<GameProcessor> processor;
    /// The rules' effects last so many steps, at any frame rate, as they do in a replay.
    StepTimers stepTimers{DELTA};
    Scheduler* scheduler = &stepTimers;
    BallHandler ball;
    int lastPositionState = 0;
    int steps = 0;
    ReplayRecorder recorder;
    GameProcessor::GameState gameState = GameProcessor::WAITING;
    FPSAliasing aliasing{STEPS_NUM, NEEDED_FPS};
    /// Frame time not yet simulated, in seconds of the game's time.
    float accumulator = 0;
    Assists assists;
    int speedPercent = Replay::NORMAL_SPEED;
    bool counted = true;
};

}  // namespace Tavrino
