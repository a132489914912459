#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

#include "../support/ReferenceImage.h"
#include "GameProcess.h"

namespace Tavrino {
namespace {

using testing::compareImages;
using testing::expectMatchesReference;
using testing::runGame;
using testing::temporaryImagePath;

TEST(GalleryScreenshot, MatchesItsReferencePictureAtEachWindowSize) {
    struct Case {
        const char* window;
        int frame;
    };
    const Case cases[] = {{"960x540", 75}, {"720x1280", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        std::string name = std::string("gallery-") + c.window + ".png";
        std::string actual = temporaryImagePath(name);
        ASSERT_EQ(runGame(std::string("--headless --gallery --window ") + c.window + " --frames " + std::to_string(c.frame) +
                          " --screenshot " + std::to_string(c.frame) + ":" + actual),
                  0);
        expectMatchesReference(actual, name);
    }
}

TEST(GalleryScreenshot, LooksAfterAResizeAsIfOpenedAtTheNewSize) {
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        const char* resize;
    };
    const Case cases[] = {
        {"16:9 to 1:1", "960x540", "720x720", "720 720"},
        {"16:9 to 9:16", "960x540", "720x1280", "720 1280"},
        {"16:10 to 21:9", "1152x720", "1680x720", "1680 720"},
    };
    const std::string script = temporaryImagePath("gallery-resize.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(script) << "10 resize " << c.resize << "\n";
        const std::string resized = temporaryImagePath("gallery-resized.png");
        const std::string fresh = temporaryImagePath("gallery-fresh.png");
        ASSERT_EQ(runGame(std::string("--headless --gallery --window ") + c.from + " --input " + script +
                          " --frames 40 --screenshot 40:" + resized),
                  0);
        ASSERT_EQ(runGame(std::string("--headless --gallery --window ") + c.to + " --frames 40 --screenshot 40:" + fresh), 0);
        const testing::ImageDifference difference = compareImages(resized, fresh, 8);
        EXPECT_EQ(difference.error, "");
        EXPECT_LT(difference.differingShare, 0.002);
    }
}

TEST(GameCommandLine, ExitsWithTheRightCode) {
    struct Case {
        const char* arguments;
        int exitCode;
    };
    const Case cases[] = {
        {"--help", 0},
        {"--headless --gallery --frames 2", 0},
        {"--headless --screen store --frames 2", 0},
        {"--headless --screen achievements --frames 2", 0},
        {"--frames", 2},
        {"--no-such-option", 2},
        // A file the game cannot use is 1, as for the tools; only a bad option is 2.
        {"--headless --gallery --frames 2 --input /no/such/script.txt", 1},
        // A screenshot frame the run never reaches is a failure, not a silent success.
        {"--headless --gallery --frames 2 --screenshot 5:/tmp/tavrino-never.png", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        EXPECT_EQ(runGame(c.arguments), c.exitCode);
    }
}

TEST(GameCommandLine, FailsWithoutADisplayWhenNotHeadless) {
    // With no display and a video driver that needs one, there is no window to open.
    struct Case {
        const char* name;
        const char* environment;
    };
    const Case cases[] = {
        {"a display driver with no display", "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11"},
        {"SDL left to fall back on its own", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The game's own line and nothing else, not even a leak report of a sanitizer build.
        // The first level is loaded before the window is asked for, and let go without one.
        const Tavrino::testing::CommandOutput run = Tavrino::testing::runGameForOutput("--frames 1", c.environment);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(std::count(run.text.begin(), run.text.end(), '\n'), 1) << run.text;
        EXPECT_EQ(run.text.rfind("tavrino: cannot open a window: ", 0), 0u) << run.text;
    }
}

TEST(GameCommandLine, EndsCleanlyOnSigtermOrSigint) {
    for (const char* signal : {"TERM", "INT"}) {
        SCOPED_TRACE(signal);
        // A headless run without a frame limit goes on until it is told to stop. The signal is
        // sent once the game says it is running: with --verbose its first frame report
        // ("RENDER: frame 60") comes after the handlers are in place. No report within ten
        // seconds fails the run.
        std::string command = std::string("log=$(mktemp); '") + TAVRINO_EXECUTABLE +
                              "' --headless --gallery --verbose >/dev/null 2>\"$log\" & pid=$!; "
                              "tries=0; until grep -q '^RENDER: ' \"$log\"; do "
                              "tries=$((tries + 1)); [ $tries -le 1000 ] || { kill -KILL $pid; rm -f \"$log\"; exit 99; }; "
                              "sleep 0.01; done; kill -" +
                              signal + " $pid; wait $pid; status=$?; rm -f \"$log\"; exit $status";
        int status = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
    }
}

}  // namespace
}  // namespace Tavrino
