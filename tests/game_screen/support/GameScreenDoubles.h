#pragma once

#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "simulation/GameInteractionTouchHandler.h"
#include "simulation/PauseSwitch.h"
#include "tests/support/RunningScene.h"

namespace Tavrino::test {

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
