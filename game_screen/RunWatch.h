#pragma once

namespace engine {
class Scene;
}

namespace Tavrino {

class GameGraphLayer;
class LevelData;
class Replay;
class ReplayFeed;

/// A replay played on the game screen as if its keys were pressed, the camera following the
/// ball as in any game: `--replay` on the command line, and a kept run watched from the records
/// screen, which also shows the run's controls and keeps nothing of the game.
class RunWatch {
public:
    enum class Kind {
        /// The replay drives the game and nothing else changes (tests' recorded runs).
        PLAYED,
        /// A run watched: its controls are shown (`InputsOverlay`) and the screen keeps no
        /// result, money, history or best run.
        WATCHED,
    };

    /// Puts the replay's feed into `scene` and has it drive the games of `level` the screen
    /// starts; the levels after it are the player's. Call before `screen` is added to the scene
    /// and given its level: the feed is scheduled before the screen, so its input is in before
    /// each frame's steps. The feed, which the scene holds.
    static ReplayFeed* attach(engine::Scene& scene, GameGraphLayer& screen, LevelData& level, const Replay& replay,
                              Kind kind);
};

}  // namespace Tavrino
