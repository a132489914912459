#include <gtest/gtest.h>

#include <string>

#include "../support/ReferenceImage.h"
#include "GameProcess.h"

namespace Tavrino {
namespace {

using testing::expectMatchesReference;
using testing::runGame;
using testing::temporaryImagePath;

/// The interface kit's windows as the gallery opens them, in the languages with the longest
/// texts and on a wide and a tall window; the settings screen's two pages as the preferences
/// open them.
TEST(WindowScreenshot, MatchesItsReferencePictures) {
    struct Case {
        const char* window;
        const char* language;
        const char* size;
        int frame;
        const char* input;  ///< a script of tests/fixtures/screenshots/, or none
        /// The reference's name when it is not window-WINDOW-LANGUAGE-SIZE.png.
        const char* picture = nullptr;
    };
    const Case cases[] = {
        {"preferences", "ru", "960x540", 40, "focus-two-downs.txt"},
        {"confirmation", "de", "720x1280", 40, nullptr},
        {"synchronization", "de", "960x540", 40, nullptr},
        {"list", "en", "720x1280", 40, nullptr},
        {"credits", "en", "960x540", 300, nullptr},
        {"credits", "ru", "960x540", 700, nullptr},
        {"preferences", "en", "960x540", 60, "settings-sound-960x540.txt", "settings-sound-en-960x540.png"},
        {"preferences", "ru", "960x540", 80, "settings-display-960x540.txt", "settings-display-ru-960x540.png"},
        {"preferences", "ru", "1080x1920", 60, "settings-sound-1080x1920.txt", "settings-sound-ru-1080x1920.png"},
        {"preferences", "en", "1080x1920", 80, "settings-display-1080x1920.txt", "settings-display-en-1080x1920.png"},
        {"preferences", "en", "960x540", 80, "settings-controls-960x540.txt", "settings-controls-en-960x540.png"},
        {"preferences", "en", "960x540", 80, "settings-game-960x540.txt", "settings-game-en-960x540.png"},
        {"preferences", "de", "1080x1920", 80, "settings-game-1080x1920.txt", "settings-game-de-1080x1920.png"},
    };
    for (const Case& c : cases) {
        const std::string name =
            c.picture ? c.picture : std::string("window-") + c.window + "-" + c.language + "-" + c.size + ".png";
        SCOPED_TRACE(name);
        const std::string actual = temporaryImagePath(name);
        std::string arguments = std::string("--headless --gallery --open ") + c.window + " --lang " + c.language +
                                " --window " + c.size + " --frames " + std::to_string(c.frame) + " --screenshot " +
                                std::to_string(c.frame) + ":" + actual;
        if (c.input) arguments += std::string(" --input ") + TAVRINO_FIXTURE_DIR + "/screenshots/" + c.input;
        ASSERT_EQ(runGame(arguments), 0);
        expectMatchesReference(actual, name);
    }
}

}  // namespace
}  // namespace Tavrino
