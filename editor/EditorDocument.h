#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "simulation/LevelDescription.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {

/// A level being made in the editor, with every change it went through: each action is one
/// command on an unbounded stack, undone and redone exactly. Actions the game would not take
/// (an object over a block or another object, off the grid, a grid of no cells) are refused
/// whole and leave the level as it was; their failure is the text key of the reason.
/// Positions are cells from the level's top-left corner, y down.
class EditorDocument {
public:
    struct Cell {
        int x = 0;
        int y = 0;
        bool operator==(const Cell&) const = default;
    };
    /// A rectangle of cells, corners included, in any order.
    struct Area {
        Cell from;
        Cell to;
        int left() const { return std::min(from.x, to.x); }
        int top() const { return std::min(from.y, to.y); }
        int right() const { return std::max(from.x, to.x); }
        int bottom() const { return std::max(from.y, to.y); }
        bool contains(double x, double y) const { return x >= left() && x <= right() && y >= top() && y <= bottom(); }
    };
    enum class Edge { LEFT, RIGHT, TOP, BOTTOM };
    /// What a stroke from one cell to another paints: the last cell, the line between them,
    /// or the filled rectangle they span.
    enum class Brush { CELL, LINE, RECTANGLE };
    /// A level object: the spawn, or one of the level's listeners, spiders or water areas.
    struct Object {
        enum class Kind { NONE, SPAWN, LISTENER, SPIDER, WATER };
        Kind kind = Kind::NONE;
        std::size_t index = 0;
        bool operator==(const Object&) const = default;
        explicit operator bool() const { return kind != Kind::NONE; }
    };
    /// What `copy` keeps: the blocks of an area and the objects inside it, relative to its
    /// top-left cell.
    struct Clipboard {
        LevelDescription piece;
        bool isEmpty() const { return piece.width == 0; }
    };

    /// Text keys of the refusals.
    static constexpr const char* OFF_THE_GRID = "editor.refused.offGrid";
    static constexpr const char* ON_A_BLOCK = "editor.refused.onBlock";
    static constexpr const char* ON_AN_OBJECT = "editor.refused.onObject";
    static constexpr const char* BAD_SIZE = "editor.refused.size";
    static constexpr const char* CUTS_AN_OBJECT = "editor.refused.cutsObject";
    static constexpr const char* TOO_MANY_OBJECTS = "editor.refused.tooMany";
    static constexpr const char* NOTHING_THERE = "editor.refused.nothing";

    /// Sizes a new level may have, and the one it gets unless told.
    static constexpr int MIN_SIDE = 4;
    static constexpr int NEW_WIDTH = 32;
    static constexpr int NEW_HEIGHT = 18;

    explicit EditorDocument(LevelDescription level);
    /// A new level of that size: walls around an empty room, the spawn above the floor at the
    /// left. Fails with BAD_SIZE outside MIN_SIDE to LevelFormat::MAX_SIDE a side.
    static engine::Result<EditorDocument> blank(int width, int height);

    const LevelDescription& getLevel() const { return level; }
    /// Goes up with every change, undo and redo too: a view or a save compares it.
    std::uint64_t getRevision() const { return revision; }

    /// Paints `blockId` (0 erases) with the brush from `from` to `to`; cells off the grid are
    /// left out. Fails with OFF_THE_GRID when no cell is on it; a stroke that changes nothing
    /// is no command.
    engine::Result<> paint(Brush brush, Cell from, Cell to, int blockId);
    /// Grows (`cells` > 0) or shrinks the grid at one edge; what lies at the left and top moves
    /// with the edge. Shrinking fails with CUTS_AN_OBJECT when it would cut the spawn or an
    /// object off, and with BAD_SIZE below MIN_SIDE or above the format's bounds.
    engine::Result<> resize(Edge edge, int cells);

    /// Places a listener of `kind` with its reference cell at `at`; rings stand and rings and spikes
    /// are small, and what faces a way faces up.
    engine::Result<Object> placeListener(const std::string& kind, Cell at);
    /// Places a spider at `at` walking `walk` cells to the right.
    engine::Result<Object> placeSpider(Cell at, int walk = 3);
    /// Places water filling `area`.
    engine::Result<Object> placeWater(Area area);
    /// Moves an object (the spawn too) by whole cells; its path and area move with it.
    engine::Result<> move(Object object, int dx, int dy);
    /// Removes an object; the spawn cannot go.
    engine::Result<> remove(Object object);
    /// Changes an object's set-up in place: same refusals as placing it.
    engine::Result<> setListener(std::size_t index, LevelDescription::Listener listener);
    engine::Result<> setSpider(std::size_t index, LevelDescription::Spider spider);
    engine::Result<> setWater(std::size_t index, LevelDescription::Water water);
    engine::Result<> setBigBall(bool big);

    /// Puts another level in place of this one, as one command (a restored autosave).
    engine::Result<> replace(LevelDescription other);

    /// Keeps the blocks and objects of `area` (clipped to the grid).
    Clipboard copy(Area area) const;
    /// Lays a copied piece with its top-left cell at `at`: its blocks over the level's, its
    /// objects beside the level's. Fails, changing nothing, when a copied object would land
    /// off the grid, on a block or on another object.
    engine::Result<> paste(const Clipboard& clipboard, Cell at);
    /// Empties the blocks of `area` and removes the objects inside it (the spawn stays).
    engine::Result<> clear(Area area);

    bool canUndo() const { return done > 0; }
    bool canRedo() const { return done < history.size(); }
    /// Takes the last command back; false when there is none.
    bool undo();
    /// Does the last undone command again; false when there is none.
    bool redo();

    /// The object whose footprint covers the cell, front-most first: listeners, spiders, water,
    /// then the spawn; NONE for none.
    Object objectAt(Cell cell) const;
    /// The cells the object takes up.
    LevelFormat::Footprint footprintOf(Object object) const;

private:
    struct Command {
        LevelDescription before;
        LevelDescription after;
    };
    /// Makes `changed` the level as one command, once each of the `placed` objects is found on
    /// the grid, off the blocks and off the other objects; a level that equals the current one
    /// is no command.
    engine::Result<> commit(LevelDescription changed, const std::vector<Object>& placed = {});
    /// Why `object` may not stand where it is in `candidate`; none when it may.
    static engine::Result<> placementOf(const LevelDescription& candidate, Object object);
    static LevelFormat::Footprint footprintIn(const LevelDescription& candidate, Object object);

    LevelDescription level;
    std::vector<Command> history;
    std::size_t done = 0;
    std::uint64_t revision = 0;
};

}  // namespace Tavrino
