// Every test binary runs headless and keeps the player's progress out of reach: before any test
// starts, SDL is pointed at its offscreen video and silent audio (unless the developer chose
// drivers), and the default data folder of the store (and of every game the tests start) is one
// inside the build folder.
#include <cstdlib>

namespace {

const bool headless = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("XDG_DATA_HOME", TAVRINO_TEST_DATA_HOME, 1);
    return true;
}();

}  // namespace
