#pragma once

#include <functional>

#include "engine/core/RefPtr.h"
#include "engine/scene/Layer.h"
#include "presentation/WatchVideoLayer.h"
#include "services/RewardedVideoListener.h"
#include "simulation/GameProcessor.h"
#include "simulation/LevelData.h"
#include "simulation/PauseSwitch.h"

namespace engine {
class Event;
enum class KeyCode;
}  // namespace engine

namespace Tavrino {

class ControlPrompts;
class GameInstance;
class GameStateLayer;
class LevelLayer;
class TimeTrial;
class PlatformDelegate;
class VirtualButtonLayer;

/// The screen a level is played on: the level layer, the heads-up display and the on-screen
/// controls over one running game, and the switch through which they and the overlays pause,
/// restart, finish, continue or leave it. At the end of a game it keeps the result, pays the
/// reward and feeds the event history, then shows the win screen, or after a loss offers a
/// second chance for a rewarded video (at most two per attempt) before the lose screen. A
/// loss reaches the history only with the lose screen: until then the game may go on.
///
/// A level the pack flags as teaching the controls gets prompts for them over the ball and
/// signs at its first ring and its exit.
///
/// A screen that does not keep progress (a level author's own file) shows the same screens
/// but stores nothing: no result, no money, no history. A level of the player's own keeps its
/// result, but its games pay nothing and reach no history either, so that a level made easy
/// earns nothing.
class GameGraphLayer : public engine::Layer,
                       public PauseSwitch,
                       public RewardedVideoListener,
                       public WatchVideoLayer::RewardObtainListener {
public:
    /// Video continues one attempt may have.
    static constexpr int MAX_VIDEO_CONTINUES = 2;
    /// The pause, win, lose and offer screens lie over the level, the display and the controls.
    static constexpr int OVERLAY_Z = 10;

    /// Where the screen is in its game.
    enum class Phase {
        PLAYING,
        PAUSED,
        /// Lost; the platform was asked whether it has a video.
        ASKING_FOR_VIDEO,
        /// Lost; the second-chance offer is up.
        OFFERING_VIDEO,
        /// The win or the lose screen is up.
        ENDED,
    };

    /// Hears every game the screen builds, with its level, before its first frame.
    using GameStarted = std::function<void(GameGraphLayer& screen, GameInstance& game, LevelData& level)>;

    /// A screen on the game's platform.
    static GameGraphLayer* create();
    /// A screen on `platform` (tests); not owned, it must outlive the screen.
    static GameGraphLayer* create(PlatformDelegate& platform);
    using engine::Layer::init;
    bool init(PlatformDelegate& platform);
    ~GameGraphLayer() override;

    /// Builds and starts the game of the level (retained).
    void initWithLevelData(LevelData* level);
    /// The display's lives and ring total from the rules.
    void setup();
    void setLevelData(LevelData* level);
    void setGameInstance(GameInstance* instance);
    void setKeepsProgress(bool keeps) { keepsProgress = keeps; }
    /// The games from now on race the level's best run as a ghost, whether or not the player
    /// has turned the ghost off (a race asked for on the records screen).
    void setRacesBestRun(bool races) { racesBestRun = races; }
    void setGameStartedHandler(GameStarted handler) { gameStarted = std::move(handler); }

    void enablePause() override;
    void disablePause() override;
    void restartGame() override;
    void forceWinGame(int stars) override;
    /// Back to the menu under the running scene's `MenuRoot`; without one (a level played
    /// from the command line), the end of the program.
    void quitGame() override;
    void finishGame(const GameProcessor::State& state) override;
    /// Uses the perk while the game runs; otherwise keeps it and spends nothing.
    bool activatePerk(Perk* perk) override;
    void updateLevelData(LevelData* level) override;
    /// The first level the current one opens; none, or one that cannot be loaded, leaves the
    /// win screen where it is. A level of the player's own opens none: the player goes back to
    /// the list it was played from.
    void requestChangeNext() override;

    void rewardedVideoError() override {}
    void rewardedVideoSuccess() override {}
    void hasRewardedVideo(bool available) override;

    void rewardObtained(int lives) override;
    void rewardFailedToObtain() override;

    LevelLayer* getLevelLayer() const { return levelLayer; }
    GameStateLayer* getGameStateLayer() const { return gameStateLayer; }
    VirtualButtonLayer* getControls() const { return controls; }
    /// Null unless the level teaches the controls.
    ControlPrompts* getControlPrompts() const { return prompts; }
    GameInstance* getGameInstance() const { return gameInstance; }
    /// The clock of the game when the screen keeps progress, else null.
    TimeTrial* getTimeTrial() const { return timeTrial; }
    LevelData* getLevelData() const { return levelData.get(); }
    WatchVideoLayer* getWatchVideoLayer() const { return watchVideoLayer; }
    Phase getPhase() const { return phase; }
    int getVideoContinues() const { return videoContinues; }

private:
    void subInit();
    /// Rebuilds the screen for another level.
    void changeLevel(LevelData* level);
    void finishGame(const GameProcessor::State& state, bool forced);
    void showWinScreen(const GameProcessor::State& state, bool forced);
    /// Tells the history how the game ended, when the game counts.
    void reportResult(const GameProcessor::State& state);
    /// Whether the games of the screen's level pay their reward and reach the history: only
    /// those whose results are kept, and never on a level of the player's own.
    bool counts() const;
    /// The game is lost for good: the history hears it, then the lose screen comes up.
    void showLoseScreen(const GameProcessor::State& state);
    void showOverlay(engine::Node* screen);
    /// Forgets a video question or offer still open: its answer will find nobody.
    void dropVideo();
    void onKeyReleased(engine::KeyCode key, engine::Event* event);
    /// The prompts and signs of a level that teaches the controls; none for other levels.
    void startTeaching(LevelData* level);

    PlatformDelegate* platform = nullptr;
    LevelLayer* levelLayer = nullptr;
    GameStateLayer* gameStateLayer = nullptr;
    VirtualButtonLayer* controls = nullptr;
    ControlPrompts* prompts = nullptr;
    TimeTrial* timeTrial = nullptr;
    WatchVideoLayer* watchVideoLayer = nullptr;
    GameInstance* gameInstance = nullptr;
    engine::RefPtr<LevelData> levelData;
    GameProcessor::State heldState;
    int videoContinues = 0;
    Phase phase = Phase::PLAYING;
    bool keepsProgress = true;
    bool racesBestRun = false;
    GameStarted gameStarted;
};

}  // namespace Tavrino
