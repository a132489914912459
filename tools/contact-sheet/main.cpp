// tavrino-contact-sheet: draws every built picture and sheet frame of the asset list, labelled,
// into one PNG per resolution, and the test map of tiles (every neighbourhood the tile rule and
// the outline tell apart, tools/contact-sheet/TileMap.h) at each tile-sheet resolution; prints
// the listed paths that have no picture yet.
//
//   tavrino-contact-sheet ASSET_DIR OUTPUT_DIR [ASSET_LIST [TILE_MAP]]
//   tavrino-contact-sheet --write-tile-map TILE_MAP
//
// The list and the map default to the ones in the source tree; the second form looks for the
// examples of the map again and writes it.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Arguments.h"
#include "engine/platform/WholeFile.h"
#include "tools/asset-manifest/AssetManifest.h"
#include "tools/contact-sheet/TileMap.h"

namespace {

using Tavrino::Surface;
using Tavrino::newCanvas;

// Sizes in pixels. A cell with its label and gap takes 170 x 200, so eight columns make a sheet 8
// * 170 + 10 = 1370 wide.
constexpr int CELL = 160;
constexpr int LABEL_HEIGHT = 30;
constexpr int COLUMNS = 8;

struct Item {
    std::string label;
    Surface picture;
};

// Paints a checkerboard of 8-pixel squares, so transparent parts of a picture can be told from
// white ones. Squares at the right and bottom are cut to the area's edge. The square at (0, 0) is
// light, (8, 0) dark and (8, 8) light again.
void fillChecker(SDL_Surface* canvas, SDL_Rect area) {
    for (int y = 0; y < area.h; y += 8)
        for (int x = 0; x < area.w; x += 8) {
            SDL_Rect square{area.x + x, area.y + y, std::min(8, area.w - x), std::min(8, area.h - y)};
            bool light = ((x + y) / 8) % 2 == 0;
            SDL_FillRect(canvas, &square, SDL_MapRGBA(canvas->format, light ? 236 : 214, light ? 236 : 214, light ? 236 : 214, 255));
        }
}

// Places the items row by row, so item 9 goes to column 1, row 1, at x 180, y 210. Every item must
// hold a picture, as its size is read without a test; drawSheets also skips the call when there
// are no items. Returns false if the PNG cannot be saved.
bool saveGrid(const std::vector<Item>& items, TTF_Font* font, const std::filesystem::path& file) {
    int rows = (static_cast<int>(items.size()) + COLUMNS - 1) / COLUMNS;
    Surface canvas = newCanvas(COLUMNS * (CELL + 10) + 10, rows * (CELL + LABEL_HEIGHT + 10) + 10);
    SDL_FillRect(canvas.get(), nullptr, SDL_MapRGBA(canvas->format, 255, 255, 255, 255));
    for (std::size_t i = 0; i < items.size(); ++i) {
        int left = 10 + static_cast<int>(i % COLUMNS) * (CELL + 10);
        int top = 10 + static_cast<int>(i / COLUMNS) * (CELL + LABEL_HEIGHT + 10);
        SDL_Rect cell{left, top, CELL, CELL};
        fillChecker(canvas.get(), cell);
        SDL_Surface* picture = items[i].picture.get();
        // Large pictures shrink to fit the cell; small ones are shown at their own size.
        double scale = std::min(1.0, std::min(double(CELL) / picture->w, double(CELL) / picture->h));
        // A picture of 320 x 80 gets scale 0.5 and is drawn at 160 x 40, centred in its cell. The
        // lower limit of 1 keeps very thin pictures visible: 4000 x 2 would otherwise come out 0
        // pixels high.
        SDL_Rect placed{0, 0, std::max(1, int(picture->w * scale)), std::max(1, int(picture->h * scale))};
        placed.x = left + (CELL - placed.w) / 2;
        placed.y = top + (CELL - placed.h) / 2;
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(picture, nullptr, canvas.get(), &placed);
        // Shows the size of the picture itself, not the size it was shrunk to.
        std::string label = fmt::format("{} {}x{}", items[i].label, picture->w, picture->h);
        Surface text(TTF_RenderUTF8_Blended_Wrapped(font, label.c_str(), SDL_Color{74, 42, 23, 255}, CELL));
        if (text) {
            SDL_Rect at{left, top + CELL + 1, 0, 0};
            // The text wraps at the cell's width, and whatever is taller than the label strip is
            // cut off so that it cannot run into the row below.
            SDL_Rect clip{0, 0, CELL, LABEL_HEIGHT};
            SDL_BlitSurface(text.get(), &clip, canvas.get(), &at);
        }
    }
    return IMG_SavePNG(canvas.get(), file.c_str()) == 0;
}

// Gives each resolution a plain word for file names: "." becomes contact-plain.png and "@2x"
// contact-at2x.png, while "1x" and the like stay as they are.
std::string fileWordOf(const std::string& resolution) {
    if (resolution == ".") return "plain";
    if (resolution == "@2x") return "at2x";
    return resolution;
}

// Runs the full search every time and hands the finished text to writeWholeFile. The path is put
// in front of the error so the message names the file.
engine::Result<> writeTileMap(const std::string& path) {
    if (engine::Result<> written = engine::writeWholeFile(path, Tavrino::TileMap::everyNeighbourhood().toText()); !written) {
        return engine::fail(path + ": cannot write (" + written.error() + ")");
    }
    return {};
}

const char* const HELP = R"(Usage: tavrino-contact-sheet ASSET_DIR OUTPUT_DIR [ASSET_LIST [TILE_MAP]]
       tavrino-contact-sheet --write-tile-map TILE_MAP

Draws every picture and sheet frame of the built asset tree ASSET_DIR on labelled contact
sheets, one per resolution, and the tile test map (every neighbourhood the tile rule and the
outline tell apart), into OUTPUT_DIR; lists what the asset list names but the tree does not
have yet. ASSET_LIST and TILE_MAP default to the repository's. The second form looks for the
examples of the map again and writes it to TILE_MAP.

Exit status: 0 drawn, 1 a list, map, font or sheet that cannot be read or written, 2 bad arguments.
)";

// Either writes the map file and stops, or draws everything. The list, the font and the stored map
// are all needed for drawing, so a failure in one of them ends the run before the first sheet.
// After that a failure is only counted, and the remaining sheets are still drawn.
engine::Result<int> drawSheets(engine::Arguments& arguments) {
    // Handled before the folders are asked for, because this form takes none and needs neither
    // SDL_image nor a font.
    if (std::optional<std::string> mapOut = arguments.value("--write-tile-map")) {
        arguments.finish();
        if (engine::Result<> written = writeTileMap(*mapOut); !written) return engine::fail(written.error());
        return 0;
    }
    std::filesystem::path assets = arguments.positional("asset folder");
    std::filesystem::path output = arguments.positional("output folder");
    std::string listFile = arguments.nextPositional().value_or(TAVRINO_ASSET_LIST);
    std::string mapFile = arguments.nextPositional().value_or(TAVRINO_TILE_MAP);
    arguments.finish();
    auto manifest = Tavrino::AssetManifest::fromFile(listFile);
    if (!manifest) return engine::fail(manifest.error());
    if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        return engine::fail(std::string("cannot start SDL_image or SDL_ttf (") + SDL_GetError() + ")");
    }
    TTF_Font* font = TTF_OpenFont((assets / "fonts/Neris-Black.otf").c_str(), 11);
    if (!font) return engine::fail((assets / "fonts/Neris-Black.otf").string() + ": cannot open the font");
    std::filesystem::create_directories(output);
    std::ifstream mapIn(mapFile, std::ios::binary);
    std::string mapText((std::istreambuf_iterator<char>(mapIn)), std::istreambuf_iterator<char>());
    // Read from the stored text, which avoids repeating the search on every run. A file that
    // cannot be opened arrives as an empty text and is refused in the same way as a damaged one.
    const std::optional<Tavrino::TileMap> tileMap = Tavrino::TileMap::fromText(mapText);
    if (!tileMap) return engine::fail(mapFile + ": not a tile map");

    // Pictures not yet made are expected while the art is unfinished, so they are printed at the
    // end and do not change the exit status; only failures does that.
    std::vector<std::string> undrawn;
    int failures = 0;
    for (std::string resolution : {".", "@2x", "1x", "2x", "3x", "4x"}) {
        std::vector<Item> items;
        // Says whether the entry is meant to exist at the resolution of this round, so that a
        // picture is not reported as missing where the list does not ask for it.
        auto listed = [&](const Tavrino::AssetManifest::Entry& entry) {
            return std::find(entry.resolutions.begin(), entry.resolutions.end(), resolution) != entry.resolutions.end();
        };
        for (const auto& image : manifest->images) {
            if (!listed(image)) continue;
            std::string path = image.at(resolution);
            // Null both for a file that is absent and for one that cannot be decoded; either way
            // the path goes to undrawn.
            Surface picture(IMG_Load((assets / path).c_str()));
            if (picture) items.push_back({path, std::move(picture)});
            else undrawn.push_back(path);
        }
        for (const auto& sheet : manifest->sheets) {
            if (!listed(sheet)) continue;
            std::string path = sheet.at(resolution);
            auto frames = Tavrino::readSheet(assets / path);
            // A sheet that gives no frames is reported in one line with its frame count, instead
            // of one line for every name in it.
            if (frames.empty()) {
                undrawn.push_back(fmt::format("{} ({} frames)", path, sheet.frames.size()));
                continue;
            }
            for (const auto& name : sheet.frames)
                if (!frames.count(name)) undrawn.push_back(path + ": " + name);
            // The tile map at the smallest tile size only: at the others it would be huge.
            if (sheet.id == "tiles" && resolution == "1x") {
                std::vector<std::string> lacking;
                // Pages count from 0 here and from 1 in the file names, so the first is
                // tile-map-1x-1.png. All pages share one lacking list, which is why a frame
                // missing on several of them is printed once.
                for (int page = 0; page < tileMap->getPages(); ++page) {
                    auto mapPng = output / fmt::format("tile-map-{}-{}.png", fileWordOf(resolution), page + 1);
                    Surface picture = tileMap->drawPage(page, frames, lacking);
                    if (!picture || IMG_SavePNG(picture.get(), mapPng.c_str()) != 0) ++failures;
                }
                for (const auto& name : lacking) std::printf("tile map: %s lacks %s\n", path.c_str(), name.c_str());
            }
            // Moves the surfaces out of frames, so it must stay after the tile map, which draws
            // from them. It goes through the frames found in the sheet rather than the names in
            // the list, so frames the list does not mention are shown too.
            for (auto& [name, picture] : frames) items.push_back({sheet.id + ":" + name, std::move(picture)});
        }
        // A resolution without any picture gets no file at all.
        if (items.empty()) continue;
        auto png = output / fmt::format("contact-{}.png", fileWordOf(resolution));
        if (!saveGrid(items, font, png)) {
            std::fprintf(stderr, "tavrino-contact-sheet: %s: cannot write (%s)\n", png.c_str(), SDL_GetError());
            ++failures;
        } else {
            std::printf("%s: %zu pictures\n", png.c_str(), items.size());
        }
    }
    for (const auto& path : undrawn) std::printf("not drawn yet: %s\n", path.c_str());
    // The font has to be closed while SDL_ttf is still running, so this comes before TTF_Quit.
    TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    // One failed page or sheet is enough for status 1, even though the others were written.
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return engine::runTool("tavrino-contact-sheet", HELP, argc, argv, drawSheets); }
