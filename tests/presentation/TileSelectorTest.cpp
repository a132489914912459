// Which tile picture each block gets from its neighbourhood, and that every picture the rule
// can choose is a frame of every tile sheet the game may load.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "presentation/TileSelector.h"
#include "simulation/LevelData.h"

namespace Tavrino {
namespace {

using Id = BlockData::CategoryId;

/// A block id per map character: '#' wall, '.' empty, 'B' bounce, '1'-'4' the half blocks of
/// that orientation, 'a'-'d' the bounce half blocks of orientation 1 to 4. '@' marks the
/// block being placed; its id is given apart.
int idOf(char cell) {
    // Half blocks have consecutive ids, so the character's distance from the first one gives the
    // id: '1' to '4' become 2 to 5, and 'a' to 'd' become 22 to 25. Everything else, '.' included,
    // is an empty cell.
    if (cell == '#') return 1;
    if (cell == 'B') return 21;
    if (cell >= '1' && cell <= '4') return cell - '1' + 2;
    if (cell >= 'a' && cell <= 'd') return cell - 'a' + 22;
    return 0;
}

// The two values TileSelector needs to choose a picture, kept together because the category alone
// does not tell which kind of block it belongs to.
struct Placed {
    int id = 0;
    BlockData::Category category;
};

/// The block at '@' of a small map as the game instance hands it to the level layer.
Placed placeAt(const std::vector<std::string>& rows, int id) {
    // The map may have any size, which lets a case show cells two steps away or put the block at
    // the level's edge. The first row sets the width, so the rows must be equally long and there
    // must be at least one.
    engine::RefPtr<LevelData> level = LevelData::create();
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    std::vector<BlockData> cells;
    BlockData placed;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            BlockData cell(rows[y][x] == '@' ? id : idOf(rows[y][x]));
            cell.setPosition(engine::Vec2(static_cast<float>(x), static_cast<float>(y)));
            // Copied after its position is set, since the position is what ties the block to its
            // neighbours when the level categorizes it.
            if (rows[y][x] == '@') placed = cell;
            cells.push_back(cell);
        }
    }
    level->setMapSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    level->setMap(std::move(cells));
    // Categorizing reads the surrounding cells, so the size and the map have to be in the level by
    // now.
    return {id, level->categorizeBlock(placed)};
}

// One row of the tables below: the block's id, the map with '@' where it stands, and the picture
// expected for it.
struct Case {
    const char* what;
    int id;
    std::vector<std::string> rows;
    const char* image;
};

// Runs a table through the same two steps as the game: categorize the block in its level, then ask
// for its picture. A failing row is named by its description.
void expectImages(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Placed block = placeAt(c.rows, c.id);
        EXPECT_EQ(TileSelector::getImageName(block.id, block.category), c.image);
    }
}

// The pictures are named after the opposite side: a wall open on its left gets "wall-right.png".
// Both left corners open are enough for that even with a wall directly to the left, while a single
// open lower left corner gives "topright-corner.png". Bounce bricks count as closed around a wall,
// so a block among them looks the same as one deep in the ground.
TEST(TileSelector, GivesWallsTheirSidesCeilingsAndOuterCorners) {
    expectImages({
        {"left and upper left open", 1, {".##", ".@#", "###"}, "wall-right.png"},
        {"left, upper and lower left open", 1, {".##", ".@#", ".##"}, "wall-right.png"},
        {"only the left corners open", 1, {".##", "#@#", ".##"}, "wall-right.png"},
        {"left and lower left open", 1, {"###", ".@#", ".##"}, "wall-right.png"},
        {"right and upper right open", 1, {"##.", "#@.", "###"}, "wall-left.png"},
        {"right and lower right open", 1, {"###", "#@.", "##."}, "wall-left.png"},
        {"only the right corners open", 1, {"##.", "#@#", "##."}, "wall-left.png"},
        {"below and lower left open", 1, {"###", "#@#", "..#"}, "ceiling-default.png"},
        {"the whole row below open", 1, {"###", "#@#", "..."}, "ceiling-default.png"},
        {"below and lower right open", 1, {"###", "#@#", "#.."}, "ceiling-default.png"},
        {"walls all round", 1, {"###", "#@#", "###"}, "brick-clear-default.png"},
        {"bounce bricks all round count as closed", 1, {"BBB", "B@B", "BBB"}, "brick-clear-default.png"},
        {"only the lower right open", 1, {"###", "#@#", "##."}, "topleft-corner.png"},
        {"only the lower left open", 1, {"###", "#@#", ".##"}, "topright-corner.png"},
    });
}

// Several corner rules can fit one neighbourhood and the first one wins, so reordering them
// changes the pictures. Many cases come in pairs that differ in a cell two steps away: open left
// and below with a wall two up gives the bottom-left inside corner, and the same block with that
// far cell empty falls back to the plain brick. The wider and taller maps exist to set those far
// cells.
TEST(TileSelector, GivesWallsTheCornerOfTheFirstCornerCaseThatApplies) {
    expectImages({
        {"closed above and right, open left and below, open two up", 1, {"#.#", "###", ".@#", "#.#"},
         "brick-clear-default.png"},
        {"closed above and right, open left and below", 1, {"###", "###", ".@#", "#.#"},
         "bottomleft-inside-corner.png"},
        {"closed above and right, upper left open, wall two left", 1, {".##", "#@#", "#.."},
         "bottomright-sand-default-corner.png"},
        {"closed above and right, upper left open, open two left", 1, {"#.##", ".#@#", "##.."},
         "bottomright-corner.png"},
        {"closed above and right, upper left open beside a half block", 1, {".##", "#@#", "#.1"},
         "bottomright-corner.png"},
        {"closed above and left, open right and below, open two up", 1, {"#.#", "###", "#@.", "#.#"},
         "brick-clear-default.png"},
        {"closed above and left, open right and below", 1, {"###", "###", "#@.", "#.#"},
         "bottomright-inside-corner.png"},
        {"closed above and left, upper right open, wall two right", 1, {"##.", "#@#", "..#"},
         "bottomleft-sand-default-corner.png"},
        {"closed above and left, upper right open, open two right", 1, {"##.#", "#@#.", "..##"},
         "bottomleft-corner.png"},
        {"closed right and below, open left and above and upper right", 1, {"...", ".@#", "###"},
         "topleft-sand-default-inside-corner.png"},
        {"closed right and below, upper right open, open two right", 1, {"....", ".@#.", "####"},
         "topleft-inside-corner.png"},
        {"closed right and below, upper right closed", 1, {"..#", ".@#", "###"}, "topleft-inside-corner.png"},
        {"closed left and below, open right and above and upper left", 1, {"...", "#@.", "###"},
         "topright-sand-default-inside-corner.png"},
        {"closed left and below, upper left closed", 1, {"#..", "#@.", "###"}, "topright-inside-corner.png"},
        {"under a bottom-left slope, closed right", 1, {"#4#", "#@#", "###"}, "half-brick-bottomleft-begin.png"},
        {"under a bottom-right slope, closed left", 1, {"#3.", "#@.", "###"}, "half-brick-bottomright-begin.png"},
    });
}

// Sand depends on the shape of a half block in an upper corner, not just on its presence. A '2' at
// the upper left and a '1' at the upper right leave the top open, so the block counts as walled in
// under open corners and gets the double end; a '4' at the upper left covers the top and leaves
// the plain brick.
TEST(TileSelector, GivesWallsTheirSandySurfaces) {
    expectImages({
        {"bottom-right slopes above and left", 1, {"#3#", "3@#", "###"}, "half-brick-bottomright-sand-under.png"},
        {"bottom-left slopes above and right", 1, {"#4#", "#@4", "###"}, "half-brick-bottomleft-sand-under.png"},
        {"end of a floor, open left", 1, {"#.#", ".@#", "#.#"}, "brick-sand-empty-end-left.png"},
        {"end of a floor, open right", 1, {"#.#", "#@.", "#.#"}, "brick-sand-empty-end-right.png"},
        {"walled in under two open corners", 1, {".#.", "#@#", "###"}, "brick-sand-double-end.png"},
        {"walled in under corner slopes that leave the top open", 1, {"2#1", "#@#", "###"},
         "brick-sand-double-end.png"},
        {"walled in under a corner slope that covers the top", 1, {"4#.", "#@#", "###"}, "brick-clear-default.png"},
        {"top of a one-block-wide column", 1, {"...", ".@.", ".#."}, "brick-clear-default.png"},
        {"inside a floor", 1, {"...", "#@#", "###"}, "brick-sand-default.png"},
        {"beside a bottom-right slope on its left", 1, {"...", "3@#", "###"}, "brick-sand-center-left.png"},
        {"beside a bottom-left slope on its right", 1, {"...", "#@4", "###"}, "brick-sand-center-right.png"},
    });
}

// A bounce brick takes sand on a side only if that neighbour is a real wall and the corner above
// it is open; bounce bricks beside it give none. The last two cases pin the level's edge: the
// outside counts as wall but its corner as closed, so a block in the first column gets no sand,
// and one in the top row is treated as covered from above.
TEST(TileSelector, GivesBounceBricksSandOnlyWhereTheyMeetAWallUnderAnOpenCorner) {
    expectImages({
        {"open above and below, walls both sides", 21, {"...", "#@#", "..."}, "brick-sand-jump-both-double-end.png"},
        {"open above and below, wall left", 21, {"...", "#@.", "..."}, "brick-sand-jump-both-left.png"},
        {"open above and below, wall right", 21, {"...", ".@#", "..."}, "brick-sand-jump-both-right.png"},
        {"open above and below, bounce bricks both sides", 21, {"...", "B@B", "..."}, "jump-brick-both.png"},
        {"open above and below, wall left under a closed corner", 21, {"#..", "#@.", "..."}, "jump-brick-both.png"},
        {"closed above, open below", 21, {"###", "#@#", "#.#"}, "jump-brick-bottom.png"},
        {"closed above and below", 21, {"...", ".B.", ".@.", "###"}, "brick-clear-default.png"},
        {"open above, walls both sides", 21, {"...", "#@#", "###"}, "brick-sand-jump-top-double-end.png"},
        {"open above, wall left", 21, {"...", "#@.", "###"}, "brick-sand-jump-top-left.png"},
        {"open above, wall right", 21, {"...", ".@#", "###"}, "brick-sand-jump-top-right.png"},
        {"open above, open sides", 21, {"...", ".@.", "###"}, "jump-brick-top.png"},
        {"at the map's left edge the outside is walled but its corner is not open", 21, {"..", "@.", "##"},
         "jump-brick-top.png"},
        {"at the map's top edge the outside is closed", 21, {"#@#", "#.#"}, "jump-brick-bottom.png"},
    });
}

// The ids here are one above the map's digits: id 5 is the block drawn as '4', a bottom-left
// slope, and id 4 the one drawn as '3', a bottom-right slope. Bounce half blocks 22 to 25 follow
// the same order. Slopes standing on the floor look along their diagonal for a slope that
// continues them, while the ceiling ones look above and beside them, and for their beginning also
// two cells to the side.
TEST(TileSelector, GivesHalfBlocksTheirSlopePeaksAndBeginnings) {
    expectImages({
        {"bottom-left slope continuing up-left", 5, {"4..", ".@.", "..."}, "half-brick-bottomleft-sand.png"},
        {"bottom-left slope continuing down-right", 5, {"...", ".@.", "..4"}, "half-brick-bottomleft-peak.png"},
        {"lone bottom-left slope", 5, {"...", ".@.", "..."}, "half-brick-bottomleft.png"},
        {"bottom-right slope continuing up-right", 4, {"..3", ".@.", "..."}, "half-brick-bottomright-sand.png"},
        {"bottom-right slope continuing down-left", 4, {"...", ".@.", "3.."}, "half-brick-bottomright-peak.png"},
        {"lone bottom-right slope", 4, {"...", ".@.", "..."}, "half-brick-bottomright.png"},
        {"top-left under bottom-right slopes above and left", 2, {".3.", "3@.", "..."}, "half-brick-topleft-sand.png"},
        {"top-left under a bottom-right slope, walls to the left", 2, {"#.3.", "##@.", "...."},
         "half-brick-topleft-begin.png"},
        {"top-left under a bottom-right slope, open two left", 2, {"..3.", ".#@.", "...."}, "half-brick-topleft.png"},
        {"top-right under bottom-left slopes above and right", 3, {".4.", ".@4", "..."}, "half-brick-topright-sand.png"},
        {"top-right under a bottom-left slope, walls to the right", 3, {".4.#", ".@##", "...."},
         "half-brick-topright-begin.png"},
        {"lone top-right", 3, {"...", ".@.", "..."}, "half-brick-topright.png"},
        {"bounce bottom-left slope never gets sand", 25, {"4..", ".@.", "..4"}, "half-brick-jump-bottomleft.png"},
        {"bounce bottom-right slope never gets sand", 24, {"..3", ".@.", "3.."}, "half-brick-jump-bottomright.png"},
        {"bounce top-left under slopes", 22, {".3.", "3@.", "..."}, "half-brick-jump-topleft-sand.png"},
        {"bounce top-right beginning", 23, {".4.#", ".@##", "...."}, "half-brick-jump-topright-begin.png"},
        {"bounce half blocks around count as half blocks", 2, {".c.", "c@.", "..."}, "half-brick-topleft-sand.png"},
    });
}

// Ids that are neither wall, bounce brick nor half block, unknown and negative ones included, must
// still give a picture rather than an empty name.
TEST(TileSelector, GivesEveryOtherBlockThePlainBrick) {
    for (int id : {0, 20, 40, 41, 99, -3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(TileSelector::getImageName(id, placeAt({"...", ".@.", "..."}, id).category), "brick-clear-default.png");
    }
}

// Rows count from the top, starting at 0: the first block stands in row 5 and is odd, the others
// in rows 4 and 2 and are even. All three have a single row below them, so counting from the
// bottom would give them the same parity and fail the test.
TEST(TileSelector, PrefixesTheFrameWithTheRowParity) {
    Placed wall = placeAt({"###", "###", "###", "###", ".##", ".@#", ".##"}, 1);
    EXPECT_EQ(TileSelector::getFrameName(TileSelector::getImageName(wall.id, wall.category), wall.category.neighbours),
              "odd-wall-right.png");
    Placed onRowFour = placeAt({"###", "###", "###", ".##", ".@#", ".##"}, 1);
    EXPECT_EQ(TileSelector::getFrameName(TileSelector::getImageName(onRowFour.id, onRowFour.category),
                                         onRowFour.category.neighbours),
              "even-wall-right.png");
    Placed walledIn = placeAt({"###", "###", "#@#", "###"}, 1);
    EXPECT_EQ(TileSelector::getFrameName(TileSelector::getImageName(1, walledIn.category), walledIn.category.neighbours),
              "even-brick-clear-default.png");
}

// The walk: every neighbourhood, as far as the rule tells neighbourhoods apart, for every kind
// of block. An adjacent cell is a wall, a bounce brick, empty or a half block of some
// orientation; a cell two steps away is open or not.
enum class Cell { WALL, BOUNCE, EMPTY, HALF_1, HALF_2, HALF_3, HALF_4 };

// Clockwise from the top. The lists in Walk::adjacent are matched to these bits by index, so a
// change of order here has to be made in every walk below as well.
constexpr std::uint32_t ADJACENT_BITS[] = {Id::TOP,    Id::TOP_RIGHT,   Id::RIGHT, Id::BOTTOM_RIGHT,
                                           Id::BOTTOM, Id::BOTTOM_LEFT, Id::LEFT,  Id::TOP_LEFT};
// The order of Walk::farMatters: up, right, down, left.
constexpr std::uint32_t FAR_BITS[] = {Id::TOP2, Id::RIGHT2, Id::BOTTOM2, Id::LEFT2};

// Writes one neighbour into a category by hand, in the form categorizeBlock is taken to produce,
// so the walk needs no level. A wall leaves no trace. Any other cell sets its bit in neighbours; a
// bounce brick also sets it in bounceNeighbours, and a half block also stores its orientation. The
// bit must be a single set bit, as its index is used for the shift.
void addCell(BlockData::Category& category, std::uint32_t bit, Cell cell) {
    if (cell == Cell::WALL) return;
    category.neighbours |= bit;
    if (cell == Cell::BOUNCE) category.bounceNeighbours |= bit;
    if (cell >= Cell::HALF_1) {
        // The half block values follow one another in the enum, so the difference plus one gives
        // orientation 1 to 4. Zero is left to mean that there is no half block.
        const auto orientation = static_cast<std::uint32_t>(static_cast<int>(cell) - static_cast<int>(Cell::HALF_1) + 1);
        // Each neighbour has three bits of its own, starting at three times its bit index. For a
        // neighbour whose bit has index 2, orientation 3 is stored as 3 << 6, which is 192.
        category.halfNeighbours |= orientation << (3 * __builtin_ctz(bit));
    }
}

/// Which states of each adjacent cell (in ADJACENT_BITS order) and of each far cell the rule
/// can tell apart for one kind of block. States it cannot tell apart are left out to keep the
/// walk short: walls and bounce bricks differ only for bounce bricks, and a half block's
/// orientation matters only where the rule compares it.
struct Walk {
    // Kinds of block that share one set of neighbourhoods; each neighbourhood is visited once for
    // each id.
    std::vector<int> ids;
    // Needs eight lists, none of them empty: an empty one would end the recursion at that cell and
    // the walk would visit nothing.
    std::vector<std::vector<Cell>> adjacent;
    // Four flags in FAR_BITS order. A false one keeps that far cell closed throughout and halves
    // the number of neighbourhoods.
    std::vector<bool> farMatters;
};

// Goes through every combination depth first: indexes 0 to 7 choose the adjacent cells, 8 to 11
// the far ones, and at 12 the category is complete and is visited for each id. The number of
// neighbourhoods is the product of the list lengths, doubled for each far cell that matters. For
// walls that is 5·4·4·3·3·3·4·4 = 34560, times 8 for three far cells, or 276480, so one more state
// in a list is costly.
void walk(const Walk& w, const std::function<void(int, const BlockData::Category&)>& visit) {
    // Held in a std::function so that the lambda can call itself by name. It captures by
    // reference, which is fine because it does not outlive this call.
    std::function<void(std::size_t, BlockData::Category)> next = [&](std::size_t index, BlockData::Category category) {
        if (index < 8) {
            for (Cell cell : w.adjacent[index]) {
                // addCell only ever sets bits, so each choice starts from a fresh copy; otherwise
                // the bits of one state would leak into the next.
                BlockData::Category more = category;
                addCell(more, ADJACENT_BITS[index], cell);
                next(index + 1, more);
            }
            return;
        }
        if (index < 12) {
            // The closed far cell goes first, while its bit is still unset; the bit is then added
            // to this call's own copy for the open one.
            next(index + 1, category);
            if (w.farMatters[index - 8]) {
                category.neighbours |= FAR_BITS[index - 8];
                next(index + 1, category);
            }
            return;
        }
        for (int id : w.ids) visit(id, category);
    };
    next(0, BlockData::Category{});
}

// Collects the pictures from walks over the kinds of block, each with only the states that matter
// to it. A state added to the rule in TileSelector has to be added to the lists here too, or the
// check against the sheets will silently miss the pictures it leads to.
std::set<std::string> everyImageTheRuleGives() {
    using enum Cell;
    // Walls: above, a slope facing either way or any other half block; beside, a slope of
    // the sand-carrying shape or another; in the upper corners, the shapes that leave the
    // top open or another; below, only whether there is a half block at all.
    const std::vector<Cell> above = {WALL, EMPTY, HALF_1, HALF_3, HALF_4};
    const std::vector<Cell> beside = {WALL, EMPTY, HALF_3, HALF_4};
    const std::vector<Cell> upperLeft = {WALL, EMPTY, HALF_2, HALF_4};
    const std::vector<Cell> upperRight = {WALL, EMPTY, HALF_1, HALF_3};
    // HALF_1 stands for any half block here, as the orientation is not compared in these places.
    const std::vector<Cell> openOrNot = {WALL, EMPTY, HALF_1};
    // Bounce bricks: whether a cell is open, and beside them whether it is a wall.
    const std::vector<Cell> walledOrNot = {WALL, BOUNCE, EMPTY};
    // Half blocks look for a bottom-right slope above, up-right, down-left and left of them,
    // and for a bottom-left one above, up-left, down-right and right of them.
    const std::vector<Cell> slopeAbove = {WALL, EMPTY, HALF_3, HALF_4};
    const std::vector<Cell> rightSlope = {WALL, EMPTY, HALF_3};
    const std::vector<Cell> leftSlope = {WALL, EMPTY, HALF_4};
    // A cell the rule does not look at still needs one state, so it is fixed as a wall and
    // multiplies the walk by one.
    const std::vector<Cell> unread = {WALL};
    // Each row gives its cells clockwise from the top. For walls the far cells up, right and left
    // are varied; for half blocks only the ones right and left, which decide whether a ceiling
    // slope gets its beginning.
    const Walk walks[] = {
        {{1}, {above, upperRight, beside, openOrNot, openOrNot, openOrNot, beside, upperLeft}, {true, true, false, true}},
        {{21}, {{WALL, EMPTY}, walledOrNot, walledOrNot, unread, {WALL, EMPTY}, unread, walledOrNot, walledOrNot},
         {false, false, false, false}},
        {{2, 3, 4, 5, 22, 23, 24, 25},
         {slopeAbove, rightSlope, leftSlope, leftSlope, unread, rightSlope, rightSlope, leftSlope},
         {false, true, false, true}},
        {{0, 20, 40}, {openOrNot, openOrNot, openOrNot, openOrNot, openOrNot, openOrNot, openOrNot, openOrNot},
         {false, false, false, false}},
    };
    // A set, because a great many neighbourhoods lead to the same few pictures.
    std::set<std::string> images;
    for (const Walk& w : walks) {
        walk(w, [&](int id, const BlockData::Category& category) { images.insert(TileSelector::getImageName(id, category)); });
    }
    return images;
}

// Joins the rule to the art: a picture the rule can choose but a sheet lacks would show up in the
// game only as a fallback brick. The row parity is not part of the walk, so each picture is looked
// up with both prefixes, in the sheet of every resolution listed.
TEST(TileSelector, GivesOnlyFramesThatEveryTileSheetHolds) {
    const std::set<std::string> images = everyImageTheRuleGives();
    // The walk reaches the pictures of every table (the three-slope centre needs both sides
    // open, which that row never sees, so it is not among them).
    for (const char* image : {"wall-right.png", "brick-sand-double-end.png", "half-brick-bottomright-begin.png",
                              "brick-sand-jump-both-double-end.png", "half-brick-jump-topright-begin.png",
                              "brick-sand-center-left.png", "brick-sand-default.png"}) {
        // Guards the walk itself: if it stopped reaching a kind of block, the set would shrink and
        // the sheet check would pass while covering less.
        EXPECT_EQ(images.count(image), 1u) << image;
    }
    EXPECT_EQ(images.count("brick-sand-center.png"), 0u);

    const std::string previousRoot = engine::FileUtils::getInstance().getAssetRoot();
    engine::FileUtils::getInstance().setAssetRoot("");
    for (const char* resolution : {"1x", "2x", "3x", "4x"}) {
        const std::string sheet = std::string("graphics/sand/") + resolution + "/sprites.plist";
        SCOPED_TRACE(sheet);
        // A sheet that cannot be read becomes an empty map, so the assertion on "frames" below
        // reports it by its path.
        const engine::ValueMap list = engine::FileUtils::getInstance().getValueMapFromFile(sheet).valueOr({});
        ASSERT_EQ(list.count("frames"), 1u) << "the sheet is built beside the tests";
        const engine::ValueMap& frames = list.at("frames").asValueMap();
        for (const std::string& image : images) {
            for (const char* prefix : {TileSelector::EVEN_ROW_PREFIX, TileSelector::ODD_ROW_PREFIX}) {
                EXPECT_EQ(frames.count(prefix + image), 1u) << prefix + image;
            }
        }
    }
    engine::FileUtils::getInstance().setAssetRoot(previousRoot);
}

/// A tile sheet holding only the named frames, for the length of a test.
class SheetWithFrames {
public:
    // Empties the shared frame cache first, so that a frame loaded earlier cannot answer in place
    // of a missing one. The frames have no texture and a token size of 1 × 1, since the tests only
    // ask which frame object is found.
    explicit SheetWithFrames(std::initializer_list<const char*> names) {
        engine::SpriteFrameCache::getInstance().removeSpriteFrames();
        for (const char* name : names) {
            engine::SpriteFrameCache::getInstance().addSpriteFrame(engine::SpriteFrame::create(nullptr, {0, 0, 1, 1}, {1, 1}, {0, 0}), name);
        }
    }
    // Empties the whole cache instead of bringing back what was there before, so a test that needs
    // a real sheet has to load it itself.
    ~SheetWithFrames() { engine::SpriteFrameCache::getInstance().removeSpriteFrames(); }
    static engine::SpriteFrame* frame(const char* name) {
        return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
};

// Pins the order of the fallbacks: the frame itself with its row's prefix, then for a bounce slope
// the plain slope of the same shape, then the plain brick. The row is kept all the way, so
// "wall-right.png" on an odd row gives the odd plain brick although the even wall frame is there.
TEST(TileSelector, FallsBackToAFrameTheSheetHolds) {
    SheetWithFrames sheet({"even-wall-right.png", "even-brick-clear-default.png", "odd-brick-clear-default.png",
                           "odd-half-brick-bottomleft.png"});
    const std::uint32_t even = Id::EVEN_ROW;
    // There is no bit for odd rows; a row is odd when EVEN_ROW is not set.
    const std::uint32_t odd = 0;
    struct FallbackCase {
        const char* what;
        const char* image;
        std::uint32_t row;
        const char* shown;
    };
    // The two bounce slope rows differ in parity alone. On the odd row "jump-" is dropped and
    // "odd-half-brick-bottomleft.png" is found; on the even row that plain slope is missing too,
    // so the even plain brick is shown.
    const FallbackCase cases[] = {
        {"a frame the sheet holds", "wall-right.png", even, "even-wall-right.png"},
        {"a frame of the other row only", "wall-right.png", odd, "odd-brick-clear-default.png"},
        {"a missing bounce slope keeps its slope", "half-brick-jump-bottomleft.png", odd, "odd-half-brick-bottomleft.png"},
        {"a missing bounce slope without a plain slope", "half-brick-jump-bottomleft.png", even,
         "even-brick-clear-default.png"},
        {"any other missing frame", "brick-sand-center.png", even, "even-brick-clear-default.png"},
    };
    for (const FallbackCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Compares the frame objects themselves, so an equal-looking frame under another name
        // would not pass.
        EXPECT_EQ(TileSelector::findFrame(c.image, c.row), SheetWithFrames::frame(c.shown));
    }
}

// With an empty cache the last fallback, the plain brick, is missing as well. The result is then
// null, which callers of findFrame have to expect.
TEST(TileSelector, FindsNoFrameWithoutATileSheet) {
    SheetWithFrames none({});
    EXPECT_EQ(TileSelector::findFrame("wall-right.png", Id::EVEN_ROW), nullptr);
}

}  // namespace
}  // namespace Tavrino
