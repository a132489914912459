#pragma once

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "simulation/GameInteractionTouchHandler.h"
#include "simulation/PauseSwitch.h"

namespace Tavrino::test {

/// A running scene driven frame by frame on a surface of the game's window shape (16:9 unless
/// given); the director's surface and scene are put back afterwards.
class RunningScene {
public:
    explicit RunningScene(engine::Size surface = engine::Size(1920, 1080))
        : previousSurface(engine::Director::getInstance().getSurfaceSize()) {
        engine::Director::getInstance().setSurfaceSize(surface);
        scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(scene);
    }
    ~RunningScene() {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setSurfaceSize(previousSurface);
    }
    RunningScene(const RunningScene&) = delete;
    RunningScene& operator=(const RunningScene&) = delete;

    void frame(float dt = 1 / 60.0f) { engine::Director::getInstance().drawFrame(dt); }
    void frames(float seconds, float dt = 1 / 60.0f) {
        for (float t = 0; t < seconds; t += dt) frame(dt);
    }
    /// A tap at a node's centre: down and up at once.
    static void tap(const engine::Node* node, int touchId = 1);
    static engine::Vec2 centreOf(const engine::Node* node);

    engine::Scene* scene = nullptr;

private:
    engine::Size previousSurface;
};

/// The game screen as a recorder of what the display and the controls asked of it.
class RecordingPauseSwitch : public PauseSwitch {
public:
    void enablePause() override { calls.push_back("enablePause"); }
    void disablePause() override { calls.push_back("disablePause"); }
    void restartGame() override { calls.push_back("restartGame"); }
    void forceWinGame(int) override { calls.push_back("forceWinGame"); }
    void quitGame() override { calls.push_back("quitGame"); }
    void finishGame(const GameProcessor::State&) override { calls.push_back("finishGame"); }
    bool activatePerk(Perk*) override {
        calls.push_back("activatePerk");
        return perkUsable;
    }
    void updateLevelData(LevelData*) override { calls.push_back("updateLevelData"); }
    void requestChangeNext() override { calls.push_back("requestChangeNext"); }

    std::vector<std::string> calls;
    bool perkUsable = true;
};

/// The running game as the controls see it: "+1" for a pressed LEFT, "-4" for a released TOP.
class RecordingTouchHandler : public GameInteractionTouchHandler {
public:
    void keyPressed(BallHandler::Direction direction) override { inputs.push_back("+" + std::to_string(direction)); }
    void keyReleased(BallHandler::Direction direction) override { inputs.push_back("-" + std::to_string(direction)); }

    std::vector<std::string> inputs;
};

}  // namespace Tavrino::test
