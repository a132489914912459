/*
 * Routes sounds and history through two shared pointers that are never null, because a silent sink
 * stands in for a missing one. Each scope saves the pointers it redirects and puts them back when
 * destroyed, so nested scopes must end in reverse order.
 */
#include "simulation/GameEvents.h"

namespace Tavrino {

namespace {

class Nowhere final : public SoundSink, public HistorySink {
public:
    void playSound(const std::string&, float) override {}
    void notify(const std::string&, void*) override {}
};

Nowhere nowhere;
SoundSink* connectedSounds = &nowhere;
HistorySink* connectedHistory = &nowhere;

}  // namespace

void GameEvents::connect(SoundSink* sounds, HistorySink* history) {
    connectedSounds = sounds ? sounds : &nowhere;
    connectedHistory = history ? history : &nowhere;
}

SoundSink& GameEvents::sounds() { return *connectedSounds; }

HistorySink& GameEvents::history() { return *connectedHistory; }

GameEvents::Muted::Muted() : sounds(connectedSounds), history(connectedHistory) {
    connectedSounds = &nowhere;
    connectedHistory = &nowhere;
}

// Restores what was connected when the scope began, so a connect made during it is lost.
GameEvents::Muted::~Muted() {
    connectedSounds = sounds;
    connectedHistory = history;
}

GameEvents::Uncounted::Uncounted() : history(connectedHistory) { connectedHistory = &nowhere; }

GameEvents::Uncounted::~Uncounted() { connectedHistory = history; }

}  // namespace Tavrino
