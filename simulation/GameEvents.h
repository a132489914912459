#pragma once

#include <string>

namespace Tavrino {

/// Where a running game's named history events go ("bubble", "distance", ...; the history hub
/// lists them with their payloads). The payload is only valid during the call.
class HistorySink {
public:
    virtual void notify(const std::string& event, void* payload = nullptr) = 0;

protected:
    ~HistorySink() = default;
};

/// Where a running game's sounds go.
class SoundSink {
public:
    /// `file` is an asset path ("audio/pop.mp3"), volume 0 to 1.
    virtual void playSound(const std::string& file, float volume) = 0;

protected:
    ~SoundSink() = default;
};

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
