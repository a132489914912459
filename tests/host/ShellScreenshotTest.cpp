/*
 * Plays one scripted input through the game at several window sizes and languages, stops at a
 * chosen frame and compares the picture taken there with its reference.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"
#include "tests/support/ReferenceImage.h"

namespace Tavrino {
namespace {

/// The title tapped at frame 150, the strip dragged to the left, and the back key on the menu.
constexpr const char* TAP_DRAG_AND_BACK = R"(150 down 10 10
151 up 10 10
300 down 300 200
305 move 100 200
310 move -100 200
311 up -100 200
380 press ESCAPE
381 release ESCAPE
)";

TEST(ShellScreenshot, MatchesItsReferencePictures) {
    struct Case {
        const char* name;
        const char* window;
        const char* language;
        int frame;
    };
    // The frame decides how much of the script has happened: 30 and 110 come before the tap at
    // 150, 290 falls between that tap and the drag at 300, and 415 follows the ESCAPE press at
    // 380. Moving a script line can therefore change what a later picture shows.
    const Case cases[] = {
        {"shell-splash-960x540-en.png", "960x540", "en", 30},
        {"shell-logo-arriving-1920x1080-en.png", "1920x1080", "en", 110},
        {"shell-menu-1080x1920-ru.png", "1080x1920", "ru", 290},
        {"shell-quit-question-2560x1080-ru.png", "2560x1080", "ru", 415},
    };
    testing::TestFolder scratch;
    std::ofstream(scratch / "input.txt") << TAP_DRAG_AND_BACK;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string actual = testing::temporaryImagePath(c.name);
        // The same number ends the run and picks the picture, so frame 290 gives "--frames 290
        // --screenshot 290:<path>".
        const std::string frame = std::to_string(c.frame);
        ASSERT_EQ(testing::runGame(std::string("--headless --window ") + c.window + " --lang " + c.language +
                                   " --data-dir '" + (scratch / (std::string("data-") + c.name)).string() + "' --input '" +
                                   (scratch / "input.txt").string() + "' --frames " + frame + " --screenshot " + frame + ":" +
                                   actual),
                  0);
        testing::expectMatchesReference(actual, c.name);
    }
}

}  // namespace
}  // namespace Tavrino
