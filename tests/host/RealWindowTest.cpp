// The game in a real window, as a player starts it: on an X server without a screen (Xvfb),
// with the renderer SDL picks there (accelerated through Mesa where it can), it draws its
// splash as the headless software renderer does.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/GameProcess.h"
#include "tests/host/ScratchFolder.h"
#include "tests/support/ReferenceImage.h"

namespace Tavrino {
namespace {

TEST(RealWindow, DrawsTheSplashAsTheSoftwareRendererDoes) {
    testing::ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const std::string windowed = scratch / "windowed.png", headless = scratch / "headless.png";
    const std::string game = std::string("'") + TAVRINO_EXECUTABLE + "' --verbose --window 960x540 --frames 3";
    // The display's own libraries (Mesa, D-Bus) hold allocations to the end, which a sanitizer
    // build would report as leaks; the game's own are checked by every headless run.
    const testing::CommandOutput inWindow = testing::runCommand(
        "env -u SDL_VIDEODRIVER -u SDL_FRAMEBUFFER_ACCELERATION SDL_AUDIODRIVER=dummy "
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 xvfb-run -a -s '-screen 0 1280x800x24' " +
        game + " --screenshot 2:'" + windowed + "' --data-dir '" + (scratch / "windowed") + "'");
    ASSERT_EQ(inWindow.exitCode, 0) << inWindow.text;
    EXPECT_NE(inWindow.text.find("drawing with SDL's"), std::string::npos) << inWindow.text;

    const testing::CommandOutput offscreen = testing::runCommand(game + " --headless --screenshot 2:'" + headless +
                                                              "' --data-dir '" + (scratch / "headless") + "'");
    ASSERT_EQ(offscreen.exitCode, 0) << offscreen.text;
    // Renderers round and filter each their own way: close, not equal.
    const testing::ImageDifference difference = testing::compareImages(windowed, headless, 16);
    ASSERT_TRUE(difference.error.empty()) << difference.error;
    EXPECT_LT(difference.differingShare, 0.002);
}

}  // namespace
}  // namespace Tavrino
