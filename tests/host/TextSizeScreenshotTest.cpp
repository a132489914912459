// Screens at the largest text size, as the player sees them, compared with their reference
// pictures: the settings' Seeing page where the size is chosen, the store and the pause screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/host/GameProcess.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

/// The title tapped, then the menu's cogwheel, the preferences' "More settings" and the Seeing tab.
constexpr const char* TO_THE_SEEING_PAGE = R"(150 down 10 10
151 up 10 10
300 down 907 44
301 up 907 44
400 down 480 455
401 up 480 455
500 down 480 96
501 up 480 96
)";
/// The game screen's pause button.
constexpr const char* PAUSE = "60 down 922 63\n61 up 922 63\n";

TEST(TextSizeScreenshot, MatchesItsReferencePicturesAtTheLargestSize) {
    struct Case {
        const char* name;
        const char* options;
        const char* script;
        int frame;
    };
    const Case cases[] = {
        {"textsize-seeing-960x540-en.png", "", TO_THE_SEEING_PAGE, 560},
        {"textsize-store-960x540-en.png", "--screen store", "", 60},
        {"textsize-pause-960x540-en.png", "--level 1", PAUSE, 150},
    };
    testing::TestFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string script = (scratch / (std::string(c.name) + ".txt")).string();
        std::ofstream(script) << c.script;
        const std::string actual = testing::temporaryImagePath(c.name);
        const std::string frame = std::to_string(c.frame);
        ASSERT_EQ(testing::runGame(std::string("--headless --window 960x540 --lang en --set seeing.text-size=150 ") +
                                   c.options + " --data-dir '" + (scratch / (std::string("data-") + c.name)).string() +
                                   "' --input '" + script + "' --frames " + frame + " --screenshot " + frame + ":" +
                                   actual),
                  0);
        testing::expectMatchesReference(actual, c.name);
    }
}

}  // namespace
}  // namespace Tavrino
