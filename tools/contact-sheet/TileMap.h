#pragma once

#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tavrino {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// A new transparent RGBA canvas.
Surface newCanvas(int width, int height);

/// The frames of a sheet written by the atlas packer, cut out of its image, by frame name;
/// empty when the sheet cannot be read.
std::map<std::string, Surface> readSheet(const std::filesystem::path& plistPath);

/// The contact sheet's test map of tiles: a small level holding one example of every
/// neighbourhood the tile rule and the outline tell apart, for walls, bounce blocks and half
/// blocks. Each example is the block in the middle of a 5 × 5 stamp (its eight neighbours and
/// the four cells two steps away), the stamps set apart by a row and a column of open air.
class TileMap {
public:
    /// Looks for the examples through every neighbourhood the tile rule and the outline read
    /// (a search of some hundred thousand stamps: a fraction of a second, seconds under the
    /// sanitizers); the result is kept in tools/contact-sheet/tile-map.txt.
    static TileMap everyNeighbourhood();
    /// The map in the text `toText` writes; nothing when the text is not such a map.
    static std::optional<TileMap> fromText(const std::string& text);
    std::string toText() const;

    int getWidth() const { return width; }
    int getHeight() const { return height; }
    /// The block id at (x, y), 0 outside the map.
    int idAt(int x, int y) const;
    /// The sheet frames drawn at (x, y), bottom first: the tile the rule picks, with its row
    /// prefix, and the outline pieces over it; none for an open cell.
    std::vector<std::string> framesAt(int x, int y) const;
    /// How many examples the map holds.
    int getExamples() const { return examples; }

    /// The map is drawn in pages of whole rows of examples, PAGE_ROWS cells high (the last
    /// one shorter), so no picture grows too large to hold.
    static constexpr int PAGE_ROWS = 8 * 6 + 1;
    int getPages() const;
    /// The first row of cells of a page.
    static int pageTop(int page) { return page * (PAGE_ROWS - 1); }
    /// One page of the map drawn edge to edge over the level's sky at the frames' own size; the
    /// names of frames the sheet lacks go to `lacking`.
    Surface drawPage(int page, const std::map<std::string, Surface>& frames, std::vector<std::string>& lacking) const;
    /// The cells of one example: its stamp and the open air round it.
    SDL_Rect exampleArea(int example) const;
    /// The cells `cells` of the map drawn the same way.
    Surface drawArea(SDL_Rect cells, const std::map<std::string, Surface>& frames, std::vector<std::string>& lacking) const;

private:
    static TileMap fromIds(int width, int height, std::vector<int> ids);

    int width = 0;
    int height = 0;
    int examples = 0;
    std::vector<int> ids;
    std::vector<std::vector<std::string>> frames;
};

}  // namespace Tavrino
