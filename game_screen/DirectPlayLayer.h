#pragma once

#include <string>

#include "engine/base/KeyCode.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "simulation/GameProcessor.h"
#include "simulation/LevelData.h"
#include "simulation/PauseSwitch.h"

namespace engine {
class Event;
class Text;
}

namespace Tavrino {

class GameInstance;
class GameStateLayer;
class LevelLayer;
class VirtualButtonLayer;

/// The level authors' stand-in for the game screen: plays one level on the level layer with
/// the heads-up display and the controls, and answers them as the game screen would for
/// pause, perk and the end of a game, without the result screens. Escape pauses and goes on
/// again; the end shows the result record as text, and Enter plays the level again. Nothing
/// is stored: no results, no money, no history.
class DirectPlayLayer : public engine::Layer, public PauseSwitch {
public:
    static DirectPlayLayer* create();
    bool init() override;

    /// Builds and starts the game of the level (retained).
    void initWithLevelData(LevelData* level);
    /// The display's lives and ring total from the rules.
    void setup();

    void enablePause() override;
    void disablePause() override;
    void restartGame() override;
    void forceWinGame(int stars) override;
    /// There is nothing to go back to in direct play: does nothing.
    void quitGame() override;
    void finishGame(const GameProcessor::State& state) override;
    /// Uses the perk while the game runs; while it waits, keeps the perk for later.
    bool activatePerk(Perk* perk) override;
    void updateLevelData(LevelData* level) override;
    /// Direct play has one level: does nothing.
    void requestChangeNext() override;

    /// Centres the message again; the shade covers the new screen by itself.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    bool isGamePaused() const { return gamePaused; }
    bool isGameFinished() const { return gameFinished; }
    LevelLayer* getLevelLayer() const { return levelLayer; }
    GameStateLayer* getGameStateLayer() const { return gameStateLayer; }
    VirtualButtonLayer* getControls() const { return controls; }
    GameInstance* getGameInstance() const { return gameInstance; }
    /// The line shown over the game while it is paused or over, centred and never wider than
    /// the screen; hidden otherwise.
    engine::Text* getMessage() const { return message; }

    /// The text that sums up a finished game.
    static std::string describeResult(const GameProcessor::State& state);

private:
    void subInit();
    /// Centres the message and scales it to fit the screen.
    void placeMessage();
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    void showMessage(const std::string& text);
    void hideMessage();

    LevelLayer* levelLayer = nullptr;
    GameStateLayer* gameStateLayer = nullptr;
    VirtualButtonLayer* controls = nullptr;
    engine::Text* message = nullptr;
    engine::Node* shade = nullptr;
    GameInstance* gameInstance = nullptr;
    engine::RefPtr<LevelData> levelData;
    bool gamePaused = false;
    bool gameFinished = false;
};

}  // namespace Tavrino
