#include <gtest/gtest.h>

#include <string>

#include "tests/host/GameProcess.h"
#include "tests/support/TestFolder.h"

// What the game loads before its first frame is what its start costs: the sound and font
// libraries are loaded when they are first needed, and the image library never.
namespace Tavrino {
namespace {

/// Whether the dynamic loader's trace of a run names the library.
bool loads(const std::string& trace, const std::string& library) {
    return trace.find("file=" + library) != std::string::npos;
}

TEST(SharedLibraries, TheSplashIsDrawnBeforeTheMixerAndTheFontsAreLoadedAndTheImageLibraryNever) {
    struct Case {
        const char* frames;
        bool mixerLoaded;
        bool fontsLoaded;
    };
    // The splash's second frame preloads the menu music; the intro's prompt is the first text.
    for (const Case& c : {Case{"1", false, false}, Case{"2", true, false}, Case{"200", true, true}}) {
        SCOPED_TRACE(c.frames);
        testing::TestFolder data;
        const testing::CommandOutput run = testing::runGameForOutput(
            std::string("--headless --frames ") + c.frames + " --data-dir '" + data.path().string() + "'", "LD_DEBUG=files");
        ASSERT_EQ(run.exitCode, 0) << run.text;
        ASSERT_TRUE(loads(run.text, "libSDL2-2.0.so.0")) << "the loader traces what it loads:\n" << run.text;
        EXPECT_EQ(loads(run.text, "libSDL2_mixer-2.0.so.0"), c.mixerLoaded);
        EXPECT_EQ(loads(run.text, "libSDL2_ttf-2.0.so.0"), c.fontsLoaded);
        EXPECT_FALSE(loads(run.text, "libSDL2_image-2.0.so.0"));
    }
}

}  // namespace
}  // namespace Tavrino
