// The game's window resized while a level is played and while it is paused: each picture must
// show the whole screen laid out for the new size (no black strip, nothing cut off), and match
// the reference pictures kept for a few of them.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "../support/ReferenceImage.h"
#include "GameProcess.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

using testing::expectMatchesReference;
using testing::runGame;

struct Shot {
    int frame;
    const char* reference;
};

/// Plays the base pack's first level headless from a 960 x 540 window with `script`, on a
/// fresh store, and compares the pictures taken at the shots' frames with their references.
void expectShotsMatch(const std::string& script, const std::vector<Shot>& shots, int frames) {
    testing::TestFolder folder;
    std::ofstream(folder / "input.txt") << script;
    std::string arguments = "--headless --level 1 --window 960x540 --data-dir " + (folder / "data").string() + " --input " +
                            (folder / "input.txt").string() + " --frames " + std::to_string(frames);
    for (const Shot& shot : shots) arguments += " --screenshot " + std::to_string(shot.frame) + ":" + (folder / shot.reference).string();
    ASSERT_EQ(runGame(arguments), 0);
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.reference);
        expectMatchesReference(folder / shot.reference, shot.reference);
    }
}

TEST(ResizeScreenshot, ALevelResizedMidPlayIsLaidOutForEachNewSize) {
    // Rolling right, jumping, and resized in the air, then back to where the window began.
    expectShotsMatch("2 press RIGHT\n"
                     "60 press UP\n"
                     "62 resize 800 800\n"
                     "64 release UP\n"
                     "90 resize 1400 600\n"
                     "120 resize 1080 1920\n"
                     "150 resize 960 540\n",
                     {{70, "resized-level-800x800.png"}, {100, "resized-level-1400x600.png"},
                      {160, "resized-level-back-960x540.png"}},
                     160);
}

TEST(ResizeScreenshot, ThePauseScreenStaysInTheMiddleOfAWindowTurnedUpright) {
    expectShotsMatch("30 press ESCAPE\n"
                     "31 release ESCAPE\n"
                     "40 resize 800 800\n"
                     "50 resize 720 1280\n",
                     {{60, "resized-pause-720x1280.png"}}, 60);
}

}  // namespace
}  // namespace Tavrino
