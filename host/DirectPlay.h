#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/RefPtr.h"
#include "engine/core/Result.h"
#include "progress/PackInfo.h"
#include "simulation/LevelData.h"
#include "simulation/LevelInfo.h"
#include "simulation/Replay.h"

namespace engine {
class Scene;
}

namespace Tavrino {

struct CommandLineOptions;

/// A level played straight from the command line (`--level`) on the game screen: the level,
/// its catalogue entry and an optional replay, loaded before the window opens so that a bad
/// one ends the program with one line. A level of the base pack is the player's own game (its
/// result, money and history are kept, and the win screen goes on through the pack); a level
/// file is a level author's and keeps nothing, as does a run file watched.
class DirectPlay {
public:
    /// The folder of the base pack, whose levels `--level ID` names.
    static constexpr const char* BASE_PACK = "data/levels/brastelin.standard";

    /// The level and replay the options name. Fails with one line when the asset folder holds
    /// no game, either cannot be loaded, or the replay was recorded for another level.
    static engine::Result<std::unique_ptr<DirectPlay>> load(const CommandLineOptions& options);
    /// The run file given with --replay (without --level), watched on the base pack's level it
    /// names as the records screen's Watch does: its controls shown, nothing kept. None when
    /// the file is a plain replay; fails with one line for a run the game cannot play.
    static engine::Result<std::unique_ptr<DirectPlay>> loadRun(const CommandLineOptions& options);

    /// Loads the level resources for the window and builds the scene that plays the level;
    /// a replay drives the first game of that level only.
    engine::Scene* createScene();

    LevelData* getLevel() const { return level.get(); }
    const std::optional<Replay>& getReplay() const { return replay; }

private:
    DirectPlay() = default;
    /// The game's counters, achievements and goods, registered once per process.
    static void registerContentOnce();
    engine::RefPtr<PackInfo> pack;
    /// A level file's own catalogue entry; the level data points at it.
    std::unique_ptr<LevelInfo> freshEntry;
    engine::RefPtr<LevelData> level;
    std::optional<Replay> replay;
    /// A run file watched: see `loadRun`.
    bool watching = false;
};

}  // namespace Tavrino
