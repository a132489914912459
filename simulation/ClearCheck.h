#pragma once

#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "simulation/HeadlessRun.h"
#include "simulation/Replay.h"

namespace Tavrino {

class LevelData;

/// Whether a level has been beaten by its author: its proof, the winning replay kept beside the
/// level's file, must name the level's content hash as the file stands now and must play, without
/// a window, to a win. A level edited after its win has lost its proof until it is won again.
class ClearCheck {
public:
    /// Whether the replay was recorded for the level's content as it is now. Fails with one line
    /// ("recorded for the level 5f1c0d2a9b3e4f60, not for NAME (6b013e7d1c848522)"), `levelName`
    /// naming the level in it.
    static engine::Result<> matches(const Replay& replay, const LevelData& level, const std::string& levelName);
    /// Plays the proof on the level (its catalogue entry attached; the level's objects are used
    /// up by the run) and gives the winning run. Fails with one line when the text is not a
    /// replay, does not `match` the level, was played with help (slower or with assists), or its
    /// run does not end in a win.
    static engine::Result<HeadlessRun::Result> confirm(LevelData& level, std::string_view proofText,
                                                       const std::string& levelName);
};

}  // namespace Tavrino
