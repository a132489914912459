#include <gtest/gtest.h>

#include <string>

#include "tests/host/GameProcess.h"
#include "tests/host/ScratchFolder.h"

// What the game loads before its first frame is what its start costs: the sound library is
// loaded when the splash first asks for music, and the image library never.
namespace Tavrino {
namespace {

/// Whether the dynamic loader's trace of a run names the library.
bool loads(const std::string& trace, const std::string& library) {
    return trace.find("file=" + library) != std::string::npos;
}

TEST(SharedLibraries, TheSplashIsDrawnBeforeTheMixerIsLoadedAndTheImageLibraryNever) {
    struct Case {
        const char* frames;
        bool mixerLoaded;
    };
    // The splash's second frame preloads the menu music, which is when sound is first needed.
    for (const Case& c : {Case{"1", false}, Case{"2", true}}) {
        SCOPED_TRACE(c.frames);
        testing::ScratchFolder data;
        const testing::GameOutput run = testing::runGameForOutput(
            std::string("--headless --frames ") + c.frames + " --data-dir '" + data.path().string() + "'", "LD_DEBUG=files");
        ASSERT_EQ(run.exitCode, 0) << run.text;
        ASSERT_TRUE(loads(run.text, "libSDL2-2.0.so.0")) << "the loader traces what it loads:\n" << run.text;
        EXPECT_EQ(loads(run.text, "libSDL2_mixer-2.0.so.0"), c.mixerLoaded);
        EXPECT_FALSE(loads(run.text, "libSDL2_image-2.0.so.0"));
    }
}

}  // namespace
}  // namespace Tavrino
