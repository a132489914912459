/*
 * Writes small property-list sheets as text into a temporary asset root, loads them through the
 * shared sprite frame cache and checks the frames or the error that come back. The helpers build
 * the text from the inside out: integers() makes a frame's fields, frame() names them and sheet()
 * wraps everything in a document, which the fixture's write() puts beside the sheet image. The
 * caches, the asset root and the verbose flag are global, so the tests and the fixture put them
 * back. Other tests here cover silence on stderr and sprites whose picture is missing.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../support/SoftwareCanvas.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/support/TestFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The fields arrive as finished XML, so a test can pass ill-typed ones. Names go in unescaped and
// must hold no character special to XML.
std::string frame(const std::string& name, const std::string& fields) {
    return "<key>" + name + "</key><dict>" + fields + "</dict>";
}

// Each pair becomes a key element followed by an integer element, in the order given, so leaving a
// pair out is how a test makes a frame with a missing field.
std::string integers(std::initializer_list<std::pair<const char*, int>> values) {
    std::string text;
    for (const auto& [key, value] : values) text += std::string("<key>") + key + "</key><integer>" + std::to_string(value) + "</integer>";
    return text;
}

// The texture argument is a whole key and value; an empty string leaves the entry out of the
// document altogether.
std::string sheet(const std::string& texture, const std::string& frames) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>" + texture + "<key>frames</key><dict>" +
           frames + "</dict></dict></plist>";
}

// The image name is relative to the sheet's own folder: a sheet in atlas/ that names gone.png is
// expected to fail on atlas/gone.png.
const std::string TEXTURE = "<key>texture</key><string>sheet.png</string>";

/// An asset root in a temporary folder with a 64 x 32 sheet image in "atlas/".
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    // Makes the image before any sheet is loaded, because loading a sheet loads its image too and
    // checks the frames against its 64 x 32 pixels.
    void SetUp() override {
        fs::create_directories(root_ / "atlas");
        SDL_Surface* surface = testing::SoftwareCanvas::solidSurface(64, 32, Color4B(10, 20, 30, 255));
        IMG_SavePNG(surface, (root_ / "atlas" / "sheet.png").c_str());
        SDL_FreeSurface(surface);
        // Must be read before the next line replaces it, or TearDown would have no root to go back
        // to.
        previousRoot_ = FileUtils::getInstance().getAssetRoot();
        FileUtils::getInstance().setAssetRoot(root_.path().string());
    }
    // The caches outlive the fixture, and frames left in them would upset the next test's count.
    // This runs before the members are destroyed, so the asset root no longer points at the folder
    // when root_ goes.
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        FileUtils::getInstance().setAssetRoot(previousRoot_);
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a test loads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(root_ / "atlas" / name) << text; }

    Tavrino::testing::TestFolder root_{"tavrino-atlas"};
    std::string previousRoot_;
};

// Frame a.png gives no source size, while b.png is a trimmed one: its 30 x 20 pixels at (32, 8)
// end at (62, 28), inside the image, and stand for a 32 x 24 original.
TEST_F(SpriteFrameCacheTest, LoadsFramesWithTheirRectanglesAndUntrimmedSizes) {
    write("good.plist",
          sheet(TEXTURE, frame("a.png", integers({{"x", 0}, {"y", 0}, {"width", 32}, {"height", 32}})) +
                             frame("b.png", integers({{"x", 32}, {"y", 8}, {"width", 30}, {"height", 20}, {"sourceWidth", 32},
                                                      {"sourceHeight", 24}, {"offsetX", 1}, {"offsetY", 2}}))));
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    const Result<> added = cache.addSpriteFramesWithFile("atlas/good.plist");
    // Stops here on failure, since the frames looked up below are dereferenced.
    ASSERT_TRUE(added.ok()) << added.error();
    EXPECT_EQ(cache.size(), 2u);

    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getPixelRect().x, 32);
    EXPECT_EQ(b->getPixelRect().h, 20);
    EXPECT_EQ(b->getOriginalSize(), Size(32, 24));
    EXPECT_EQ(b->getTrimOffset(), Vec2(1, 2));
    EXPECT_EQ(b->getTexture(), cache.getSpriteFrameByName("a.png")->getTexture()) << "one image for the sheet";

    Sprite* sprite = Sprite::createWithSpriteFrameName("b.png");
    EXPECT_FALSE(sprite->isMissing());
    EXPECT_EQ(sprite->getContentSize(), Size(32, 24)) << "a trimmed frame lays out at its untrimmed size";
}

// Each case breaks one rule of a sheet, and the error must match to the letter, beginning with the
// path handed to the loader.
TEST_F(SpriteFrameCacheTest, RejectsABadSheetWholeAndNamesTheFault) {
    // A sound frame to put beside a bad one: a cache that kept what it could read of a faulty
    // sheet would hold ok.png and fail the count of zero.
    const std::string good = frame("ok.png", integers({{"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}}));
    struct Case {
        const char* name;
        std::string text;
        std::string error;
    };
    std::string deepArrays;
    // Wraps from the inside out, giving 70 arrays in one another, which is past the 64 levels the
    // expected error names.
    for (int i = 0; i < 70; ++i) deepArrays = "<array>" + deepArrays + "</array>";
    // The bounds cases differ in arithmetic: 40 + 32 = 72 simply passes the width of 64, while
    // 2147483600 + 100 and 2147483647 + 8 do not fit in a 32-bit int, so a plain sum could wrap
    // round and seem to lie inside. The offset of 2147483645 tries the same on the source size
    // check.
    const Case cases[] = {
        {"no-texture.plist", sheet("", good), "atlas/no-texture.plist: no \"texture\" string"},
        {"outside.plist", sheet(TEXTURE, good + frame("big.png", integers({{"x", 40}, {"y", 0}, {"width", 32}, {"height", 8}}))),
         "atlas/outside.plist: frame \"big.png\" (40 0 32x8) lies outside its 64x32 image"},
        {"no-height.plist", sheet(TEXTURE, frame("a.png", integers({{"x", 0}, {"y", 0}, {"width", 8}}))),
         "atlas/no-height.plist: frame \"a.png\" lacks an integer x, y, width or height"},
        {"text-width.plist", sheet(TEXTURE, frame("a.png", "<key>x</key><integer>0</integer><key>y</key><integer>0</integer>"
                                                           "<key>width</key><string>8</string><key>height</key><integer>8</integer>")),
         "atlas/text-width.plist: frame \"a.png\" lacks an integer x, y, width or height"},
        {"negative.plist", sheet(TEXTURE, frame("a.png", integers({{"x", -1}, {"y", 0}, {"width", 8}, {"height", 8}}))),
         "atlas/negative.plist: frame \"a.png\" (-1 0 8x8) lies outside its 64x32 image"},
        {"far-outside.plist",
         sheet(TEXTURE, good + frame("far.png", integers({{"x", 2147483600}, {"y", 0}, {"width", 100}, {"height", 8}}))),
         "atlas/far-outside.plist: frame \"far.png\" (2147483600 0 100x8) lies outside its 64x32 image"},
        {"far-below.plist",
         sheet(TEXTURE, good + frame("far.png", integers({{"x", 0}, {"y", 2147483647}, {"width", 8}, {"height", 8}}))),
         "atlas/far-below.plist: frame \"far.png\" (0 2147483647 8x8) lies outside its 64x32 image"},
        {"far-offset.plist",
         sheet(TEXTURE, frame("a.png", integers({{"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}, {"sourceWidth", 16},
                                                  {"offsetX", 2147483645}}))),
         "atlas/far-offset.plist: frame \"a.png\" does not fit its source size"},
        {"trim.plist", sheet(TEXTURE, frame("a.png", integers({{"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}, {"sourceWidth", 4}}))),
         "atlas/trim.plist: frame \"a.png\" does not fit its source size"},
        {"no-image.plist", sheet("<key>texture</key><string>gone.png</string>", good),
         "atlas/no-image.plist: cannot load its image atlas/gone.png"},
        {"garbage.plist", "this is not a property list", "atlas/garbage.plist: not a property list"},
        {"array.plist", "<plist version=\"1.0\"><array/></plist>", "atlas/array.plist: root is an array, not a dictionary"},
        {"empty.plist", "<plist version=\"1.0\"><dict/></plist>", "atlas/empty.plist: no \"texture\" string"},
        {"deep.plist", "<plist version=\"1.0\"><dict><key>frames</key>" + deepArrays + "</dict></plist>",
         "atlas/deep.plist: nested deeper than 64 levels"},
    };
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write(c.name, c.text);
        // The same cache serves all the cases, so a frame kept from one would also show in the
        // counts after it.
        const Result<> added = cache.addSpriteFramesWithFile(std::string("atlas/") + c.name);
        EXPECT_FALSE(added.ok());
        EXPECT_EQ(added.error(), c.error);
        EXPECT_EQ(cache.size(), 0u) << "no frame of a rejected sheet is kept";
    }
    // This sheet is never written, so the error is about the file and not its content.
    EXPECT_EQ(cache.addSpriteFramesWithFile("atlas/absent.plist").error(), "atlas/absent.plist: missing file");
}

// The error travels only in the returned result. Verbose logging is on during the load, so a
// message the cache printed itself would be caught, and a caller that reports the error would then
// say it twice.
TEST_F(SpriteFrameCacheTest, LeavesSayingThatASheetIsRejectedToItsCaller) {
    write("garbage.plist", "this is not a property list");
    const bool wasVerbose = Log::isVerbose();
    Log::setVerbose(true);
    ::testing::internal::CaptureStderr();
    const Result<> added = SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas/garbage.plist");
    const std::string said = ::testing::internal::GetCapturedStderr();
    // Restored before the checks, so the flag is back whatever their outcome.
    Log::setVerbose(wasVerbose);
    EXPECT_FALSE(added.ok());
    EXPECT_EQ(said, "");
}

// Covers both ways to a missing picture, an unknown frame name and an absent file. Neither gives a
// null sprite, so callers can go on to place what they get.
TEST_F(SpriteFrameCacheTest, MissingPicturesGiveEmptySpritesOfAUsableSize) {
    for (Sprite* sprite : {Sprite::createWithSpriteFrameName("nowhere.png"), Sprite::create("graphics/nowhere.png")}) {
        ASSERT_NE(sprite, nullptr);
        EXPECT_TRUE(sprite->isMissing());
        EXPECT_EQ(sprite->getContentSize(), Sprite::MISSING_SIZE);
    }
}

}  // namespace
}  // namespace engine
