/*
 * Edits a level by changing a copy of it, so a refusal on the way leaves the current one
 * untouched. The finished copy goes to `commit`, which checks the objects the edit names as
 * placed, drops a copy equal to the current level, and otherwise stores both levels in `history`
 * and moves `done` on. `undo` and `redo` walk `done` along `history` and put whole levels back
 * without repeating the checks. An `Object` is a kind and an index into one of the level's lists,
 * so it can name something else once that list has changed.
 */
#include "editor/EditorDocument.h"

#include <cmath>
#include <cstdlib>

namespace Tavrino {

namespace {

using Footprint = LevelFormat::Footprint;
using Kind = EditorDocument::Object::Kind;

// The comparisons are strict, so footprints that merely share an edge do not overlap: with a width
// of 1 each, x = 2 and x = 3 give 2 < 4 but not 3 < 3.
bool overlap(const Footprint& a, const Footprint& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// Every object of a level, in the order `objectAt` looks at them.
std::vector<EditorDocument::Object> objectsOf(const LevelDescription& level) {
    std::vector<EditorDocument::Object> objects;
    // Each list is walked from its end, so the object added last is found first where several
    // cover a cell. The `i-- > 0` form tests before it lowers the unsigned index, which makes an
    // empty list end at once instead of wrapping round.
    for (std::size_t i = level.listeners.size(); i-- > 0;) objects.push_back({Kind::LISTENER, i});
    for (std::size_t i = level.spiders.size(); i-- > 0;) objects.push_back({Kind::SPIDER, i});
    for (std::size_t i = level.waters.size(); i-- > 0;) objects.push_back({Kind::WATER, i});
    objects.push_back({Kind::SPAWN, 0});
    return objects;
}

/// Which objects may not share cells: what the ball touches at one place. Spiders walk through
/// the others and water holds them.
bool isSolidObject(Kind kind) { return kind == Kind::LISTENER || kind == Kind::SPAWN; }

// The spawn is left out: a level has exactly one, and it does not count towards `MAX_OBJECTS`.
std::size_t objectCount(const LevelDescription& level) {
    return level.listeners.size() + level.spiders.size() + level.waters.size();
}

/// The cells from `from` to `to` along a straight line, each step to a touching cell.
std::vector<EditorDocument::Cell> lineCells(EditorDocument::Cell from, EditorDocument::Cell to) {
    std::vector<EditorDocument::Cell> cells;
    const int dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    const int sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    // Bresenham's line with `dy` kept negative, so one error value serves both axes and all
    // directions. From (0, 0) to (3, 1), `dx` is 3, `dy` is -1 and the error starts at 2; the
    // cells are (0, 0), (1, 0), (2, 1), (3, 1). When both tests below pass, the step is diagonal.
    int error = dx + dy;
    for (EditorDocument::Cell at = from;;) {
        cells.push_back(at);
        if (at == to) break;
        // Taken once for both tests: the first one changes `error`, and the second must still
        // judge the value from before the step.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            at.x += sx;
        }
        if (twice <= dx) {
            error += dx;
            at.y += sy;
        }
    }
    return cells;
}

// Moves everything that has a position, but no blocks. The spawn is held in whole cells, so the
// offsets have to be whole numbers, as those of `resize`, `copy` and `paste` are; a fraction would
// be cut off for the spawn and kept for the rest.
void shift(LevelDescription& level, double dx, double dy) {
    level.spawnX += static_cast<int>(dx);
    level.spawnY += static_cast<int>(dy);
    for (auto& listener : level.listeners) {
        listener.x += dx;
        listener.y += dy;
    }
    for (auto& spider : level.spiders) {
        // A spider has three points, its position and the two ends of its walk. They must move
        // together, since `placementOf` refuses a spider that is not within its walk.
        spider.x += dx, spider.y += dy;
        spider.firstX += dx, spider.firstY += dy;
        spider.secondX += dx, spider.secondY += dy;
    }
    for (auto& water : level.waters) {
        water.x += dx;
        water.y += dy;
    }
}

}  // namespace

// The level is taken as it comes, with no placement check, and starts with an empty history.
EditorDocument::EditorDocument(LevelDescription level) : level(std::move(level)) {}

engine::Result<EditorDocument> EditorDocument::blank(int width, int height) {
    // The cell total has a bound of its own besides the sides, and is multiplied as `long long` so
    // that the product is not formed in `int`.
    if (width < MIN_SIDE || height < MIN_SIDE || width > LevelFormat::MAX_SIDE || height > LevelFormat::MAX_SIDE ||
        static_cast<long long>(width) * height > LevelFormat::MAX_CELLS) {
        return engine::fail(BAD_SIZE);
    }
    LevelDescription level = LevelDescription::empty(width, height);
    for (int x = 0; x < width; ++x) {
        level.setBlock(x, 0, 1);
        level.setBlock(x, height - 1, 1);
    }
    for (int y = 0; y < height; ++y) {
        level.setBlock(0, y, 1);
        level.setBlock(width - 1, y, 1);
    }
    // Column 1 is just inside the left wall and row `height - 2` just above the floor: 16 in a
    // level 18 high, whose floor is row 17. Even at `MIN_SIDE` the walls leave a room of two by
    // two cells, so this cell is free.
    level.spawnX = 1;
    level.spawnY = height - 2;
    return EditorDocument(std::move(level));
}

engine::Result<> EditorDocument::paint(Brush brush, Cell from, Cell to, int blockId) {
    if (!LevelFormat::isBlockId(blockId)) return engine::fail(NOTHING_THERE);
    std::vector<Cell> cells;
    if (brush == Brush::CELL) {
        cells = {to};
    } else if (brush == Brush::LINE) {
        // The line is not clipped here; its cells off the grid are skipped in the loop that
        // paints.
        cells = lineCells(from, to);
    } else {
        const Area area{from, to};
        // Only the part on the grid: a rectangle dragged far off it costs nothing.
        for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), level.height - 1); ++y) {
            for (int x = std::max(area.left(), 0); x <= std::min(area.right(), level.width - 1); ++x) {
                cells.push_back({x, y});
            }
        }
    }
    LevelDescription changed = level;
    bool onGrid = false;
    for (Cell cell : cells) {
        if (!changed.contains(cell.x, cell.y)) continue;
        onGrid = true;
        changed.setBlock(cell.x, cell.y, blockId);
    }
    // Tells a stroke that missed the grid, which is refused, from one that repaints what is
    // already there, which succeeds in `commit` without becoming a command.
    if (!onGrid) return engine::fail(OFF_THE_GRID);
    return commit(std::move(changed));
}

engine::Result<> EditorDocument::resize(Edge edge, int cells) {
    const bool across = edge == Edge::LEFT || edge == Edge::RIGHT;
    const int width = level.width + (across ? cells : 0);
    const int height = level.height + (across ? 0 : cells);
    if (width < MIN_SIDE || height < MIN_SIDE || width > LevelFormat::MAX_SIDE || height > LevelFormat::MAX_SIDE ||
        static_cast<long long>(width) * height > LevelFormat::MAX_CELLS) {
        return engine::fail(BAD_SIZE);
    }
    // The old grid's cell (0, 0) lands here in the new one.
    const int left = edge == Edge::LEFT ? cells : 0;
    // With 2 cells added at the left, old column 0 lands in column 2. With -2 the offset is
    // negative: old column 2 becomes column 0, and columns 0 and 1 fail the `contains` test below
    // and are lost. At the right and bottom edges both offsets stay 0, and only the size changes.
    const int top = edge == Edge::TOP ? cells : 0;
    LevelDescription changed = LevelDescription::empty(width, height);
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            if (changed.contains(x + left, y + top)) changed.setBlock(x + left, y + top, level.blockAt(x, y));
        }
    }
    changed.bigBall = level.bigBall;
    changed.spawnX = level.spawnX;
    changed.spawnY = level.spawnY;
    changed.listeners = level.listeners;
    changed.spiders = level.spiders;
    changed.waters = level.waters;
    shift(changed, left, top);
    // Looks at the bounds alone: blocks and objects moved by the same offset, so they still lie
    // the same way to each other. The spawn is in `objectsOf` too and can therefore stop a resize.
    for (Object object : objectsOf(changed)) {
        const Footprint area = footprintIn(changed, object);
        if (area.x < 0 || area.y < 0 || area.x + area.width > width || area.y + area.height > height) {
            return engine::fail(CUTS_AN_OBJECT);
        }
    }
    return commit(std::move(changed));
}

engine::Result<EditorDocument::Object> EditorDocument::placeListener(const std::string& kind, Cell at) {
    if (!LevelFormat::isListenerKind(kind)) return engine::fail(NOTHING_THERE);
    if (objectCount(level) >= LevelFormat::MAX_OBJECTS) return engine::fail(TOO_MANY_OBJECTS);
    LevelDescription changed = level;
    LevelDescription::Listener listener{kind, double(at.x), double(at.y), "", ""};
    // As an author's character places them: standing, small.
    if (LevelFormat::needsDirection(kind) || kind == LevelFormat::RING) listener.direction = LevelFormat::TOP_VAL;
    if (kind == LevelFormat::RING || kind == LevelFormat::SPIKE) listener.size = LevelFormat::SMALL_VAL;
    changed.listeners.push_back(listener);
    // The index has to be read before `changed` is moved into `commit`. It is the last one, as new
    // objects go to the end of their list.
    const Object placed{Kind::LISTENER, changed.listeners.size() - 1};
    if (engine::Result<> made = commit(std::move(changed), {placed}); !made) return engine::fail(made.error());
    return placed;
}

engine::Result<EditorDocument::Object> EditorDocument::placeSpider(Cell at, int walk) {
    if (objectCount(level) >= LevelFormat::MAX_OBJECTS) return engine::fail(TOO_MANY_OBJECTS);
    LevelDescription changed = level;
    // The spider starts at the first end of its walk, with the second end `walk` cells along the
    // same row. Placed at (5, 4) with a walk of 3, its ends are 5 and 8 and its footprint covers
    // columns 5 to 9 and rows 4 and 5.
    changed.spiders.push_back({double(at.x), double(at.y), double(at.x), double(at.y), double(at.x + walk), double(at.y),
                               LevelFormat::RIGHT_VAL, 1});
    const Object placed{Kind::SPIDER, changed.spiders.size() - 1};
    if (engine::Result<> made = commit(std::move(changed), {placed}); !made) return engine::fail(made.error());
    return placed;
}

engine::Result<EditorDocument::Object> EditorDocument::placeWater(Area area) {
    if (objectCount(level) >= LevelFormat::MAX_OBJECTS) return engine::fail(TOO_MANY_OBJECTS);
    LevelDescription changed = level;
    // Both corners belong to the area, hence the + 1: columns 2 to 5 make a width of 4, and a
    // single cell makes 1 by 1.
    changed.waters.push_back({double(area.left()), double(area.top()), double(area.right() - area.left() + 1),
                              double(area.bottom() - area.top() + 1), true});
    const Object placed{Kind::WATER, changed.waters.size() - 1};
    if (engine::Result<> made = commit(std::move(changed), {placed}); !made) return engine::fail(made.error());
    return placed;
}

engine::Result<> EditorDocument::move(Object object, int dx, int dy) {
    LevelDescription changed = level;
    switch (object.kind) {
        // There is one spawn, so its index is not looked at. The other kinds check theirs, as an
        // `Object` kept from before a removal may point past the end of its list.
        case Kind::SPAWN:
            changed.spawnX += dx;
            changed.spawnY += dy;
            break;
        case Kind::LISTENER:
            if (object.index >= changed.listeners.size()) return engine::fail(NOTHING_THERE);
            changed.listeners[object.index].x += dx;
            changed.listeners[object.index].y += dy;
            break;
        case Kind::SPIDER: {
            if (object.index >= changed.spiders.size()) return engine::fail(NOTHING_THERE);
            LevelDescription::Spider& spider = changed.spiders[object.index];
            spider.x += dx, spider.y += dy;
            spider.firstX += dx, spider.firstY += dy;
            spider.secondX += dx, spider.secondY += dy;
            break;
        }
        case Kind::WATER:
            if (object.index >= changed.waters.size()) return engine::fail(NOTHING_THERE);
            changed.waters[object.index].x += dx;
            changed.waters[object.index].y += dy;
            break;
        case Kind::NONE: return engine::fail(NOTHING_THERE);
    }
    // Moving leaves the index as it was, so the same `object` names the moved one in `changed`. A
    // move by 0, 0 is still checked for placement but adds no command.
    return commit(std::move(changed), {object});
}

engine::Result<> EditorDocument::remove(Object object) {
    LevelDescription changed = level;
    auto erase = [&](auto& list) -> engine::Result<> {
        if (object.index >= list.size()) return engine::fail(NOTHING_THERE);
        // The objects behind the removed one move down an index: after removing listener 3, the
        // former listener 4 is listener 3. A caller that holds an `Object` has to look it up
        // again.
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(object.index));
        return {};
    };
    // Starts as a refusal, so the spawn and `NONE`, which match none of the lines below, come out
    // as `NOTHING_THERE`.
    engine::Result<> erased = engine::fail(NOTHING_THERE);
    if (object.kind == Kind::LISTENER) erased = erase(changed.listeners);
    if (object.kind == Kind::SPIDER) erased = erase(changed.spiders);
    if (object.kind == Kind::WATER) erased = erase(changed.waters);
    if (!erased) return erased;
    return commit(std::move(changed));
}

engine::Result<> EditorDocument::setListener(std::size_t index, LevelDescription::Listener listener) {
    if (index >= level.listeners.size() || !LevelFormat::isListenerKind(listener.kind)) {
        return engine::fail(NOTHING_THERE);
    }
    LevelDescription changed = level;
    // The whole record is replaced, position included, so `commit` checks its placement as if it
    // were new.
    changed.listeners[index] = std::move(listener);
    return commit(std::move(changed), {{Kind::LISTENER, index}});
}

engine::Result<> EditorDocument::setSpider(std::size_t index, LevelDescription::Spider spider) {
    if (index >= level.spiders.size()) return engine::fail(NOTHING_THERE);
    LevelDescription changed = level;
    changed.spiders[index] = std::move(spider);
    return commit(std::move(changed), {{Kind::SPIDER, index}});
}

engine::Result<> EditorDocument::setWater(std::size_t index, LevelDescription::Water water) {
    if (index >= level.waters.size()) return engine::fail(NOTHING_THERE);
    // Water from `placeWater` spans at least one cell by the way it is computed; a record handed
    // in here carries free numbers and needs the test.
    if (water.width < 1 || water.height < 1) return engine::fail(BAD_SIZE);
    LevelDescription changed = level;
    changed.waters[index] = water;
    return commit(std::move(changed), {{Kind::WATER, index}});
}

engine::Result<> EditorDocument::setBigBall(bool big) {
    LevelDescription changed = level;
    changed.bigBall = big;
    return commit(std::move(changed));
}

// No objects are passed as placed, so the level is not checked. The history stays, and one `undo`
// brings the former level back.
engine::Result<> EditorDocument::replace(LevelDescription other) { return commit(std::move(other)); }

EditorDocument::Clipboard EditorDocument::copy(Area area) const {
    const int left = std::max(area.left(), 0), top = std::max(area.top(), 0);
    const int right = std::min(area.right(), level.width - 1), bottom = std::min(area.bottom(), level.height - 1);
    Clipboard clipboard;
    // Clipping turns the range round when the area misses the grid: columns -5 to -2 give a left
    // of 0 and a right of -2. The default clipboard is returned then.
    if (right < left || bottom < top) return clipboard;
    LevelDescription& piece = clipboard.piece;
    piece = LevelDescription::empty(right - left + 1, bottom - top + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) piece.setBlock(x - left, y - top, level.blockAt(x, y));
    }
    const Area clipped{{left, top}, {right, bottom}};
    for (const auto& listener : level.listeners) {
        // An object belongs to the area by its reference position, not its footprint. Water that
        // starts inside is copied at full size even where it reaches out, and water that only
        // reaches in is left behind.
        if (clipped.contains(listener.x, listener.y)) piece.listeners.push_back(listener);
    }
    for (const auto& spider : level.spiders) {
        if (clipped.contains(spider.x, spider.y)) piece.spiders.push_back(spider);
    }
    for (const auto& water : level.waters) {
        if (clipped.contains(water.x, water.y)) piece.waters.push_back(water);
    }
    // The piece's own spawn is never pasted; what is kept is relative to its corner.
    piece.spawnX = left;
    piece.spawnY = top;
    // The objects were copied with their level positions. With a left of 4, a listener at 6
    // becomes 2, and `paste` later adds the target column to that.
    shift(piece, -left, -top);
    return clipboard;
}

engine::Result<> EditorDocument::paste(const Clipboard& clipboard, Cell at) {
    if (clipboard.isEmpty()) return engine::fail(NOTHING_THERE);
    const LevelDescription& piece = clipboard.piece;
    if (objectCount(level) + objectCount(piece) > LevelFormat::MAX_OBJECTS) return engine::fail(TOO_MANY_OBJECTS);
    LevelDescription moved = piece;
    shift(moved, at.x, at.y);
    LevelDescription changed = level;
    bool onGrid = false;
    for (int y = 0; y < piece.height; ++y) {
        for (int x = 0; x < piece.width; ++x) {
            if (!changed.contains(at.x + x, at.y + y)) continue;
            onGrid = true;
            // Empty cells of the piece are written as well, so they erase what the level had
            // there. Blocks off the grid are dropped, while an object off the grid makes `commit`
            // refuse the whole paste.
            changed.setBlock(at.x + x, at.y + y, piece.blockAt(x, y));
        }
    }
    if (!onGrid) return engine::fail(OFF_THE_GRID);
    // The indices are those in `changed`. All objects are added before the one `commit`, so each
    // is checked against the level's objects and against the others of the piece.
    std::vector<Object> placed;
    for (const auto& listener : moved.listeners) {
        changed.listeners.push_back(listener);
        placed.push_back({Kind::LISTENER, changed.listeners.size() - 1});
    }
    for (const auto& spider : moved.spiders) {
        changed.spiders.push_back(spider);
        placed.push_back({Kind::SPIDER, changed.spiders.size() - 1});
    }
    for (const auto& water : moved.waters) {
        changed.waters.push_back(water);
        placed.push_back({Kind::WATER, changed.waters.size() - 1});
    }
    return commit(std::move(changed), placed);
}

engine::Result<> EditorDocument::clear(Area area) {
    LevelDescription changed = level;
    bool onGrid = false;
    for (int y = std::max(area.top(), 0); y <= std::min(area.bottom(), level.height - 1); ++y) {
        for (int x = std::max(area.left(), 0); x <= std::min(area.right(), level.width - 1); ++x) {
            onGrid = true;
            changed.setBlock(x, y, 0);
        }
    }
    if (!onGrid) return engine::fail(OFF_THE_GRID);
    // Judged by reference position, as in `copy`, so an object that merely reaches into the area
    // stays.
    std::erase_if(changed.listeners, [&](const auto& listener) { return area.contains(listener.x, listener.y); });
    std::erase_if(changed.spiders, [&](const auto& spider) { return area.contains(spider.x, spider.y); });
    std::erase_if(changed.waters, [&](const auto& water) { return area.contains(water.x, water.y); });
    return commit(std::move(changed));
}

bool EditorDocument::undo() {
    if (!canUndo()) return false;
    // The first `done` commands are in force. After three, `undo` makes `done` 2 and restores the
    // level from before `history[2]`, which stays there for `redo`. The revision still goes up, so
    // it never returns to an earlier value.
    level = history[--done].before;
    ++revision;
    return true;
}

bool EditorDocument::redo() {
    if (!canRedo()) return false;
    level = history[done++].after;
    ++revision;
    return true;
}

EditorDocument::Object EditorDocument::objectAt(Cell cell) const {
    // The cell becomes a footprint of one by one. A spider's footprint is its whole walk, so any
    // cell along it finds the spider.
    const Footprint point{double(cell.x), double(cell.y), 1, 1};
    for (Object object : objectsOf(level)) {
        if (overlap(footprintOf(object), point)) return object;
    }
    return {};
}

LevelFormat::Footprint EditorDocument::footprintOf(Object object) const { return footprintIn(level, object); }

// Takes the level as a parameter so that a candidate can be measured before it is current. The
// index is not checked here: the caller must pass one that is valid in `candidate`.
LevelFormat::Footprint EditorDocument::footprintIn(const LevelDescription& candidate, Object object) {
    switch (object.kind) {
        case Kind::SPAWN: return {double(candidate.spawnX), double(candidate.spawnY), 1, 1};
        case Kind::LISTENER: {
            const auto& listener = candidate.listeners[object.index];
            return LevelFormat::footprintOf(listener.kind, listener.direction, listener.size, listener.x, listener.y);
        }
        case Kind::SPIDER: {
            // The whole walk, as the level checks see it: the spider is two cells wide and high.
            const auto& spider = candidate.spiders[object.index];
            return {std::min(spider.firstX, spider.secondX), std::min(spider.firstY, spider.secondY),
                    std::abs(spider.secondX - spider.firstX) + 2, std::abs(spider.secondY - spider.firstY) + 2};
        }
        case Kind::WATER: {
            const auto& water = candidate.waters[object.index];
            return {water.x, water.y, water.width, water.height};
        }
        case Kind::NONE: break;
    }
    return {0, 0, 0, 0};
}

engine::Result<> EditorDocument::placementOf(const LevelDescription& candidate, Object object) {
    const Footprint area = footprintIn(candidate, object);
    // This comes first because the block loop further down reads every cell under the footprint,
    // and those cells must be on the grid.
    if (area.x < 0 || area.y < 0 || area.x + area.width > candidate.width || area.y + area.height > candidate.height) {
        return engine::fail(OFF_THE_GRID);
    }
    if (object.kind == Kind::SPIDER) {
        const auto& spider = candidate.spiders[object.index];
        // The footprint is two cells longer than the walk each way, so taking 2 off gives the
        // furthest position: for ends 5 and 8 the width is 5, and x may be 5 to 8.
        if (!(spider.x >= area.x && spider.y >= area.y && spider.x <= area.x + area.width - 2 &&
              spider.y <= area.y + area.height - 2)) {
            return engine::fail(OFF_THE_GRID);
        }
    }
    // Positions may be fractional, and each cell touched counts: x = 2.5 with a width of 1 runs
    // from floor 2 to ceil 4, so columns 2 and 3 are looked at.
    for (int y = static_cast<int>(std::floor(area.y)); y < static_cast<int>(std::ceil(area.y + area.height)); ++y) {
        for (int x = static_cast<int>(std::floor(area.x)); x < static_cast<int>(std::ceil(area.x + area.width)); ++x) {
            if (candidate.blockAt(x, y) != 0) return engine::fail(ON_A_BLOCK);
        }
    }
    for (Object other : objectsOf(candidate)) {
        if (other == object) continue;
        const bool bothSolid = isSolidObject(object.kind) && isSolidObject(other.kind);
        const bool bothWater = object.kind == Kind::WATER && other.kind == Kind::WATER;
        if ((bothSolid || bothWater) && overlap(area, footprintIn(candidate, other))) return engine::fail(ON_AN_OBJECT);
    }
    return {};
}

engine::Result<> EditorDocument::commit(LevelDescription changed, const std::vector<Object>& placed) {
    for (Object object : placed) {
        if (engine::Result<> placement = placementOf(changed, object); !placement) return placement;
    }
    // Returns before the history is cut, so an action that changes nothing also leaves the undone
    // commands ready for `redo`.
    if (changed == level) return {};
    // A new action after undoing drops what could have been redone.
    history.resize(done);
    // Both levels are copied here, before the lines below overwrite `level` and empty `changed`.
    // With five commands and `done` at 3, the resize drops two, and this makes the history four
    // long with `done` at 4.
    history.push_back({level, changed});
    ++done;
    level = std::move(changed);
    ++revision;
    return {};
}

}  // namespace Tavrino
