/*
 * Forwards the games' sounds and history events, through two stateless sinks, to the singletons
 * that handle them.
 */
#include "game_screen/GameEventConnection.h"

#include "progress/HistoryListener.h"
#include "services/AudioManager.h"
#include "simulation/GameEvents.h"

namespace Tavrino {

namespace {

class ToAudio final : public SoundSink {
public:
    void playSound(const std::string& file, float volume) override {
        AudioManager::getInstance().playSound(file, volume);
    }
};

class ToHistory final : public HistorySink {
public:
    void notify(const std::string& event, void* payload) override {
        HistoryListener::getInstance().notify(event, payload);
    }
};

}  // namespace

void connectGameEvents() {
    // Static, so the addresses handed over stay valid after the return; a second call passes the
    // same two objects.
    static ToAudio audio;
    static ToHistory history;
    GameEvents::connect(&audio, &history);
}

}  // namespace Tavrino
