// The built asset tree beside the test binary against the asset list: every drawn picture at
// every resolution the game loads it at, every listed frame in every sheet the engine reads.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/scene/DecodedPicture.h"
#include "engine/scene/ParticleEmitterDescription.h"
#include "engine/scene/PngTexture.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tools/asset-manifest/AssetManifest.h"

namespace Tavrino {
namespace {

namespace fs = std::filesystem;

// The drawings and the list in the repository, as opposed to `tree_`, which holds what was built
// from them.
const fs::path SOURCES = fs::path(TAVRINO_FIXTURE_DIR) / ".." / ".." / "assets";
constexpr int TILE_SIZE_AT_1X = 64;

/// The built tree the game reads, whatever root an earlier test left behind.
class AssetTreeTest : public ::testing::Test {
protected:
    // The old root is saved before it is replaced, and `tree_` is read back afterwards, so files
    // the tests open directly come from the same root the engine uses.
    void SetUp() override {
        auto list = AssetManifest::fromFile((SOURCES / "manifest" / "assets.txt").string());
        ASSERT_TRUE(list) << list.error();
        manifest_ = std::move(*list);
        previousRoot_ = engine::FileUtils::getInstance().getAssetRoot();
        engine::FileUtils::getInstance().setAssetRoot("");
        tree_ = engine::FileUtils::getInstance().getAssetRoot();
    }
    // Frames and textures loaded from this tree go before the old root returns, so a later test
    // cannot be served a cached picture from here.
    void TearDown() override {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setAssetRoot(previousRoot_);
    }
    // Looks for the source drawing, not the built picture. A picture nobody has drawn is thus
    // passed over, while one that is drawn but absent from the tree fails.
    static bool isDrawn(const std::string& listedPath) { return fs::exists(SOURCES / AssetManifest::drawingOf(listedPath)); }

    AssetManifest manifest_;
    fs::path tree_;
    std::string previousRoot_;
};

// Lets a unique_ptr own a surface, so it is freed even when an ASSERT leaves the test early.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// Binary mode keeps the bytes as they are on every platform. A file that cannot be opened gives an
// empty string.
std::string contentsOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(AssetTreeTest, BuildsEveryDrawnImageAtEveryResolutionInProportionToItsZoom) {
    std::vector<std::string> undrawn;
    for (const auto& image : manifest_.images) {
        if (!isDrawn(image.path)) {
            undrawn.push_back(image.path);
            continue;
        }
        int baseWidth = 0, baseHeight = 0;
        for (const auto& resolution : image.resolutions) {
            std::string path = image.at(resolution);
            SCOPED_TRACE(path);
            std::unique_ptr<SDL_Surface, SurfaceDeleter> picture(IMG_Load((tree_ / path).c_str()));
            ASSERT_TRUE(picture) << "not built: " << IMG_GetError();
            int zoom = AssetManifest::zoomOf(resolution);
            // The first resolution sets the size at zoom 1 and the others must be whole multiples
            // of it: 200 pixels at zoom 2 make a base of 100, so zoom 4 must be 400 wide. The
            // first picture is held to it too: 201 pixels at zoom 2 also give 100, and 100 * 2 is
            // not 201.
            if (baseWidth == 0) {
                baseWidth = picture->w / zoom;
                baseHeight = picture->h / zoom;
            }
            EXPECT_EQ(picture->w, baseWidth * zoom);
            EXPECT_EQ(picture->h, baseHeight * zoom);
        }
    }
    // Missing drawings are only printed, so the test passes while the art is still being made.
    for (const auto& path : undrawn) std::cout << "not drawn yet: " << path << "\n";
}

TEST_F(AssetTreeTest, EveryDecodedCopyHoldsThePixelsItsPngDecodesTo) {
    // The texture cache reads the copy in the PNG's place: a picture that differs by one byte
    // would change what the game draws.
    int checked = 0;
    for (const auto& entry : fs::recursive_directory_iterator(tree_)) {
        if (entry.path().extension() != ".pixels") continue;
        fs::path png = entry.path();
        png.replace_extension(".png");
        // The splash's copies, at the sizes it is shown, have no PNG of their size beside them.
        if (!fs::exists(png)) continue;
        SCOPED_TRACE(png.string());
        const std::string copy = contentsOf(entry.path()), encoded = contentsOf(png);
        // Decoded by the engine's own PNG code, not by IMG_Load, so the copy is compared with what
        // the game would get from the PNG.
        engine::Result<SDL_Surface*> decoded = engine::PngTexture::decodeSurface(encoded.data(), encoded.size());
        ASSERT_TRUE(decoded) << decoded.error();
        std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(*decoded);
        const std::size_t pixels = static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h);
        // Four bytes a pixel follow the header with nothing between the rows: a 10 × 10 picture
        // takes the header and 400 bytes. This must hold before the bytes after the header are
        // compared.
        ASSERT_EQ(copy.size(), engine::DecodedPicture::HEADER_SIZE + pixels * 4);
        // The copy's B, G, R, A against the decoder's R, G, B, A.
        std::string bgra(pixels * 4, '\0');
        // The bytes are walked without regard to the surface's pitch, which counts on rows of
        // exactly w * 4 bytes. Swapping the first and third byte turns 10, 20, 30, 255 into 30,
        // 20, 10, 255.
        const auto* decodedBytes = static_cast<const char*>(rgba->pixels);
        for (std::size_t i = 0; i < bgra.size(); i += 4) {
            bgra[i] = decodedBytes[i + 2];
            bgra[i + 1] = decodedBytes[i + 1];
            bgra[i + 2] = decodedBytes[i];
            bgra[i + 3] = decodedBytes[i + 3];
        }
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both pictures' raw bytes on a
        // failure.
        EXPECT_TRUE(copy.substr(engine::DecodedPicture::HEADER_SIZE) == bgra) << "a pixel differs";
        ++checked;
    }
    // Without a lower bound the test would pass on a tree that holds no decoded copies at all.
    EXPECT_GT(checked, 50) << "the pictures a level's first frame shows ship decoded";
}

TEST_F(AssetTreeTest, EverySheetWithDrawingsHoldsEveryListedFrameAtEveryResolution) {
    auto& cache = engine::SpriteFrameCache::getInstance();
    int sheetsChecked = 0;
    for (const auto& sheet : manifest_.sheets) {
        if (!fs::is_directory(SOURCES / AssetManifest::drawingOf(sheet.path))) {
            std::cout << "not drawn yet: sheet " << sheet.id << " (" << sheet.frames.size() << " frames)\n";
            continue;
        }
        ++sheetsChecked;
        for (const auto& resolution : sheet.resolutions) {
            std::string path = sheet.at(resolution);
            SCOPED_TRACE(path);
            // The same frame names are looked up at each resolution. Without emptying the cache, a
            // frame lacking in this sheet could still be found from the one loaded before it.
            cache.removeSpriteFrames();
            const engine::Result<> added = cache.addSpriteFramesWithFile(path);
            ASSERT_TRUE(added.ok()) << added.error();
            for (const auto& name : sheet.frames) {
                const engine::SpriteFrame* frame = cache.getSpriteFrameByName(name);
                ASSERT_NE(frame, nullptr) << name;
                if (sheet.id == "tiles") {
                    // A tile is one block, square, at the sheet's scale: 64 pixels a block in 1x.
                    EXPECT_EQ(frame->getPixelRect().w, TILE_SIZE_AT_1X * AssetManifest::zoomOf(resolution)) << name;
                    // Height is held against width, so together with the check above both sides
                    // are fixed: 128 pixels at zoom 2.
                    EXPECT_EQ(frame->getPixelRect().h, frame->getPixelRect().w) << name;
                }
            }
        }
    }
    // Guards against every sheet being skipped above, which would leave nothing tested.
    EXPECT_GE(sheetsChecked, 1) << "the tile sheet has drawings";
}

TEST_F(AssetTreeTest, EveryTileInTheBuiltSheetsIsRingedWithCopiesOfItsEdge) {
    // Filtering at any zoom samples just outside a tile's rectangle; there it must find the
    // tile's own edge, not padding or a neighbour, or tiles drawn side by side show seams.
    constexpr int RING = 2;
    const auto* tiles = manifest_.findSheet("tiles");
    ASSERT_NE(tiles, nullptr);
    auto& cache = engine::SpriteFrameCache::getInstance();
    for (const auto& resolution : tiles->resolutions) {
        std::string path = tiles->at(resolution);
        SCOPED_TRACE(path);
        cache.removeSpriteFrames();
        const engine::Result<> added = cache.addSpriteFramesWithFile(path);
        ASSERT_TRUE(added.ok()) << added.error();
        // The sheet's description names its picture relative to its own folder, so the path is put
        // together from there.
        engine::ValueMap sheet = engine::FileUtils::getInstance().getValueMapFromFile(path).valueOr({});
        fs::path image = (tree_ / path).parent_path() / sheet.at("texture").asString();
        std::unique_ptr<SDL_Surface, SurfaceDeleter> loaded(IMG_Load(image.c_str()));
        ASSERT_TRUE(loaded) << IMG_GetError();
        // Brings the picture to four bytes a pixel whatever format the file was loaded in, because
        // `at` below reads each pixel as one 32-bit value.
        std::unique_ptr<SDL_Surface, SurfaceDeleter> pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        // Steps down by the pitch, since rows may be padded, and does no bounds check of its own.
        // Comparing whole values takes in alpha as well as colour.
        auto at = [&](int x, int y) {
            return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch + x * 4);
        };
        for (const auto& name : tiles->frames) {
            SDL_Rect r = cache.getSpriteFrameByName(name)->getPixelRect();
            // The ring has to lie inside the picture before `at` may read it, so this stops the
            // test instead of going on. A tile at x = 2 just passes, with its ring in columns 0
            // and 1.
            ASSERT_TRUE(r.x >= RING && r.y >= RING && r.x + r.w + RING <= pixels->w && r.y + r.h + RING <= pixels->h) << name;
            // Wrong pixels are counted, so a bad tile gives one failure and not one for each
            // pixel.
            int wrong = 0;
            for (int y = r.y - RING; y < r.y + r.h + RING; ++y)
                for (int x = r.x - RING; x < r.x + r.w + RING; ++x) {
                    bool inside = x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
                    // Clamping finds the nearest pixel of the tile. For a tile at x = 10, 64 wide,
                    // columns 8 and 9 must equal column 10, and columns 74 and 75 must equal
                    // column 73. Beyond a corner both coordinates are clamped, so the corner pixel
                    // is repeated.
                    if (!inside && at(x, y) != at(std::clamp(x, r.x, r.x + r.w - 1), std::clamp(y, r.y, r.y + r.h - 1))) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << name;
        }
    }
}

TEST_F(AssetTreeTest, ListsEveryTileOnEvenAndOddRows) {
    const auto* tiles = manifest_.findSheet("tiles");
    ASSERT_NE(tiles, nullptr);
    std::map<std::string, int> parities;
    std::set<std::string> outlinePieces;
    for (const auto& name : tiles->frames) {
        // The outline pieces lie over tiles of any row.
        if (name.starts_with("outline-")) {
            outlinePieces.insert(name);
            continue;
        }
        bool even = name.starts_with("even-");
        ASSERT_TRUE(even || name.starts_with("odd-")) << name;
        // The prefix is cut off, 5 letters for "even-" and 4 for "odd-", so both variants count
        // under one name. Even adds 1 and odd adds 2: a pair makes 3, a lone even tile 1 and a
        // lone odd tile 2.
        parities[name.substr(even ? 5 : 4)] += even ? 1 : 2;
    }
    for (const auto& [name, both] : parities) EXPECT_EQ(both, 3) << name << " lacks a row parity";
    // A tile missing from both rows leaves no entry for the parity check to fail on, so a few
    // names are asked for outright.
    for (const char* name : {"brick-clear-default.png", "half-brick-jump-bottomleft.png",
                             "brick-sand-jump-both-double-end.png", "half-brick-topright-begin.png"})
        EXPECT_EQ(parities.count(name), 1u) << name;
    EXPECT_EQ(outlinePieces.size(), 8u);
}

TEST_F(AssetTreeTest, NinePatchFacesHaveRoomForTheirCapsOnBothSides) {
    // The stretched centre starts after the cap inset; the far caps must be as wide as the near
    // ones, or the face's right and bottom edges are stretched away.
    struct Case {
        const char* path;
        // Width of the unstretched border in the picture's own pixels, the same on all four sides.
        int cap;
    } cases[] = {
        {"graphics/common/button-yellow9.png", 29},     {"graphics/common/button-orange9.png", 29},
        {"graphics/common/abstract-border9.png", 15},   {"graphics/common/abstract-border-yellow9.png", 15},
        {"graphics/common/window-bg.png", 17},          {"graphics/common/control-plate9.png", 17},
        {"graphics/common/key-cap9.png", 31},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        if (!isDrawn(c.path)) continue;
        std::unique_ptr<SDL_Surface, SurfaceDeleter> face(IMG_Load((tree_ / c.path).c_str()));
        ASSERT_TRUE(face) << IMG_GetError();
        // Two caps and at least one pixel of centre to stretch: a cap of 29 needs a face of 59
        // pixels or more.
        EXPECT_GE(face->w, 2 * c.cap + 1);
        EXPECT_GE(face->h, 2 * c.cap + 1);
    }
}

TEST_F(AssetTreeTest, FlameIsAWarmEmitterThatStaysOrangeOnThePaleSky) {
    const auto flame = engine::ParticleEmitterDescription::fromFile("graphics/particles/flame.plist");
    ASSERT_TRUE(flame) << flame.error();
    EXPECT_EQ(flame->blend, engine::BlendMode::NORMAL) << "added onto the sky, orange turns white";
    // More red than blue is all that is asked of the colour, so its exact shade can be tuned
    // without touching this test.
    EXPECT_GT(flame->startColor.r, flame->startColor.b);
    EXPECT_EQ(flame->endColor.a, 0.0f) << "flames fade out";
    EXPECT_TRUE(fs::exists(tree_ / "graphics/particles/flame.png"));
}

}  // namespace
}  // namespace Tavrino
