// The menu, the store, the achievements and a level's start drawn at the window shapes players
// have (a small window, a portrait screen, an ultra-wide one and a large wide one), and
// compared with their reference pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "tests/host/GameProcess.h"
#include "tests/support/ReferenceImage.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

/// The title tapped at frame 150, then, for a screen, its button tapped on the menu.
std::string tapTitleThen(int x, int y) {
    std::string script = "150 down 10 10\n151 up 10 10\n";
    if (x >= 0) script += "300 down " + std::to_string(x) + " " + std::to_string(y) + "\n301 up " + std::to_string(x) +
                          " " + std::to_string(y) + "\n";
    return script;
}

TEST(ShapeScreenshot, EveryScreenIsLaidOutForTheWindowsShape) {
    struct Case {
        const char* window;
        /// Window pixels of the store's and the achievements' buttons, which follow the layout.
        int storeX, storeY, achievementsX, achievementsY;
    };
    const Case cases[] = {
        {"640x360", 35, 30, 555, 30},
        {"1080x1920", 160, 160, 765, 160},
        {"2560x1080", 105, 90, 2305, 90},
        {"3840x1600", 155, 133, 3462, 133},
    };
    testing::TestFolder scratch;
    for (const Case& c : cases) {
        const struct Screen {
            const char* name;
            std::string script;
            std::string options;
            int frame;
        } screens[] = {
            {"menu", tapTitleThen(-1, -1), "", 300},
            {"store", tapTitleThen(c.storeX, c.storeY), "", 360},
            {"achievements", tapTitleThen(c.achievementsX, c.achievementsY), "", 360},
            {"level-start", "", "--level 1", 30},
        };
        for (const Screen& screen : screens) {
            const std::string name = std::string("shape-") + screen.name + "-" + c.window + ".png";
            SCOPED_TRACE(name);
            const std::string script = (scratch / (name + ".txt")).string();
            std::ofstream(script) << screen.script;
            const std::string actual = testing::temporaryImagePath(name);
            const std::string frame = std::to_string(screen.frame);
            ASSERT_EQ(testing::runGame(std::string("--headless --window ") + c.window + " --lang en " + screen.options +
                                       " --data-dir '" + (scratch / ("data-" + name)).string() + "' --input '" + script +
                                       "' --frames " + frame + " --screenshot " + frame + ":" + actual),
                      0);
            testing::expectMatchesReference(actual, name);
        }
    }
}

}  // namespace
}  // namespace Tavrino
