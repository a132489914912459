/*
 * Builds small levels and checks how LevelData stores them and how categorizeBlock describes the
 * surroundings of a cell. The grid is one row-major list, which levelFromRows fills from one
 * character per cell. The classification yields three bit sets: open neighbours, neighbours that
 * bounce, and half blocks with their kind. The last test follows ownership: objects moved into the
 * level are destroyed with it.
 */
#include "simulation/LevelData.h"

#include <gtest/gtest.h>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/RefPtr.h"
#include "tests/simulation/support/TestLevel.h"

namespace Tavrino {
namespace {

using CategoryId = BlockData::CategoryId;
using test::levelFromRows;

TEST(LevelData, StartsEmpty) {
    engine::RefPtr<LevelData> level = LevelData::create();
    EXPECT_EQ(level->getRingNum(), 0u);
    EXPECT_EQ(level->getMapSize(), engine::Size(0, 0));
    EXPECT_EQ(level->getStartPosition(), engine::Vec2(0, 0));
    EXPECT_TRUE(level->getMap().empty());
    EXPECT_TRUE(level->getDrawables().empty());
    EXPECT_EQ(level->getLevelInfo(), nullptr);
}

TEST(LevelData, FindsCellsByColumnAndRowInRowMajorOrder) {
    engine::RefPtr<LevelData> level = levelFromRows({
        "#..o",
        ".a..",
    });
    EXPECT_EQ(level->getAt(0, 0).getId(), 1);
    EXPECT_EQ(level->getAt(3, 0).getId(), 21);
    EXPECT_EQ(level->getAt(1, 1).getId(), 2);
    EXPECT_EQ(level->getAt(1, 1).getPosition(), engine::Vec2(1, 1));
    ASSERT_EQ(level->getMap().size(), 8u);
    // Column 1 of row 1 in a level 4 wide lies at index 1 * 4 + 1 = 5.
    EXPECT_EQ(level->getMap()[5].getId(), 2);
}

TEST(LevelData, ClassifiesTheNeighbourhoodOfABlock) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int x;
        int y;
        // One bit for each open direction, with cells two steps away included; the flags for an
        // even row and an even column share this field.
        std::uint32_t neighbours;
        std::uint32_t bounceNeighbours;
        // Three bits per direction, clockwise from the top at bit 0, so right starts at bit 6,
        // left at bit 18 and top-left at bit 21. A half block d on the left has the value 4 and
        // gives 4 << 18.
        std::uint32_t halfNeighbours;
    };
    // A wall or a cell outside the map sets no bit; empty, bounce, half and unknown blocks count
    // as open. Column 3 of row 2 therefore gets EVEN_ROW but not EVEN_COLUMN, and nothing else
    // when walled in. The letters a to d and A to D both give the half-block values 1 to 4, and
    // the capitals set no bounce bit.
    const Case cases[] = {
        {"top-left corner: cells above and left are outside",
         {"#...", "....", "....", "...."}, 0, 0,
         CategoryId::RIGHT | CategoryId::BOTTOM_RIGHT | CategoryId::BOTTOM | CategoryId::RIGHT2 |
             CategoryId::BOTTOM2 | CategoryId::EVEN_ROW | CategoryId::EVEN_COLUMN,
         0, 0},
        {"bottom-right corner", {"....", "....", "....", "...#"}, 3, 3,
         CategoryId::TOP | CategoryId::TOP_LEFT | CategoryId::LEFT | CategoryId::TOP2 | CategoryId::LEFT2, 0, 0},
        {"walled in on every visited offset keeps only the parity",
         {"#####", "#####", "#####", "#####", "#####"}, 2, 2, CategoryId::EVEN_ROW | CategoryId::EVEN_COLUMN, 0, 0},
        {"odd column, even row", {"######", "######", "######", "######", "######"}, 3, 2, CategoryId::EVEN_ROW, 0, 0},
        {"bounce half block to the left is open and half", {"###", "A##", "###"}, 1, 1, CategoryId::LEFT, 0, 1u << 18},
        {"half block to the left", {"###", "a##", "###"}, 1, 1, CategoryId::LEFT, 0, 1u << 18},
        {"bounce block to the left is open and bounce", {"###", "o##", "###"}, 1, 1, CategoryId::LEFT, CategoryId::LEFT, 0},
        {"half blocks all round", {"abc", "d#A", "BCD"}, 1, 1, 0xFF, 0,
         2u << 0 | 3u << 3 | 1u << 6 | 4u << 9 | 3u << 12 | 2u << 15 | 4u << 18 | 1u << 21},
        {"bounce blocks on the diagonals", {"o#o", "###", "o#o"}, 1, 1,
         CategoryId::TOP_LEFT | CategoryId::TOP_RIGHT | CategoryId::BOTTOM_LEFT | CategoryId::BOTTOM_RIGHT,
         CategoryId::TOP_LEFT | CategoryId::TOP_RIGHT | CategoryId::BOTTOM_LEFT | CategoryId::BOTTOM_RIGHT, 0},
        {"cells two steps away are open but never bounce or half",
         {"##o##", "#####", "B###C", "#####", "##o##"}, 2, 2,
         CategoryId::TOP2 | CategoryId::RIGHT2 | CategoryId::BOTTOM2 | CategoryId::LEFT2 | CategoryId::EVEN_ROW |
             CategoryId::EVEN_COLUMN,
         0, 0},
        {"the classified cell's own id does not matter", {"...", ".o.", "..."}, 1, 1, 0xFF, 0, 0},
        {"an id without meaning is open and no half block", {"###", "x##", "###"}, 1, 1, CategoryId::LEFT, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::RefPtr<LevelData> level = levelFromRows(c.rows);
        BlockData::Category category = level->categorizeBlock(level->getAt(c.x, c.y));
        EXPECT_EQ(category.neighbours, c.neighbours);
        EXPECT_EQ(category.bounceNeighbours, c.bounceNeighbours);
        EXPECT_EQ(category.halfNeighbours, c.halfNeighbours);
    }
}

TEST(LevelData, TreatsCellsMissingFromAShortGridAsOutside) {
    engine::RefPtr<LevelData> level = LevelData::create();
    level->setMapSize(engine::Size(3, 2));
    BlockData corner(1);
    // Three cells for a 3 × 2 map fill row 0 and leave row 1 without entries, so a lookup below
    // the corner has to respect the length of the list as well as the map size.
    level->setMap({corner, BlockData(0), BlockData(0)});
    BlockData::Category category = level->categorizeBlock(corner);
    EXPECT_EQ(category.neighbours,
              CategoryId::RIGHT | CategoryId::RIGHT2 | CategoryId::EVEN_ROW | CategoryId::EVEN_COLUMN);
}

/// Counts its own destructions, standing in for a level object.
class CountedObject : public BallListenerCastableToNode {
public:
    explicit CountedObject(int& deaths) : deaths(deaths) {}
    ~CountedObject() override { ++deaths; }
    void notify(BallHandler&) override {}
    void setListener(StateReceiver*) override {}
    void setPhysicsWrapper(PhysicsWrapper*) override {}
    int getId() const override { return 2; }
    engine::Node* toNode() override { return nullptr; }
    void reset() override {}
    // A copy shares the counter of its source, so its destruction would be counted too.
    std::unique_ptr<BallListenerCastableToNode> copy() const override { return std::make_unique<CountedObject>(deaths); }

private:
    // A reference, so the counter must outlive the object; the test declares it outside the block
    // that holds the level.
    int& deaths;
};

TEST(LevelData, DestroysItsObjectsWithItself) {
    int deaths = 0;
    {
        engine::RefPtr<LevelData> level = LevelData::create();
        std::vector<std::unique_ptr<BallListenerCastableToNode>> objects;
        objects.push_back(std::make_unique<CountedObject>(deaths));
        objects.push_back(std::make_unique<CountedObject>(deaths));
        level->setBallListenerDrawables(std::move(objects));
        ASSERT_EQ(level->getDrawables().size(), 2u);
        // Drained while the RefPtr still holds the level: the objects must survive this, and no
        // pending pool reference can then put off the destruction expected at the end of the
        // block.
        engine::AutoreleasePool::getInstance().drain();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 2);
}

}  // namespace
}  // namespace Tavrino
