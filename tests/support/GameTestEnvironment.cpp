// The game's test binaries connect the layers as the game's start-up does, before any test
// starts: level objects get their drawings and the built-in skins, the running games' sounds
// and history events reach the audio manager and the history hub, and the services follow
// the player's progress.
#include "game_screen/GameEventConnection.h"
#include "presentation/DrawingRegistration.h"
#include "services/ProgressFollowing.h"

namespace {

const bool connected = [] {
    Tavrino::registerDrawings();
    Tavrino::connectGameEvents();
    Tavrino::followProgress();
    return true;
}();

}  // namespace
