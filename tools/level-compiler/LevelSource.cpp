/*
 * Parses the text of an authored level into a LevelSource and stops at the first fault, whose
 * message begins with its line number. LevelSource::fromText cuts each line into words and
 * branches on the first; legend lines change a map that the grid is then read with, so they have
 * to come before it. The grid's rows go to readGrid, which first lets collectWater turn the '~'
 * patches into rectangles and blank their cells, then sorts every other character into block,
 * spawn or marker. Object lines may stand before or after the grid and are appended in file order.
 * Whether a grid and a spawn turned up is only settled after the last line.
 */
#include "tools/level-compiler/LevelSource.h"

#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/core/ByteOrderMark.h"
#include "simulation/LevelFormat.h"

namespace Tavrino {

namespace {

using engine::Result;

// Returned by value, so that the legend lines of one level change a copy of their own. Block ids
// not listed here need a legend line.
std::map<char, int> defaultLegend() {
    return {{'.', 0}, {' ', 0}, {'#', 1}, {'B', 21}, {'F', 2}, {'7', 3}, {'/', 4}, {'\\', 5},
            {'f', 22}, {'y', 23}, {'{', 24}, {'}', 25}};
}

// What a marker character stands for in the level format; an empty direction or size means none,
// as in LevelSource::Listener.
struct Marker {
    const char* type;
    const char* direction;
    const char* size;
};

// Objects a single grid character places; their cell is left empty in the block grid.
const std::map<char, Marker>& markers() {
    using namespace LevelFormat;
    // Built once, on the first call. A character that is also in the legend never gets as far as
    // this table, because readGrid looks in the legend first.
    static const std::map<char, Marker> table = {
        {'o', {BUBBLE, "", ""}},          {'c', {CHECKPOINT, "", ""}},
        {'E', {EXIT, "", ""}},            {'R', {RING, TOP_VAL, SMALL_VAL}},
        {'Q', {RING, TOP_VAL, BIG_VAL}},  {'r', {RING, LEFT_VAL, SMALL_VAL}},
        {'q', {RING, LEFT_VAL, BIG_VAL}}, {'^', {SPIKE, TOP_VAL, SMALL_VAL}},
        {'v', {SPIKE, BOTTOM_VAL, SMALL_VAL}}, {'>', {SPIKE, RIGHT_VAL, SMALL_VAL}},
        {'<', {SPIKE, LEFT_VAL, SMALL_VAL}}, {'I', {INFLATER, TOP_VAL, ""}},
        {'D', {DEFLATER, "", ""}},        {'L', {LEVITATION, "", ""}},
        {'Z', {SPEED, "", ""}},           {'H', {HELIUM, "", ""}},
    };
    return table;
}

engine::Failure failOn(int line, const std::string& fault) {
    return engine::fail("line " + std::to_string(line) + ": " + fault);
}

/// A coordinate, size or speed: a finite number the game takes ("nan" and "inf" are not).
Result<double> number(int line, const std::string& word) {
    double value = 0;
    const char* end = word.data() + word.size();
    // from_chars ignores the locale and skips no leading blanks. Comparing stop with the end
    // refuses a word that is only partly a number: "3x" gives 3 but stops at the x.
    const auto [stop, fault] = std::from_chars(word.data(), end, value);
    if (fault != std::errc() || stop != end || word.empty()) return failOn(line, "\"" + word + "\" is not a number");
    // from_chars does accept "nan" and "inf", so this check is what keeps them out. It also
    // refuses well-formed numbers beyond the range, such as 1e7.
    if (!LevelFormat::isCoordinate(value)) {
        return failOn(line, "\"" + word + "\" is not a number from -1000000 to 1000000");
    }
    return value;
}

/// The words `first` to `first + count - 1` of an object line as numbers, read in that order.
Result<std::vector<double>> numbers(int line, const std::vector<std::string>& words, std::size_t first,
                                    std::size_t count) {
    // The words are indexed unchecked, so the caller must have tested the word count first, as
    // fromText does with misshapen. The first bad word ends the reading, and its error already
    // names the line.
    std::vector<double> values;
    for (std::size_t i = first; i < first + count; ++i) {
        Result<double> value = number(line, words[i]);
        if (!value) return engine::fail(value.error());
        values.push_back(*value);
    }
    return values;
}

/// A word of an object line that is not one of the format's words for it.
engine::Failure isNo(int line, const std::string& what, const std::string& word) {
    return failOn(line, "\"" + word + "\" is no " + what);
}

// Any run of blanks separates words, so authors may align columns freely; a blank line gives an
// empty list.
std::vector<std::string> words(const std::string& line) {
    std::istringstream stream(line);
    std::vector<std::string> result;
    for (std::string word; stream >> word;) result.push_back(word);
    return result;
}

// Joins the water cells into rectangles; a patch of any other shape is an authoring mistake.
Result<> collectWater(LevelSource& level, std::vector<std::string>& grid, int firstGridLine) {
    // The scan goes down the rows and from left to right, so the first '~' it meets is the top
    // left corner of a patch. The rectangle grows right as far as the water goes, then down while
    // the whole span is water. Water left touching a side or the bottom means another shape: for
    // "@~." above "~~.", the span is column 1 and rows 0 to 1, and cell (0, 1) spills to the left.
    for (int y = 0; y < static_cast<int>(grid.size()); ++y) {
        for (int x = 0; x < static_cast<int>(grid[y].size()); ++x) {
            if (grid[y][x] != '~') continue;
            int right = x;
            while (right + 1 < static_cast<int>(grid[y].size()) && grid[y][right + 1] == '~') ++right;
            int bottom = y;
            auto fullRow = [&](int row) {
                // Rows may differ in length, so one that ends before the right edge cannot
                // continue the rectangle; this test also keeps the loop below within the row.
                if (row >= static_cast<int>(grid.size()) || static_cast<int>(grid[row].size()) <= right) return false;
                for (int i = x; i <= right; ++i) if (grid[row][i] != '~') return false;
                return true;
            };
            while (fullRow(bottom + 1)) ++bottom;
            for (int row = y; row <= bottom; ++row) {
                // Blanking the cells keeps the scan from starting a second rectangle in them, and
                // keeps '~' from reaching readGrid, where it is neither a default legend entry nor
                // a marker.
                for (int i = x; i <= right; ++i) grid[row][i] = '.';
                // Only rows below the first can spill: the top row was widened as far as it went,
                // and water to its left would have been met earlier in the scan.
                bool spillsLeft = x > 0 && grid[row][x - 1] == '~';
                bool spillsRight = right + 1 < static_cast<int>(grid[row].size()) && grid[row][right + 1] == '~';
                if (spillsLeft || spillsRight) {
                    return failOn(firstGridLine + row, "water at cell (" + std::to_string(spillsLeft ? x - 1 : right + 1) + ", " +
                                                  std::to_string(row) + ") does not form a rectangle");
                }
            }
            // The row that stopped the growth may still hold some water under the span, as in
            // "@~~" above ".~", where cell (1, 1) is left over. Patches that touch only at a
            // corner pass as separate rectangles.
            if (bottom + 1 < static_cast<int>(grid.size())) {
                const std::string& below = grid[bottom + 1];
                for (int i = x; i <= right && i < static_cast<int>(below.size()); ++i) {
                    if (below[i] == '~') {
                        return failOn(firstGridLine + bottom + 1, "water at cell (" + std::to_string(i) + ", " +
                                                             std::to_string(bottom + 1) + ") does not form a rectangle");
                    }
                }
            }
            // Water drawn in the grid is always hermetic; open water needs a water line.
            level.waters.push_back({double(x), double(y), double(right - x + 1), double(bottom - y + 1), true});
        }
    }
    return {};
}

// Takes the grid by value because collectWater overwrites its water cells. firstGridLine is the
// source line of row 0, so row y is reported as firstGridLine + y.
Result<> readGrid(LevelSource& level, std::vector<std::string> grid, int firstGridLine,
                  const std::map<char, int>& legend) {
    if (grid.empty()) return failOn(firstGridLine, "the grid has no rows");
    if (Result<> water = collectWater(level, grid, firstGridLine); !water) return water;
    level.height = static_cast<int>(grid.size());
    // The longest row sets the width, and shorter rows are filled up with empty cells, so every
    // row of blocks has the same length.
    for (const std::string& row : grid) level.width = std::max(level.width, static_cast<int>(row.size()));
    for (int y = 0; y < level.height; ++y) {
        std::vector<int> ids(level.width, 0);
        for (int x = 0; x < static_cast<int>(grid[y].size()); ++x) {
            char cell = grid[y][x];
            auto block = legend.find(cell);
            // The legend comes first, so a legend line can turn even '@' or a marker character
            // into a block; that character then no longer places its object.
            if (block != legend.end()) {
                ids[x] = block->second;
                continue;
            }
            if (cell == '@') {
                // spawnX starts at -1 and columns count from 0, so a value of 0 or more means a
                // spawn was already read.
                if (level.spawnX >= 0) {
                    return failOn(firstGridLine + y, "a second spawn '@' at cell (" + std::to_string(x) + ", " +
                                                         std::to_string(y) + ")");
                }
                level.spawnX = x;
                level.spawnY = y;
                continue;
            }
            auto marker = markers().find(cell);
            if (marker == markers().end()) {
                return failOn(firstGridLine + y, std::string("unknown character '") + cell + "' at cell (" +
                                                     std::to_string(x) + ", " + std::to_string(y) + ")");
            }
            // The cell keeps id 0 in the block row, and the object's position is the cell itself.
            level.listeners.push_back({marker->second.type, double(x), double(y), marker->second.direction, marker->second.size});
        }
        level.blocks.push_back(std::move(ids));
    }
    return {};
}

}  // namespace

Result<LevelSource> LevelSource::fromText(const std::string& text) {
    LevelSource level;
    std::map<char, int> legend = defaultLegend();
    std::istringstream stream(std::string(engine::withoutByteOrderMark(text)));
    std::string line;
    int lineNumber = 0;
    bool sawGrid = false;
    while (std::getline(stream, line)) {
        ++lineNumber;
        // Sources with Windows line ends leave a '\r' that getline does not remove.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A '#' starts a comment here, but not among the grid rows, which the inner loop reads
        // whole because '#' is a wall there.
        std::vector<std::string> w = words(line.substr(0, line.find('#')));
        if (w.empty()) continue;
        const std::string& keyword = w[0];
        // The counts include the keyword itself, so "ring 4 1 top" has four words.
        auto misshapen = [&](std::size_t least, std::size_t most) { return w.size() < least || w.size() > most; };
        auto needs = [&](const char* form) { return failOn(lineNumber, keyword + " needs: " + form); };
        if (keyword == "grid") {
            if (sawGrid) return failOn(lineNumber, "a second grid");
            sawGrid = true;
            std::vector<std::string> grid;
            // Row 0 stands on the line after "grid"; the inner loop moves lineNumber on, so this
            // has to be kept beforehand.
            int first = lineNumber + 1;
            bool closed = false;
            while (std::getline(stream, line)) {
                ++lineNumber;
                if (!line.empty() && line.back() == '\r') line.pop_back();
                if (line == "end") {
                    closed = true;
                    break;
                }
                while (!line.empty() && line.back() == ' ') line.pop_back();
                // Trailing spaces are gone by now, so they cannot widen the level. An empty line
                // still counts as a row.
                grid.push_back(line);
            }
            if (!closed) return failOn(lineNumber, "the grid has no \"end\" line");
            if (Result<> read = readGrid(level, grid, first, legend); !read) return engine::fail(read.error());
        } else if (keyword == "ball") {
            if (misshapen(2, 2)) return needs("ball small|big");
            if (w[1] != LevelFormat::SMALL_VAL && w[1] != LevelFormat::BIG_VAL) {
                return failOn(lineNumber, "the ball is small or big, not " + w[1]);
            }
            // A later ball line replaces an earlier one.
            level.bigBall = w[1] == LevelFormat::BIG_VAL;
        } else if (keyword == "legend") {
            if (misshapen(3, 3)) return needs("legend CHARACTER BLOCK-ID");
            if (sawGrid) return failOn(lineNumber, "legend lines come before the grid");
            if (w[1].size() != 1) return failOn(lineNumber, "a legend entry is one character, not \"" + w[1] + "\"");
            const Result<double> id = number(lineNumber, w[2]);
            if (!id) return engine::fail(id.error());
            // The whole-number test comes before the cast, which would otherwise cut 2.5 down to 2
            // and let it through.
            if (*id != std::floor(*id) || !LevelFormat::isBlockId(static_cast<int>(*id))) {
                return isNo(lineNumber, "block id", w[2]);
            }
            legend[w[1][0]] = static_cast<int>(*id);
        } else if (keyword == "spider") {
            if (misshapen(8, 9)) return needs("spider X Y FIRST-X FIRST-Y SECOND-X SECOND-Y DIRECTION [SPEED]");
            Result<std::vector<double>> at = numbers(lineNumber, w, 1, 6);
            if (!at) return engine::fail(at.error());
            const std::vector<double>& n = *at;
            // The speed stays 1 unless a ninth word gives it.
            Spider spider{n[0], n[1], n[2], n[3], n[4], n[5], w[7], 1};
            if (!LevelFormat::isEntityDirection(w[7])) return isNo(lineNumber, "spider direction", w[7]);
            if (w.size() == 9) {
                Result<double> speed = number(lineNumber, w[8]);
                if (!speed) return engine::fail(speed.error());
                spider.speed = *speed;
            }
            level.spiders.push_back(spider);
        } else if (keyword == "water") {
            if (misshapen(5, 6)) return needs("water X Y WIDTH HEIGHT [open]");
            if (w.size() == 6 && w[5] != "open") {
                return failOn(lineNumber, "water ends with \"open\" or nothing, not " + w[5]);
            }
            Result<std::vector<double>> area = numbers(lineNumber, w, 1, 4);
            if (!area) return engine::fail(area.error());
            const std::vector<double>& n = *area;
            // Five words mean there is no "open" at the end, hence hermetic.
            level.waters.push_back({n[0], n[1], n[2], n[3], w.size() == 5});
        } else if (keyword == "route") {
            // Cells the replay finder steers through, in order; the game never sees them.
            continue;
        } else {
            // Any other keyword is a listener type with its cell, an optional direction and size.
            if (!LevelFormat::isListenerKind(keyword)) return isNo(lineNumber, "object type", keyword);
            if (misshapen(3, 5)) return needs("TYPE X Y [DIRECTION] [SIZE]");
            Result<std::vector<double>> cell = numbers(lineNumber, w, 1, 2);
            if (!cell) return engine::fail(cell.error());
            Listener listener{keyword, (*cell)[0], (*cell)[1], "", ""};
            // The words are taken by position, so a size can only follow a direction.
            if (w.size() > 3) listener.direction = w[3];
            if (w.size() > 4) listener.size = w[4];
            if (w.size() > 3 && !LevelFormat::isListenerDirection(w[3])) return isNo(lineNumber, "direction", w[3]);
            if (w.size() > 4 && w[4] != LevelFormat::SMALL_VAL && w[4] != LevelFormat::BIG_VAL) {
                return isNo(lineNumber, "size", w[4]);
            }
            level.listeners.push_back(listener);
        }
    }
    // lineNumber is now the last line of the text, since no single line is at fault.
    if (!sawGrid) return failOn(lineNumber, "the level has no grid");
    if (level.spawnX < 0) return failOn(lineNumber, "the grid has no spawn '@'");
    return level;
}

}  // namespace Tavrino
