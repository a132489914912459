#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>

#include "ScreenshotComparison.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

/// Set TAVRINO_UPDATE_REFERENCES=1 to write new reference pictures after a deliberate change
/// of look; then open them and check them before committing.
bool updatingReferences() {
    const char* update = std::getenv("TAVRINO_UPDATE_REFERENCES");
    return update && std::string(update) == "1";
}

TEST(GalleryScreenshot, MatchesItsReferencePictureAtEachWindowSize) {
    struct Case {
        const char* window;
        int frame;
    };
    const Case cases[] = {{"960x540", 75}, {"540x960", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        std::string name = std::string("gallery-") + c.window + ".png";
        fs::path actual = fs::temp_directory_path() / ("tavrino-test-" + name);
        fs::path reference = fs::path(TAVRINO_FIXTURE_DIR) / "screenshots" / name;
        ASSERT_EQ(runGame(std::string("--headless --window ") + c.window + " --frames " + std::to_string(c.frame) +
                          " --screenshot " + std::to_string(c.frame) + ":" + actual.string()),
                  0);
        if (updatingReferences()) fs::copy_file(actual, reference, fs::copy_options::overwrite_existing);

        // Rounding in the rasteriser may move an edge by a pixel; anything more is a change.
        ScreenshotDifference difference = compareScreenshots(actual.string(), reference.string(), 8);
        ASSERT_EQ(difference.error, "");
        EXPECT_LT(difference.differingShare, 0.002) << "compare " << actual << " with " << reference;
    }
}

TEST(GameCommandLine, ExitsWithTheRightCode) {
    struct Case {
        const char* arguments;
        int exitCode;
    };
    const Case cases[] = {
        {"--help", 0},
        {"--headless --frames 2", 0},
        {"--frames", 2},
        {"--no-such-option", 2},
        {"--headless --frames 2 --input /no/such/script.txt", 2},
        // A screenshot frame the run never reaches is a failure, not a silent success.
        {"--headless --frames 2 --screenshot 5:/tmp/tavrino-never.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(runGame(c.arguments), c.exitCode);
    }
}

TEST(GameCommandLine, FailsWithoutADisplayWhenNotHeadless) {
    // With no display and a video driver that needs one, there is no window to open.
    EXPECT_EQ(runGame("--frames 1", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"), 1);
}

TEST(GameCommandLine, EndsCleanlyOnSigtermOrSigint) {
    for (const char* signal : {"TERM", "INT"}) {
        SCOPED_TRACE(signal);
        // A headless run without a frame limit goes on until it is told to stop.
        std::string command = std::string("'") + TAVRINO_EXECUTABLE + "' --headless >/dev/null 2>&1 & pid=$!; sleep 1; kill -" +
                              signal + " $pid; wait $pid";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
}  // namespace Tavrino
