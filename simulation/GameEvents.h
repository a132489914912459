#pragma once

#include "simulation/HistorySink.h"
#include "simulation/SoundSink.h"

namespace Tavrino {

/// The sounds and history events that leave the simulation, which plays and stores nothing
/// itself: start-up connects the game's audio and history here. Until then (the headless
/// simulator, the simulation's own tests) both go nowhere.
class GameEvents {
public:
    /// Either may be null for nowhere; neither is owned, and both must outlive the games.
    static void connect(SoundSink* sounds, HistorySink* history);
    static SoundSink& sounds();
    static HistorySink& history();
};

}  // namespace Tavrino
