// The game in a real window, as a player starts it: on an X server without a screen (Xvfb),
// whose OpenGL is Mesa's CPU rasteriser, it draws in software presented without GL, or with
// SDL's OpenGL renderer when asked to, and either way draws its splash as a headless run does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"
#include "tests/support/ReferenceImage.h"

namespace Tavrino {
namespace {

TEST(RealWindow, DrawsTheSplashAsAHeadlessRunDoesWithTheRendererItChoseOrWasToldToUse) {
    testing::TestFolder scratch;
    const std::string game = std::string("'") + TAVRINO_EXECUTABLE + "' --verbose --window 960x540 --frames 3";
    const std::string headless = scratch / "headless.png";
    const testing::CommandOutput offscreen = testing::runCommand(game + " --headless --screenshot 2:'" + headless +
                                                              "' --data-dir '" + (scratch / "headless").string() + "'");
    ASSERT_EQ(offscreen.exitCode, 0) << offscreen.text;

    const struct Case {
        const char* name;
        const char* options;
        std::vector<const char*> says;
    } cases[] = {
        {"auto", "",
         {"WINDOW: OpenGL renderer is ",
          "llvmpipe", "(software): drawing with SDL's software renderer, presented without GL"}},
        {"software", "--renderer software",
         {"WINDOW: the software renderer was asked for: drawing with SDL's software renderer, presented without GL"}},
        {"accelerated", "--renderer accelerated",
         {"WINDOW: the accelerated renderer was asked for: drawing with SDL's opengl renderer\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string windowed = scratch / (std::string(c.name) + ".png");
        // The display's own libraries (Mesa, D-Bus) hold allocations to the end, which a sanitizer
        // build would report as leaks; the game's own are checked by every headless run.
        const testing::CommandOutput inWindow = testing::runCommand(
            "env -u SDL_VIDEODRIVER -u SDL_FRAMEBUFFER_ACCELERATION -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -s '-screen 0 1280x800x24' " +
            game + " " + c.options + " --screenshot 2:'" + windowed + "' --data-dir '" + (scratch / c.name).string() + "'");
        ASSERT_EQ(inWindow.exitCode, 0) << inWindow.text;
        for (const char* words : c.says) EXPECT_NE(inWindow.text.find(words), std::string::npos) << words << "\n" << inWindow.text;
        // Renderers round and filter each their own way: close, not equal.
        const testing::ImageDifference difference = testing::compareImages(windowed, headless, 16);
        ASSERT_TRUE(difference.error.empty()) << difference.error;
        EXPECT_LT(difference.differingShare, 0.002);
    }
}

}  // namespace
}  // namespace Tavrino
