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

    /// While one lives, both go nowhere: for a game played only to check a run, which the
    /// player neither hears nor has counted. Scopes nest.
    class Muted {
    public:
        Muted();
        ~Muted();
        Muted(const Muted&) = delete;
        Muted& operator=(const Muted&) = delete;

    private:
        SoundSink* sounds;
        HistorySink* history;
    };

    /// While one lives, the history goes nowhere and the sounds still play: for a game the
    /// player hears but that counts for nothing (a level of their own). Scopes nest, with each
    /// other and with `Muted`.
    class Uncounted {
    public:
        Uncounted();
        ~Uncounted();
        Uncounted(const Uncounted&) = delete;
        Uncounted& operator=(const Uncounted&) = delete;

    private:
        HistorySink* history;
    };
};

}  // namespace Tavrino
