/*
 * Pins the rule that picks software or accelerated drawing, using plain strings and flags rather
 * than a real window or GPU. isSoftwareRasteriser judges an OpenGL renderer name; decide combines
 * a preference, a headless flag and either such a name or the error met in getting one. The
 * headless flag outranks the preference, and an explicit preference outranks what OpenGL reported.
 */
#include "engine/render/RendererChoice.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using Preference = RendererChoice::Preference;

TEST(RendererChoice, TellsTheCpuRasterisersFromGpusByTheirOpenGlName) {
    const struct Case {
        const char* name;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        // A GPU driver built with LLVM names it too.
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The telling word may sit anywhere in the name: zink, for one, carries llvmpipe inside
        // its parentheses.
        EXPECT_EQ(RendererChoice::isSoftwareRasteriser(c.name), c.software);
    }
}

TEST(RendererChoice, DrawsInSoftwareWhereOpenGlRunsOnTheCpuOrIsMissingUnlessToldOtherwise) {
    const std::string gpu = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", cpu = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const struct Case {
        Preference preference;
        // Holds the renderer's name, or the failure text when there is no OpenGL; under AUTO
        // either one is quoted in the reason.
        Result<std::string> openGl;
        bool software;
        std::string why;
    } cases[] = {
        {Preference::AUTO, cpu, true, "OpenGL renderer is llvmpipe (LLVM 15.0.6, 256 bits) (software)"},
        {Preference::AUTO, gpu, false, "OpenGL renderer is Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
        {Preference::AUTO, fail("Couldn't find matching GLX visual"), true,
         "no OpenGL (Couldn't find matching GLX visual)"},
        {Preference::SOFTWARE, gpu, true, "the software renderer was asked for"},
        {Preference::ACCELERATED, cpu, false, "the accelerated renderer was asked for"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const RendererChoice::Decision decision = RendererChoice::decide(c.preference, false, c.openGl);
        EXPECT_EQ(decision.software, c.software);
        EXPECT_EQ(decision.why, c.why);
    }
}

TEST(RendererChoice, DrawsAHeadlessRunInSoftwareWhateverThePreference) {
    const std::string gpu = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";
    for (Preference preference : {Preference::AUTO, Preference::SOFTWARE, Preference::ACCELERATED}) {
        SCOPED_TRACE(static_cast<int>(preference));
        // A GPU name is passed so that the software choice can't come from the OpenGL check. Even
        // ACCELERATED gives way to the headless flag, and the reason stays empty.
        const RendererChoice::Decision decision = RendererChoice::decide(preference, true, gpu);
        EXPECT_TRUE(decision.software);
        EXPECT_EQ(decision.why, "");
    }
}

}  // namespace
}  // namespace engine
