#include "simulation/WedgeShapes.h"

namespace Tavrino {

namespace {

/// What a block is to a rolling ball, seen with the ball rolling right.
enum class Shape { OPEN, FULL, CEILING_UP, CEILING_DOWN, FLOOR_UP, FLOOR_DOWN };

// Half blocks by the corner they fill: top left is a ceiling rising to the right, top right one
// coming down, bottom right a floor slope rising to the right, bottom left one going down. The
// bounce blocks have the same shapes as the plain ones.
Shape shapeOf(int id) {
    switch (id) {
        case 0: return Shape::OPEN;
        case 2: case 22: return Shape::CEILING_UP;
        case 3: case 23: return Shape::CEILING_DOWN;
        case 4: case 24: return Shape::FLOOR_UP;
        case 5: case 25: return Shape::FLOOR_DOWN;
        default: return Shape::FULL;
    }
}

// Seen from the other side, every slope turns round.
Shape mirrored(Shape shape) {
    switch (shape) {
        case Shape::CEILING_UP: return Shape::CEILING_DOWN;
        case Shape::CEILING_DOWN: return Shape::CEILING_UP;
        case Shape::FLOOR_UP: return Shape::FLOOR_DOWN;
        case Shape::FLOOR_DOWN: return Shape::FLOOR_UP;
        default: return shape;
    }
}

bool fullBottom(Shape s) { return s == Shape::FULL || s == Shape::FLOOR_UP || s == Shape::FLOOR_DOWN; }
bool fullTop(Shape s) { return s == Shape::FULL || s == Shape::CEILING_UP || s == Shape::CEILING_DOWN; }

class Grid {
public:
    Grid(const std::vector<int>& cells, int width, int height, bool towardsRight)
        : cells(cells), width(width), height(height), towardsRight(towardsRight) {}

    /// The cell `ahead` columns further the ball's way and `down` rows lower.
    Shape at(int x, int y, int ahead, int down) const {
        int column = towardsRight ? x + ahead : x - ahead;
        int row = y + down;
        if (column < 0 || row < 0 || column >= width || row >= height) return Shape::FULL;
        Shape shape = shapeOf(cells[static_cast<std::size_t>(row) * width + column]);
        return towardsRight ? shape : mirrored(shape);
    }

    /// Which wedge the cell (x, y) is for a ball coming from behind, or null.
    const char* wedgeAt(int x, int y) const {
        Shape cell = at(x, y, 0, 0);
        Shape above = at(x, y, 0, -1);
        Shape behind = at(x, y, -1, 0);
        Shape belowBehind = at(x, y, -1, 1);
        bool groundBehind = behind == Shape::OPEN && (fullTop(belowBehind) || belowBehind == Shape::FLOOR_UP);
        bool rolledOnto = groundBehind || belowBehind == Shape::FLOOR_UP;
        if (cell == Shape::FLOOR_UP && rolledOnto) {
            if (above != Shape::OPEN) return "a slope rising into the block above it";
            if (at(x, y, 1, -1) == Shape::CEILING_DOWN) return "a slope rising into a ceiling slope";
        }
        // A gap entered rolling, or jumped into from the top of a slope just below it.
        bool fromSlopeTop = behind == Shape::OPEN && belowBehind == Shape::OPEN && at(x, y, -1, 2) == Shape::FLOOR_UP;
        if (cell == Shape::OPEN && fullBottom(above) && fullTop(at(x, y, 0, 1)) && (groundBehind || fromSlopeTop) &&
            at(x, y, -1, -1) == Shape::OPEN) {
            return "a gap one block high";
        }
        return nullptr;
    }

private:
    const std::vector<int>& cells;
    int width;
    int height;
    bool towardsRight;
};

}  // namespace

std::vector<WedgeCell> findWedges(const std::vector<int>& cells, int width, int height) {
    std::vector<WedgeCell> found;
    if (width <= 0 || height <= 0 || cells.size() != static_cast<std::size_t>(width) * height) return found;
    for (bool towardsRight : {true, false}) {
        Grid grid(cells, width, height, towardsRight);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (const char* shape = grid.wedgeAt(x, y)) found.push_back({x, y, towardsRight, shape});
            }
        }
    }
    return found;
}

}  // namespace Tavrino
