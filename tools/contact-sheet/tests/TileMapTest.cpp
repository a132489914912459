#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "simulation/BlockData.h"
#include "tools/contact-sheet/TileMap.h"

namespace Tavrino {
namespace {

// The outline's colour in the tile drawings, and how far a pixel may be from it to count.
constexpr int OUTLINE[] = {0x4a, 0x2a, 0x17};
constexpr int TOLERANCE = 40;
// Pixels this close to a corner are left out: there the outline turns, or meets a slope's.
constexpr int CORNER = 8;

enum Side { TOP, RIGHT, BOTTOM, LEFT };
constexpr int DX[] = {0, 1, 0, -1};
constexpr int DY[] = {-1, 0, 1, 0};

/// Whether a block has a straight edge on `side`: a full block on all four, a half block on
/// the two sides its solid corner touches (1 top left, 2 top right, 3 bottom right, 4 bottom left).
bool hasEdge(int id, Side side) {
    switch (BlockData::BlockType::isHalfBlock(id)) {
        case 0: return true;
        case 1: return side == TOP || side == LEFT;
        case 2: return side == TOP || side == RIGHT;
        case 3: return side == BOTTOM || side == RIGHT;
        default: return side == BOTTOM || side == LEFT;
    }
}

bool isOutline(const SDL_Surface* picture, int x, int y) {
    const auto* pixel = static_cast<const Uint8*>(picture->pixels) + y * picture->pitch + x * 4;
    return std::abs(pixel[0] - OUTLINE[0]) + std::abs(pixel[1] - OUTLINE[1]) + std::abs(pixel[2] - OUTLINE[2]) < TOLERANCE;
}

/// Counts the block edges of one drawn page and reports the first faults along them.
struct EdgeCheck {
    int edges = 0;
    int faults = 0;

    void area(const TileMap& map, SDL_Rect cells, const SDL_Surface* picture) {
        const int tile = picture->w / cells.w;
        ASSERT_GT(tile, 2 * CORNER);
        for (int y = cells.y; y < cells.y + cells.h; ++y) {
            for (int x = cells.x; x < cells.x + cells.w; ++x) {
                if (map.idAt(x, y) != 0) block(map, x, y, cells, tile, picture);
            }
        }
    }

    void block(const TileMap& map, int x, int y, SDL_Rect cells, int tile, const SDL_Surface* picture) {
        int id = map.idAt(x, y);
        for (Side side : {TOP, RIGHT, BOTTOM, LEFT}) {
            if (!hasEdge(id, side)) continue;
            int neighbour = map.idAt(x + DX[side], y + DY[side]);
            bool openAir = neighbour == 0 || !hasEdge(neighbour, static_cast<Side>((side + 2) % 4));
            // One pixel inside the block's edge, all along it.
            int wrong = 0;
            for (int along = CORNER; along < tile - CORNER; ++along) {
                int px = (x - cells.x) * tile + (side == LEFT ? 1 : side == RIGHT ? tile - 2 : along);
                int py = (y - cells.y) * tile + (side == TOP ? 1 : side == BOTTOM ? tile - 2 : along);
                wrong += isOutline(picture, px, py) != openAir;
            }
            ++edges;
            if (wrong > 0 && ++faults <= 10) {
                std::string drawn;
                for (const std::string& frame : map.framesAt(x, y)) drawn += " " + frame;
                ADD_FAILURE() << "cell (" << x << ", " << y << ") side " << "TRBL"[side] << ": "
                              << (openAir ? "faces open air but has no outline" : "has an outline inside solid ground")
                              << " at " << wrong << " pixels; drawn:" << drawn;
            }
        }
    }
};

class TileMapTest : public testing::Test {
protected:
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
};

std::string committedMapText() {
    std::ifstream in(TAVRINO_TILE_MAP, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(TileMapTest, OutlinesEveryBlockEdgeThatFacesOpenAirAndNoOther) {
    const std::optional<TileMap> read = TileMap::fromText(committedMapText());
    ASSERT_TRUE(read) << TAVRINO_TILE_MAP;
    const TileMap& map = *read;
    auto sheet = readSheet(TAVRINO_TILE_SHEET);
    ASSERT_FALSE(sheet.empty()) << TAVRINO_TILE_SHEET;
    std::vector<std::string> lacking;
    EdgeCheck check;
    // Example by example: each drawn with the open air round it, as on the contact sheet.
    for (int example = 0; example < map.getExamples(); ++example) {
        SDL_Rect cells = map.exampleArea(example);
        Surface picture = map.drawArea(cells, sheet, lacking);
        ASSERT_TRUE(picture);
        check.area(map, cells, picture.get());
    }
    EXPECT_TRUE(lacking.empty()) << "the tile sheet lacks " << lacking.front();
    EXPECT_EQ(check.faults, 0) << "of " << check.edges << " block edges in " << map.getExamples() << " neighbourhoods";
}

TEST_F(TileMapTest, HoldsEveryNeighbourhoodTheRuleAndTheOutlineTellApart) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the search takes seconds under the sanitizers; the release run makes it";
#else
    EXPECT_EQ(TileMap::everyNeighbourhood().toText(), committedMapText())
        << "write it again: tavrino-contact-sheet --write-tile-map tools/contact-sheet/tile-map.txt";
#endif
}

}  // namespace
}  // namespace Tavrino
