/*
 * Builds, stores and draws a map of block examples, and reads packed sheets back into single
 * frames. The search tries stamps around each kind of block and keeps those that give a new set of
 * frame names; the kept stamps are laid out in a grid of ids. Both the search and the text reader
 * end in fromIds, which counts the examples and works out the frame names of each cell once.
 * Drawing then only looks those names up in a sheet from readSheet and reports the ones it does
 * not find.
 */
#include "tools/contact-sheet/TileMap.h"

#include <SDL_image.h>
#include <plist/plist.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unordered_set>
#include <span>

#include "engine/core/RefPtr.h"
#include "presentation/TileOutline.h"
#include "presentation/TileSelector.h"
#include "simulation/LevelData.h"

namespace Tavrino {

namespace {

// A stamp is 5 cells wide and its pitch 6, which leaves one open cell between stamps. The grid is
// therefore 20 * 6 + 1 = 121 cells wide. Writing, counting and locating examples all rely on these
// three values, so after a change a stored map has to be made again.
constexpr int STAMP = 5;
constexpr int PITCH = STAMP + 1;
constexpr int COLUMNS = 20;

// What the cells of a stamp may hold while the examples are looked for: only what the tile rule
// or the outline reads about them, so the search stays short. The cells beside the centre take
// every shape; the diagonal ones open air or wall (the same slope again beside a half block,
// which reads whether its slope runs on); of the cells two steps away the rule reads the upper,
// left and right ones for walls and the left and right ones for half blocks.
constexpr int ANY[] = {0, 1, 21, 2, 3, 4, 5};
// Each list tried for a cell starts with 0, so the first stamp for every centre is that block
// alone in open air.
constexpr int OPEN_OR_WALL[] = {0, 1};
constexpr int OPEN[] = {0};

// The map as text: one character a cell, those of the level sources.
constexpr char CHARACTERS[] = ".#BF7/\\";
// Runs parallel to CHARACTERS: the character at an index stands for the id at the same index, so
// 'B' at index 2 is block 21. Add to both or neither.
constexpr int IDS[] = {0, 1, 21, 2, 3, 4, 5};
// Every line starts with '#', which is how fromText knows to skip it.
constexpr const char* TEXT_HEADER =
    "# The contact sheet's tile map: one example of every neighbourhood the tile rule and the outline\n"
    "# tell apart, each in the middle of a 5 x 5 stamp. Written by tavrino-contact-sheet --write-tile-map;\n"
    "# '.' open, '#' wall, 'B' bounce block, 'F' '7' '/' '\\' the half blocks of the level sources.\n";

using Stamp = std::array<int, STAMP * STAMP>;

// Turns a row-by-row list of ids into cells that carry their own position: with width 5, index 7
// becomes (2, 1).
std::vector<BlockData> cellsOf(const std::vector<int>& ids, int width) {
    std::vector<BlockData> cells;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        BlockData cell(ids[i]);
        cell.setPosition(engine::Vec2(static_cast<float>(i % width), static_cast<float>(i / width)));
        cells.push_back(cell);
    }
    return cells;
}

// Gives the tile's name first and the outline pieces after it, which is the order drawArea paints
// them in. The search uses the same names to tell neighbourhoods apart, so two that look alike
// count as one.
std::vector<std::string> framesOf(int id, const BlockData::Category& category) {
    if (id == 0) return {};
    std::vector<std::string> names = {TileSelector::getFrameName(TileSelector::getImageName(id, category), category.neighbours)};
    for (std::string& piece : TileOutline::getFrameNames(id, category)) names.push_back(std::move(piece));
    return names;
}

}  // namespace

Surface newCanvas(int width, int height) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

// Follows the property list to its image, then cuts one surface for each frame entry. A missing
// file, unreadable text, absent "texture" or "frames" entry or failed image load all end in an
// empty map, without telling which it was.
std::map<std::string, Surface> readSheet(const std::filesystem::path& plistPath) {
    std::map<std::string, Surface> frames;
    std::ifstream in(plistPath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    plist_t root = nullptr;
    plist_from_xml(text.data(), static_cast<uint32_t>(text.size()), &root);
    if (!root) return frames;
    plist_t texture = plist_dict_get_item(root, "texture");
    plist_t list = plist_dict_get_item(root, "frames");
    char* textureName = nullptr;
    if (texture) plist_get_string_val(texture, &textureName);
    Surface sheet;
    if (textureName) {
        Surface loaded(IMG_Load((plistPath.parent_path() / textureName).c_str()));
        if (loaded) sheet.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        // libplist hands out this string and the keys below as copies that the caller must free.
        std::free(textureName);
    }
    if (sheet && list) {
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(list, &iterator);
        for (;;) {
            char* key = nullptr;
            plist_t frame = nullptr;
            plist_dict_next_item(list, iterator, &key, &frame);
            // A null key marks the end of the dictionary.
            if (!key) break;
            // A missing entry reads as 0.
            auto integer = [&](const char* name) {
                uint64_t value = 0;
                if (plist_t item = plist_dict_get_item(frame, name)) plist_get_uint_val(item, &value);
                return static_cast<int>(value);
            };
            SDL_Rect rect{integer("x"), integer("y"), integer("width"), integer("height")};
            Surface cut = newCanvas(rect.w, rect.h);
            // Copies alpha as it is. Blending onto the transparent canvas would darken soft edges:
            // a half-transparent pixel of value 200 would be stored as about 100.
            SDL_SetSurfaceBlendMode(sheet.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(sheet.get(), &rect, cut.get(), nullptr);
            frames.emplace(key, std::move(cut));
            std::free(key);
        }
        std::free(iterator);
    }
    // Frees the whole tree, including the texture and frames nodes, so it has to wait until the
    // loop is done with them.
    plist_free(root);
    return frames;
}

// Counts through all the choices for the eleven cells that matter, separately for each centre. A
// wall is the longest case: four sides with 7 shapes, four diagonals with 2 and three far cells
// with 2 make 2401 * 16 * 8 = 307328 stamps. Cells that are not in the list, such as the one two
// steps below, stay open.
TileMap TileMap::everyNeighbourhood() {
    // Every stamp once, keeping the first that gives its centre a combination of tile and
    // outline not seen before.
    std::vector<Stamp> kept;
    std::unordered_set<std::string> seen;
    engine::RefPtr<LevelData> probe = LevelData::create();
    probe->setMapSize(engine::Size(STAMP, STAMP));
    std::vector<BlockData> probeCells = cellsOf(std::vector<int>(STAMP * STAMP, 0), STAMP);
    // Index 12 in a 5 x 5 stamp, which is the cell (2, 2) categorized below. Adding UP, DOWN, 1 or
    // -1 moves one cell.
    constexpr int C = 2 * STAMP + 2;  // the centre
    constexpr int UP = -STAMP, DOWN = STAMP;
    for (int centre : {1, 21, 2, 3, 4, 5}) {
        bool wall = centre == 1, half = BlockData::BlockType::isHalfBlock(centre) != 0;
        const int sameSlope[] = {0, centre};
        std::span<const int> diagonal = half ? std::span<const int>(sameSlope) : std::span<const int>(OPEN_OR_WALL);
        std::span<const int> farSide = wall || half ? std::span<const int>(OPEN_OR_WALL) : std::span<const int>(OPEN);
        std::span<const int> farUp = wall ? std::span<const int>(OPEN_OR_WALL) : std::span<const int>(OPEN);
        std::span<const int> below = half ? std::span<const int>(OPEN_OR_WALL) : std::span<const int>(ANY);
        const std::vector<std::pair<int, std::span<const int>>> cells = {
            {C + UP, ANY}, {C + 1, ANY}, {C + DOWN, below}, {C - 1, ANY},
            {C + UP - 1, diagonal}, {C + UP + 1, diagonal}, {C + DOWN + 1, diagonal}, {C + DOWN - 1, diagonal},
            {C + 2 * UP, farUp}, {C + 2, farSide}, {C - 2, farSide}};
        std::vector<std::size_t> choice(cells.size(), 0);
        Stamp stamp{};
        stamp[C] = centre;
        for (;;) {
            for (std::size_t i = 0; i < cells.size(); ++i) stamp[cells[i].first] = cells[i].second[choice[i]];
            // Builds a fresh cell for each id, since its data depends on the id; only the position
            // is carried over from the earlier cell.
            for (int i = 0; i < STAMP * STAMP; ++i) {
                BlockData cell(stamp[i]);
                cell.setPosition(probeCells[i].getPosition());
                probeCells[i] = cell;
            }
            probe->setMap(probeCells);
            BlockData::Category category = probe->categorizeBlock(probe->getAt(2, 2));
            // The row parity is the map's business, not the example's.
            category.neighbours &= ~(BlockData::CategoryId::EVEN_ROW | BlockData::CategoryId::EVEN_COLUMN);
            std::string key = std::to_string(centre);
            // Joins the centre's id with its frame names. The id keeps examples of different
            // blocks apart even if their frames were the same.
            for (const std::string& frame : framesOf(centre, category)) key += " " + frame;
            if (seen.insert(std::move(key)).second) kept.push_back(stamp);
            // Works like an odometer: the first cell steps on, and a cell that has run through its
            // list returns to 0 and carries to the next. When the carry passes the last cell,
            // every combination has been tried.
            std::size_t i = 0;
            while (i < cells.size() && ++choice[i] == cells[i].second.size()) choice[i++] = 0;
            if (i == cells.size()) break;
        }
    }

    // Rounds the number of rows up: 45 examples need 3 rows, so the height is 3 * 6 + 1 = 19. The
    // extra 1 in both sizes, together with the offset of 1 below, gives the map an open border on
    // all four sides.
    const int width = COLUMNS * PITCH + 1;
    const int height = static_cast<int>((kept.size() + COLUMNS - 1) / COLUMNS) * PITCH + 1;
    std::vector<int> ids(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        int left = 1 + static_cast<int>(i % COLUMNS) * PITCH, top = 1 + static_cast<int>(i / COLUMNS) * PITCH;
        for (int cell = 0; cell < STAMP * STAMP; ++cell) {
            ids[static_cast<std::size_t>(top + cell / STAMP) * width + left + cell % STAMP] = kept[i][cell];
        }
    }
    return fromIds(width, height, std::move(ids));
}

// Expects width * height ids, row by row. Example 21 has its centre at (9, 9): column 1, row 1,
// and 1 + 6 + 2 cells along each way. Counting always ends, because idAt answers 0 once the centre
// falls outside the map. Frames are worked out from the whole map, so here the parity of rows and
// columns does count.
TileMap TileMap::fromIds(int width, int height, std::vector<int> ids) {
    TileMap map;
    map.width = width;
    map.height = height;
    map.ids = std::move(ids);
    // The examples fill the stamps in order; the first stamp with an open centre ends them.
    while (map.idAt(1 + (map.examples % COLUMNS) * PITCH + STAMP / 2, 1 + (map.examples / COLUMNS) * PITCH + STAMP / 2) != 0) {
        ++map.examples;
    }
    engine::RefPtr<LevelData> level = LevelData::create();
    level->setMapSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    level->setMap(cellsOf(map.ids, width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) map.frames.push_back(framesOf(map.idAt(x, y), level->categorizeBlock(level->getAt(x, y))));
    }
    return map;
}

// Accepts only rows of equal length made of known characters; a text without any rows is refused
// too. Since a leading '#' marks a comment, a map row must not begin with a wall, which the open
// left border ensures.
std::optional<TileMap> TileMap::fromText(const std::string& text) {
    std::vector<std::string> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') rows.push_back(line);
    }
    if (rows.empty()) return std::nullopt;
    const int width = static_cast<int>(rows.front().size());
    std::vector<int> ids;
    for (const std::string& row : rows) {
        if (static_cast<int>(row.size()) != width) return std::nullopt;
        for (char c : row) {
            const char* at = std::strchr(CHARACTERS, c);
            // strchr also finds the terminating zero of CHARACTERS, so a zero byte in the text
            // needs its own test; it would otherwise index past the end of IDS.
            if (!at || c == '\0') return std::nullopt;
            ids.push_back(IDS[at - CHARACTERS]);
        }
    }
    return fromIds(width, static_cast<int>(rows.size()), std::move(ids));
}

// The reverse of fromText: id 21 is found at index 2 and written as 'B'. Every id must occur in
// IDS, as those from the search and from fromText do.
std::string TileMap::toText() const {
    std::string text = TEXT_HEADER;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) text += CHARACTERS[std::find(std::begin(IDS), std::end(IDS), idAt(x, y)) - std::begin(IDS)];
        text += '\n';
    }
    return text;
}

int TileMap::idAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return ids[static_cast<std::size_t>(y) * width + x];
}

std::vector<std::string> TileMap::framesAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    return frames[static_cast<std::size_t>(y) * width + x];
}

// Neighbouring pages share one open row, so a page moves on by 48 rows, not 49. This is (height -
// 1) / 48 rounded up: height 49 gives 95 / 48 = 1 page, height 55 gives 101 / 48 = 2, the second
// only 7 rows high.
int TileMap::getPages() const { return (height - 1 + PAGE_ROWS - 2) / (PAGE_ROWS - 1); }

Surface TileMap::drawPage(int page, const std::map<std::string, Surface>& sheet, std::vector<std::string>& lacking) const {
    if (page < 0 || page >= getPages()) return nullptr;
    const int top = pageTop(page);
    return drawArea({0, top, width, std::min(PAGE_ROWS, height - top)}, sheet, lacking);
}

// Seven cells each way, open border included, so neighbouring areas overlap by one row or column.
// Example 21 gives x 6, y 6.
SDL_Rect TileMap::exampleArea(int example) const {
    return {static_cast<int>(example % COLUMNS) * PITCH, static_cast<int>(example / COLUMNS) * PITCH, PITCH + 1, PITCH + 1};
}

// Takes the tile size from the height of the first frame by name and scales every frame to that
// square. Returns null for an empty sheet, an empty area or a canvas that cannot be made. A frame
// the sheet lacks is skipped, and its name is added to lacking once, even over several calls with
// the same list.
Surface TileMap::drawArea(SDL_Rect cells, const std::map<std::string, Surface>& sheet, std::vector<std::string>& lacking) const {
    if (sheet.empty() || cells.w <= 0 || cells.h <= 0) return nullptr;
    int tile = sheet.begin()->second->h;
    const int top = cells.y, rows = cells.h;
    Surface canvas = newCanvas(cells.w * tile, rows * tile);
    if (!canvas) return nullptr;
    for (int y = 0; y < canvas->h; ++y) {
        // Measured over the height of the whole map, not of this picture, so the sky runs on from
        // page to page. Halfway down, t = 0.5 gives red 171, green 227 and blue 251.
        double t = double(top * tile + y) / (height * tile);
        SDL_Rect line{0, y, canvas->w, 1};
        SDL_FillRect(canvas.get(), &line, SDL_MapRGBA(canvas->format, Uint8(0x7f + t * (0xd8 - 0x7f)),
                                                       Uint8(0xd3 + t * (0xf3 - 0xd3)), 0xf7 + Uint8(t * 8), 255));
    }
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cells.w; ++x) {
            for (const std::string& name : framesAt(cells.x + x, top + y)) {
                auto found = sheet.find(name);
                if (found == sheet.end()) {
                    if (std::find(lacking.begin(), lacking.end(), name) == lacking.end()) lacking.push_back(name);
                    continue;
                }
                SDL_Rect at{x * tile, y * tile, tile, tile};
                SDL_SetSurfaceBlendMode(found->second.get(), SDL_BLENDMODE_BLEND);
                SDL_BlitScaled(found->second.get(), nullptr, canvas.get(), &at);
            }
        }
    }
    return canvas;
}

}  // namespace Tavrino
