/*
 * Checks the editable level: painting, resizing, placing and changing objects, copying, and the
 * history that undoes and redoes them. Each test builds a small document, acts on it and compares
 * the level it then holds with the expected one. An action answers with a result that is true when
 * it was done and carries a reason when it was refused. Objects are named by kind and index, so
 * LISTENER 0 is the first listener of the level. Cells count from the top left, with y growing
 * downwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/EditorDocument.h"

namespace Tavrino {
namespace {

using Cell = EditorDocument::Cell;
using Brush = EditorDocument::Brush;
using Edge = EditorDocument::Edge;
using Object = EditorDocument::Object;
using Kind = EditorDocument::Object::Kind;

/// A 8 × 6 room with a ring, a spider and water, for each action to change.
EditorDocument furnished() {
    // A blank room has a wall one cell thick, which leaves columns 1 to 6 and rows 1 to 4 free.
    // The checks are EXPECT because GoogleTest's ASSERT macros return without a value and do not
    // compile in a function that returns one.
    EditorDocument document = EditorDocument::blank(8, 6).value();
    EXPECT_TRUE(document.placeListener("ring", {4, 1}));
    EXPECT_TRUE(document.placeSpider({1, 1}, 1));
    // The water goes in last: FindsTheObjectUnderACell relies on its single undo taking the water
    // away.
    EXPECT_TRUE(document.placeWater({{5, 3}, {6, 4}}));
    return document;
}

/// The grid as rows of '#' (any block) and '.', for short expectations.
std::string rows(const LevelDescription& level) {
    // Each row ends in a newline, the last one too, so a 6 × 4 grid gives 28 characters and a
    // wrong width or height fails the comparison as well.
    std::string text;
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) text += level.blockAt(x, y) ? '#' : '.';
        text += '\n';
    }
    return text;
}

// Every action runs alone on a fresh furnished room, so one undo must take back exactly that
// action and one redo must bring it back. A new kind of action needs only another row in the
// table.
TEST(EditorDocument, UndoesAndRedoesEveryActionExactly) {
    struct Case {
        const char* what;
        std::function<bool(EditorDocument&)> act;
    };
    // Index 0 fits them all, since furnished() places one object of each kind. The spawn is
    // handled like an object too, with a kind of its own.
    const Object ring{Kind::LISTENER, 0}, spider{Kind::SPIDER, 0}, water{Kind::WATER, 0}, spawn{Kind::SPAWN, 0};
    const Case cases[] = {
        {"paint a cell", [](EditorDocument& d) { return d.paint(Brush::CELL, {2, 2}, {2, 2}, 21).ok(); }},
        {"paint a line", [](EditorDocument& d) { return d.paint(Brush::LINE, {1, 4}, {6, 2}, 1).ok(); }},
        {"erase a rectangle", [](EditorDocument& d) { return d.paint(Brush::RECTANGLE, {0, 0}, {3, 5}, 0).ok(); }},
        {"grow at the left", [](EditorDocument& d) { return d.resize(Edge::LEFT, 2).ok(); }},
        {"grow at the bottom", [](EditorDocument& d) { return d.resize(Edge::BOTTOM, 1).ok(); }},
        {"shrink at the right", [](EditorDocument& d) { return d.resize(Edge::RIGHT, -1).ok(); }},
        {"place an exit", [](EditorDocument& d) { return d.placeListener("leavesite", {2, 3}).ok(); }},
        {"place a spider", [](EditorDocument& d) { return d.placeSpider({1, 3}, 2).ok(); }},
        {"place water", [](EditorDocument& d) { return d.placeWater({{1, 4}, {2, 4}}).ok(); }},
        {"move the ring", [=](EditorDocument& d) { return d.move(ring, -1, 2).ok(); }},
        {"move the spawn", [=](EditorDocument& d) { return d.move(spawn, 2, 0).ok(); }},
        {"move the spider", [=](EditorDocument& d) { return d.move(spider, 0, 1).ok(); }},
        {"remove the water", [=](EditorDocument& d) { return d.remove(water).ok(); }},
        {"make the ring big", [=](EditorDocument& d) { return d.toggleSize(ring).ok(); }},
        {"turn the ring", [=](EditorDocument& d) { return d.turn(ring).ok(); }},
        {"turn the spider", [=](EditorDocument& d) { return d.turn(spider).ok(); }},
        {"speed the spider up", [=](EditorDocument& d) { return d.stretch(spider, 0, 1).ok(); }},
        {"lengthen the spider's walk", [=](EditorDocument& d) { return d.stretch(spider, 1, 0).ok(); }},
        {"open the water", [=](EditorDocument& d) { return d.toggleSize(water).ok(); }},
        {"narrow the water", [=](EditorDocument& d) { return d.stretch(water, -1, 0).ok(); }},
        {"lower the water", [=](EditorDocument& d) { return d.stretch(water, 0, -1).ok(); }},
        {"move the water", [=](EditorDocument& d) { return d.move(water, -1, 0).ok(); }},
        {"remove the ring", [=](EditorDocument& d) { return d.remove(ring).ok(); }},
        {"remove the spider", [=](EditorDocument& d) { return d.remove(spider).ok(); }},
        {"set the ring up anew", [](EditorDocument& d) {
             // A changed copy is handed back whole, so that the change passes through the document
             // as one action that can be undone.
             LevelDescription::Listener listener = d.getLevel().listeners[0];
             listener.kind = "spike";
             return d.setListener(0, listener).ok();
         }},
        {"set the spider up anew", [](EditorDocument& d) {
             LevelDescription::Spider spider = d.getLevel().spiders[0];
             spider.speed += 1;
             return d.setSpider(0, spider).ok();
         }},
        {"set the water up anew", [](EditorDocument& d) {
             LevelDescription::Water water = d.getLevel().waters[0];
             // Flipped rather than set to a fixed value, so the level differs from before whatever
             // placeWater chose.
             water.hermetic = !water.hermetic;
             return d.setWater(0, water).ok();
         }},
        {"a big ball set directly", [](EditorDocument& d) { return d.setBigBall(!d.getLevel().bigBall).ok(); }},
        {"a big ball", [=](EditorDocument& d) { return d.toggleSize(spawn).ok(); }},
        {"restore another level", [](EditorDocument& d) { return d.replace(EditorDocument::blank(9, 9).value().getLevel()).ok(); }},
        {"paste a copy", [](EditorDocument& d) { return d.paste(d.copy({{4, 1}, {5, 2}}), {2, 3}).ok(); }},
        {"clear an area", [](EditorDocument& d) { return d.clear({{3, 0}, {7, 5}}).ok(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorDocument document = furnished();
        // Both before and after are copies, because the document goes on changing while they are
        // compared with it.
        const LevelDescription before = document.getLevel();
        // The saved text is compared as well as the level, which would show a difference in the
        // file that the comparison of levels does not see.
        const std::string beforeJson = before.toJson().value();
        ASSERT_TRUE(c.act(document));
        const LevelDescription after = document.getLevel();
        // An action that did nothing would pass the undo check below without proving anything.
        EXPECT_NE(after, before) << "the action changed nothing";
        ASSERT_TRUE(document.undo());
        EXPECT_EQ(document.getLevel(), before);
        EXPECT_EQ(document.getLevel().toJson().value(), beforeJson);
        ASSERT_TRUE(document.redo());
        EXPECT_EQ(document.getLevel(), after);
        // One action was undone and is now back, so nothing may be left to redo.
        EXPECT_FALSE(document.redo());
    }
}

// Paints 38 cells as 38 separate actions and takes them back from the last to the first, which
// shows that no step is merged with its neighbour or dropped.
TEST(EditorDocument, KeepsEveryStepOfALongHistory) {
    EditorDocument document = EditorDocument::blank(40, 6).value();
    for (int x = 1; x < 39; ++x) ASSERT_TRUE(document.paint(Brush::CELL, {x, 3}, {x, 3}, 1));
    for (int x = 38; x >= 1; --x) {
        ASSERT_TRUE(document.undo());
        EXPECT_EQ(document.getLevel().blockAt(x, 3), 0);
        // The cell to the left must still be painted, or one undo took back two steps. Column 0 is
        // the wall and was not painted here, so x = 1 skips this check.
        if (x > 1) {
            EXPECT_EQ(document.getLevel().blockAt(x - 1, 3), 1);
        }
    }
    // The 38 paints are all undone, and making the blank room is not a step of its own.
    EXPECT_FALSE(document.undo());
    // A new action after undoing drops the undone ones.
    ASSERT_TRUE(document.redo());
    // The redo above brought back column 1 and left 37 paints to redo. This paint in another row
    // must discard them.
    ASSERT_TRUE(document.paint(Brush::CELL, {5, 2}, {5, 2}, 1));
    EXPECT_FALSE(document.redo());
}

TEST(EditorDocument, PaintsWithEachBrush) {
    struct Case {
        Brush brush;
        Cell from, to;
        const char* grid;
    };
    // CELL paints just the end of the stroke, (3, 2) in the first case. The line from (0, 0) to
    // (5, 2) falls 2 rows over 5 columns: at x = 2 that is 0.8, which lands in row 1, and at x = 4
    // it is 1.6, which lands in row 2. RECTANGLE takes its corners in any order, so (4, 2) to (1,
    // 1) fills columns 1 to 4 of rows 1 and 2.
    const Case cases[] = {
        {Brush::CELL, {1, 1}, {3, 2}, "......\n......\n...#..\n......\n"},
        {Brush::LINE, {0, 0}, {5, 2}, "##....\n..##..\n....##\n......\n"},
        {Brush::LINE, {4, 3}, {4, 0}, "....#.\n....#.\n....#.\n....#.\n"},
        {Brush::RECTANGLE, {4, 2}, {1, 1}, "......\n.####.\n.####.\n......\n"},
        // Only the part on the grid is painted.
        {Brush::RECTANGLE, {-3, 2}, {1, 9}, "......\n......\n##....\n##....\n"},
    };
    for (const Case& c : cases) {
        // An empty level has no wall around it, unlike a blank one, so each '#' in the result
        // comes from the brush.
        EditorDocument document(LevelDescription::empty(6, 4));
        ASSERT_TRUE(document.paint(c.brush, c.from, c.to, 1));
        EXPECT_EQ(rows(document.getLevel()), c.grid);
    }
    EditorDocument document(LevelDescription::empty(6, 4));
    // Column 6 is the first one past a width of 6. A stroke with no cell on the grid is refused,
    // where one partly on it is cut to fit, and the refusal must leave no step in the history.
    EXPECT_EQ(document.paint(Brush::CELL, {6, 0}, {6, 0}, 1).error(), EditorDocument::OFF_THE_GRID);
    EXPECT_FALSE(document.canUndo());
}

// A change at the left or top moves everything that stays: one column more at the left takes the
// spawn from (2, 2) to (3, 2), one less takes it to (1, 2). Changes at the right and bottom leave
// the coordinates alone.
TEST(EditorDocument, ResizesAtEachEdgeKeepingWhatStays) {
    struct Case {
        Edge edge;
        int cells;
        const char* grid;
        int spawnX, spawnY;
    };
    // A 5 × 5 room with a wall in its top-left cell and the spawn at (2, 2).
    const Case cases[] = {
        {Edge::LEFT, 1, ".#....\n......\n......\n......\n......\n", 3, 2},
        {Edge::TOP, 1, ".....\n#....\n.....\n.....\n.....\n.....\n", 2, 3},
        {Edge::RIGHT, 1, "#.....\n......\n......\n......\n......\n", 2, 2},
        {Edge::BOTTOM, 1, "#....\n.....\n.....\n.....\n.....\n.....\n", 2, 2},
        {Edge::LEFT, -1, "....\n....\n....\n....\n....\n", 1, 2},
        {Edge::TOP, -1, ".....\n.....\n.....\n.....\n", 2, 1},
        {Edge::RIGHT, -1, "#...\n....\n....\n....\n....\n", 2, 2},
        {Edge::BOTTOM, -1, "#....\n.....\n.....\n.....\n", 2, 2},
    };
    for (const Case& c : cases) {
        LevelDescription level = LevelDescription::empty(5, 5);
        // This block marks the old corner: it shifts when the level grows at the left or top and
        // disappears when that edge is cut.
        level.setBlock(0, 0, 1);
        level.spawnX = 2;
        level.spawnY = 2;
        EditorDocument document(level);
        ASSERT_TRUE(document.resize(c.edge, c.cells));
        EXPECT_EQ(rows(document.getLevel()), c.grid);
        EXPECT_EQ(document.getLevel().spawnX, c.spawnX);
        EXPECT_EQ(document.getLevel().spawnY, c.spawnY);
    }
    // One row less than MIN_SIDE is refused for its size, before any object comes into question.
    EditorDocument smallest(LevelDescription::empty(EditorDocument::MIN_SIDE, EditorDocument::MIN_SIDE));
    EXPECT_EQ(smallest.resize(Edge::TOP, -1).error(), EditorDocument::BAD_SIZE);
}

TEST(EditorDocument, RefusesToCutTheSpawnOrAnObjectOff) {
    EditorDocument document = EditorDocument::blank(8, 6).value();
    ASSERT_TRUE(document.placeListener("ring", {5, 2}));
    // The ring is two cells wide and fills columns 5 and 6 of 0 to 7. Cutting two columns at the
    // right would take column 6 from it, while cutting one takes just the wall in column 7.
    EXPECT_EQ(document.resize(Edge::RIGHT, -2).error(), EditorDocument::CUTS_AN_OBJECT);
    // The spawn stands in column 1, the second of the two columns this would cut.
    EXPECT_EQ(document.resize(Edge::LEFT, -2).error(), EditorDocument::CUTS_AN_OBJECT);
    EXPECT_TRUE(document.resize(Edge::RIGHT, -1));
}

/// The reason an action was refused; empty when it was done.
template <typename Value>
std::string refusal(const engine::Result<Value>& result) {
    // Turns any result into text, so a table row can state its expected reason and an action that
    // wrongly went through shows as a mismatch.
    return result ? std::string() : result.error();
}

TEST(EditorDocument, RefusesObjectsWhereTheGameWouldNotHaveThem) {
    struct Case {
        const char* what;
        std::function<std::string(EditorDocument&)> act;
        const char* refusal;
    };
    // The room holds a ring on (5, 2) to (6, 3), water on (1, 1) to (2, 2) and the spawn at (1,
    // 4). The ring moved one to the right would reach column 7, the wall; the spawn moved by (4,
    // -1) would land on (5, 3), inside the ring; the second water shares cell (2, 2) with the
    // first. Removing the spawn is refused as if nothing were there, since a level keeps its
    // spawn.
    const Case cases[] = {
        {"a bubble in the wall", [](EditorDocument& d) { return refusal(d.placeListener("life", {0, 2})); },
         EditorDocument::ON_A_BLOCK},
        {"a ring half in the floor", [](EditorDocument& d) { return refusal(d.placeListener("ring", {2, 4})); },
         EditorDocument::ON_A_BLOCK},
        {"an exit over the ring", [](EditorDocument& d) { return refusal(d.placeListener("leavesite", {5, 2})); },
         EditorDocument::ON_AN_OBJECT},
        {"a spike on the spawn", [](EditorDocument& d) { return refusal(d.placeListener("spike", {1, 4})); },
         EditorDocument::ON_AN_OBJECT},
        {"an object off the grid", [](EditorDocument& d) { return refusal(d.placeListener("life", {9, 2})); },
         EditorDocument::OFF_THE_GRID},
        {"the ring moved into the wall", [](EditorDocument& d) { return refusal(d.move({Kind::LISTENER, 0}, 1, 0)); },
         EditorDocument::ON_A_BLOCK},
        {"the spawn moved onto the ring", [](EditorDocument& d) { return refusal(d.move({Kind::SPAWN, 0}, 4, -1)); },
         EditorDocument::ON_AN_OBJECT},
        {"a spider walking into the wall", [](EditorDocument& d) { return refusal(d.placeSpider({2, 1}, 4)); },
         EditorDocument::ON_A_BLOCK},
        {"overlapping water", [](EditorDocument& d) { return refusal(d.placeWater({{2, 2}, {3, 3}})); },
         EditorDocument::ON_AN_OBJECT},
        {"the spawn removed", [](EditorDocument& d) { return refusal(d.remove({Kind::SPAWN, 0})); },
         EditorDocument::NOTHING_THERE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EditorDocument document = EditorDocument::blank(8, 6).value();
        ASSERT_TRUE(document.placeListener("ring", {5, 2}));
        ASSERT_TRUE(document.placeWater({{1, 1}, {2, 2}}));
        const LevelDescription before = document.getLevel();
        EXPECT_EQ(c.act(document), c.refusal);
        // A refusal must come before any change, so the level is still the one from before the
        // action.
        EXPECT_EQ(document.getLevel(), before);
    }
}

TEST(EditorDocument, ChangesEachObjectsPropertiesWithinTheirBounds) {
    EditorDocument document = furnished();
    const Object ring{Kind::LISTENER, 0}, spider{Kind::SPIDER, 0}, water{Kind::WATER, 0};
    // Four turns go round clockwise, ending at the top.
    for (const char* way : {"right", "bottom", "left", "top"}) {
        ASSERT_TRUE(document.turn(ring));
        EXPECT_EQ(document.getLevel().listeners[0].direction, way);
    }
    ASSERT_TRUE(document.turn(spider));
    EXPECT_EQ(document.getLevel().spiders[0].heading, "bottom-right");
    // Twenty steps are meant to run past the limit. The cast drops the results on purpose, since
    // the steps beyond the limit may be refused and just the final speed counts.
    for (int i = 0; i < 20; ++i) static_cast<void>(document.stretch(spider, 0, 1));
    EXPECT_EQ(document.getLevel().spiders[0].speed, EditorDocument::MAX_SPIDER_SPEED);
    // The walk never turns back past its first corner.
    for (int i = 0; i < 5; ++i) static_cast<void>(document.stretch(spider, -1, 0));
    // Equal corners are the shortest walk; one more step would put the second corner left of the
    // first.
    EXPECT_EQ(document.getLevel().spiders[0].secondX, document.getLevel().spiders[0].firstX);
    // Water grows only where it fits: its right edge meets the wall.
    EXPECT_EQ(document.stretch(water, 1, 0).error(), EditorDocument::ON_A_BLOCK);
    // The water is two columns wide, 5 and 6, so taking two away would leave none.
    EXPECT_EQ(document.stretch(water, -2, 0).error(), EditorDocument::BAD_SIZE);
    // Water has no direction, so turning it gets the same answer as a missing object.
    EXPECT_EQ(document.turn(water).error(), EditorDocument::NOTHING_THERE);
}

TEST(EditorDocument, PastesACopyWithItsObjects) {
    EditorDocument document = furnished();
    // The copied cells are exactly the four the ring fills, so it is taken whole; the water starts
    // at row 3 and stays out.
    const EditorDocument::Clipboard piece = document.copy({{4, 1}, {5, 2}});
    ASSERT_EQ(piece.piece.listeners.size(), 1u);
    ASSERT_TRUE(document.paste(piece, {2, 3}));
    ASSERT_EQ(document.getLevel().listeners.size(), 2u);
    // The ring lay at the first corner of the copied area, so its copy starts at the very cell
    // pasted to. It joins the end of the list, and the old ring keeps index 0.
    EXPECT_EQ(document.getLevel().listeners[1].x, 2);
    EXPECT_EQ(document.getLevel().listeners[1].y, 3);
    // Pasted again over itself, the ring would overlap the first copy.
    EXPECT_EQ(document.paste(piece, {2, 3}).error(), EditorDocument::ON_AN_OBJECT);
}

TEST(EditorDocument, FindsTheObjectUnderACell) {
    EditorDocument document = furnished();
    EXPECT_EQ(document.objectAt({5, 2}), (Object{Kind::LISTENER, 0}));  // a ring fills 2 × 2
    // The spider was placed at (1, 1) but fills more than that cell, so (2, 2) finds it too.
    EXPECT_EQ(document.objectAt({2, 2}), (Object{Kind::SPIDER, 0}));
    EXPECT_EQ(document.objectAt({6, 4}), (Object{Kind::WATER, 0}));
    EXPECT_EQ(document.objectAt({1, 4}), (Object{Kind::SPAWN, 0}));
    EXPECT_FALSE(document.objectAt({3, 4}));
    // Taken away by an undo, an object has no cells.
    ASSERT_TRUE(document.undo());
    // Index 0 of the water now names nothing. Asking for its footprint still gives an answer, one
    // of zero width, so a handle kept from before the undo can be looked up, and the other objects
    // keep their indices.
    EXPECT_FALSE(document.has({Kind::WATER, 0}));
    EXPECT_EQ(document.footprintOf({Kind::WATER, 0}).width, 0);
    EXPECT_TRUE(document.has({Kind::SPIDER, 0}));
}

}  // namespace
}  // namespace Tavrino
