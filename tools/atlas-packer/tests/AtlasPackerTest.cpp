// The atlas packer the asset build runs (tools/atlas-packer), run as the build runs it: the
// binary beside this test's, on tiny frames made here.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/RunCommand.h"
#include "tests/support/TestFolder.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

// Lets a unique_ptr own an SDL surface, so a test that leaves early through a failed ASSERT still
// frees its pictures.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Reads four bytes as one number, so the surface must have 32-bit pixels. Rows are found through
// pitch, which counts bytes and may be larger than width * 4. Coordinates are not checked here;
// the caller does that.
Uint32 pixel(SDL_Surface* surface, int x, int y) {
    return *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4);
}

// Reads in binary so that two files compare byte for byte. A file that cannot be opened gives an
// empty string.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

/// A folder of frames: "quad.png" is 2 x 2 with four colours, "bar.png" 3 x 1.
class AtlasPackerTest : public ::testing::Test {
protected:
    // RGBA32 stores the bytes in the order red, green, blue, alpha, so on a little-endian machine
    // alpha is the top byte of the number: 0xff0000ff is opaque red. The four colours differ, so a
    // pixel copied from the wrong corner shows up.
    static constexpr Uint32 TOP_LEFT = 0xff0000ffu, TOP_RIGHT = 0xff00ff00u, BOTTOM_LEFT = 0xffff0000u,
                            BOTTOM_RIGHT = 0xffffffffu;

    // The folders come first because the images are saved into them. "other/quad.png" shares its
    // file name with "quad.png" but not its picture, which sets up the name clash, and "out"
    // starts empty so that tests can count what a run leaves there.
    void SetUp() override {
        fs::create_directories(root_ / "other");
        fs::create_directories(root_ / "out");
        writeImage("quad.png", 2, 2, {TOP_LEFT, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_RIGHT});
        writeImage("other/quad.png", 2, 2, {TOP_LEFT, TOP_LEFT, TOP_LEFT, TOP_LEFT});
        writeImage("bar.png", 3, 1, {TOP_RIGHT, TOP_RIGHT, TOP_RIGHT});
        std::ofstream(root_ / "broken.png") << "not a picture";
        std::ofstream(root_ / "list.txt") << "sheet s out/{res}/sprites.plist 1x\nframe s quad.png\nframe s bar.png\n";
    }

    // Takes the colours row by row from the top: in a picture 2 wide, pixel (1, 1) is colours[3].
    // The list must hold width * height entries.
    void writeImage(const std::string& name, int width, int height, std::vector<Uint32> colours) {
        Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                *reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4) =
                    colours[static_cast<std::size_t>(y * width + x)];
        ASSERT_EQ(IMG_SavePNG(surface.get(), (root_ / name).c_str()), 0);
    }

    /// Runs the packer with `arguments` (paths relative to the folder); its exit status and
    /// everything it printed.
    int pack(const std::string& arguments, std::string& printed) {
        // The folder of the running test binary, ending in a separator, so the program name can be
        // appended directly. SDL allocates the string, and it has to go back through SDL_free;
        // null is replaced by an empty prefix.
        char* base = SDL_GetBasePath();
        std::string packer = std::string(base ? base : "") + "tavrino-atlas-packer";
        SDL_free(base);
        // Changing into the test folder first is what lets the arguments use short relative paths.
        // The quotes keep folder names with spaces in one piece.
        const testing::CommandOutput run = testing::runCommand("cd '" + root_.path().string() + "' && '" + packer + "' " + arguments);
        printed = run.text;
        return run.exitCode;
    }

    Tavrino::testing::TestFolder root_{"tavrino-packer"};
};

// Each case gives at least one good frame before the fault, so the packer has already accepted
// something when it fails. The cases share one folder, and each must leave "out" empty for the
// next one to start clean.
TEST_F(AtlasPackerTest, RefusesABadInputWithOneLineNamingItAndWritesNothing) {
    struct Case {
        const char* what;
        const char* arguments;
        const char* named;
    } cases[] = {
        {"duplicate name", "--output out/sprites.plist quad.png bar.png other/quad.png", "other/quad.png"},
        {"unreadable image", "--output out/sprites.plist quad.png broken.png", "broken.png"},
        {"missing file", "--output out/sprites.plist quad.png absent.png", "absent.png"},
        {"frame the list names but nobody gives", "--list list.txt --sheet s --output out/sprites.plist quad.png",
         "bar.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string printed;
        EXPECT_NE(pack(c.arguments, printed), 0);
        EXPECT_NE(printed.find(c.named), std::string::npos) << printed;
        // One newline means one line of output: the message is neither repeated nor followed by
        // the usage text.
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_TRUE(fs::is_empty(root_ / "out")) << "no sheet, no temporary file";
    }
}

// The second run fails on its second frame, after a good first one, with the same output path as
// the run that succeeded. Both files are compared by content, since a rewritten property list
// beside an old image would be just as broken as a missing one.
TEST_F(AtlasPackerTest, AFailedRunLeavesTheEarlierSheetWhole) {
    std::string printed;
    ASSERT_EQ(pack("--output out/sprites.plist quad.png bar.png", printed), 0) << printed;
    std::string plist = contentsOf(root_ / "out/sprites.plist"), image = contentsOf(root_ / "out/sprites.png");
    EXPECT_NE(pack("--output out/sprites.plist quad.png other/quad.png", printed), 0);
    EXPECT_EQ(contentsOf(root_ / "out/sprites.plist"), plist);
    EXPECT_EQ(contentsOf(root_ / "out/sprites.png"), image);
    // Exactly two entries, the property list and the image, so no partly written file stays
    // behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "out"), fs::directory_iterator()), 2);
}

TEST_F(AtlasPackerTest, WritesTheSameBytesWhateverTheOrderOfItsInputs) {
    std::string printed;
    ASSERT_EQ(pack("--output out/a.plist quad.png bar.png", printed), 0) << printed;
    ASSERT_EQ(pack("--output out/b.plist bar.png quad.png", printed), 0) << printed;
    EXPECT_EQ(contentsOf(root_ / "out/a.png"), contentsOf(root_ / "out/b.png"));
    std::string first = contentsOf(root_ / "out/a.plist"), second = contentsOf(root_ / "out/b.plist");
    // The property list holds the name of its image, the one difference allowed between the two
    // outputs. Both names have five characters, and neither "quad.png" nor "bar.png" contains
    // "a.png", so the search finds the image name and not a frame.
    EXPECT_EQ(first.replace(first.find("a.png"), 5, "b.png"), second);
}

// Checks the sheet in two steps: the engine's own cache tells where the frame lies, then the image
// is read directly to look at the pixels around that rectangle, which the cache does not report.
TEST_F(AtlasPackerTest, SurroundsEachFrameWithCopiesOfItsEdgeThenTransparentPadding) {
    std::string printed;
    ASSERT_EQ(pack("--list list.txt --sheet s --output out/sprites.plist --extrusion 2 --padding 1 quad.png bar.png",
                   printed), 0) << printed;

    // The engine reads the sheet, and the frame's rectangle is the picture itself.
    std::string previousRoot = engine::FileUtils::getInstance().getAssetRoot();
    engine::FileUtils::getInstance().setAssetRoot(root_.path().string());
    auto& cache = engine::SpriteFrameCache::getInstance();
    const engine::Result<> added = cache.addSpriteFramesWithFile("out/sprites.plist");
    ASSERT_TRUE(added.ok()) << added.error();
    ASSERT_NE(cache.getSpriteFrameByName("bar.png"), nullptr);
    const engine::SpriteFrame* quad = cache.getSpriteFrameByName("quad.png");
    ASSERT_NE(quad, nullptr);
    // Copied by value, so nothing below needs the frame once the cache has been emptied.
    SDL_Rect rect = quad->getPixelRect();
    // The caches and the asset root are shared by the whole process. They are put back before the
    // size checks, so a failure there does not leak into other tests.
    cache.removeSpriteFrames();
    engine::TextureCache::getInstance().removeAllTextures();
    engine::FileUtils::getInstance().setAssetRoot(previousRoot);
    ASSERT_EQ(rect.w, 2);
    ASSERT_EQ(rect.h, 2);

    Surface loaded(IMG_Load((root_ / "out/sprites.png").c_str()));
    ASSERT_TRUE(loaded);
    // The loaded picture may have another pixel layout; pixel() and the colour constants need
    // RGBA32.
    Surface sheet(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // The frame is 2 x 2, so its last column and row lie one past its first. With extrusion 2 the
    // copies reach left - 2 and right + 2, and with padding 1 the pixel at left - 3 or right + 3
    // must be fully transparent.
    int left = rect.x, top = rect.y, right = rect.x + 1, bottom = rect.y + 1;
    struct Case {
        int x, y;
        Uint32 expected;
    } cases[] = {
        {left, top, TOP_LEFT},           {right, bottom, BOTTOM_RIGHT},    // the picture
        {left - 1, top, TOP_LEFT},       {left - 2, top, TOP_LEFT},        // left edge, twice
        {right + 2, top, TOP_RIGHT},     {left, bottom + 2, BOTTOM_LEFT},  // right and bottom edges
        {left - 2, top - 2, TOP_LEFT},   {right + 2, bottom + 2, BOTTOM_RIGHT},  // corners
        {left, top - 2, TOP_LEFT},       {right, top - 1, TOP_RIGHT},      // top edge
        {left - 3, top, 0u},             {right + 3, bottom, 0u},          // padding beyond
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "pixel " << c.x - left << ", " << c.y - top << " of the frame");
        // Must come before pixel(), which would read outside the image. It also proves that there
        // is room for the extrusion and padding where the frame lies at the border of the sheet.
        ASSERT_TRUE(c.x >= 0 && c.y >= 0 && c.x < sheet->w && c.y < sheet->h);
        EXPECT_EQ(pixel(sheet.get(), c.x, c.y), c.expected);
    }
}

}  // namespace
}  // namespace Tavrino
