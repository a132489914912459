// tavrino-contact-sheet: draws every built picture and sheet frame of the asset list, labelled,
// into one PNG per resolution, and the test map of tiles at each tile-sheet resolution; prints
// the listed paths that have no picture yet.
//
//   tavrino-contact-sheet ASSET_DIR OUTPUT_DIR [ASSET_LIST [TILE_MAP]]
//
// The list and the map default to the ones in the source tree.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fmt/format.h>
#include <plist/plist.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Arguments.h"
#include "tools/asset-manifest/AssetManifest.h"

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

constexpr int CELL = 160;
constexpr int LABEL_HEIGHT = 30;
constexpr int COLUMNS = 8;

struct Item {
    std::string label;
    Surface picture;
};

Surface newCanvas(int width, int height) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

/// The frames of a sheet written by the atlas packer, cut out of its image; empty when the
/// sheet cannot be read.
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
        std::free(textureName);
    }
    if (sheet && list) {
        plist_dict_iter iterator = nullptr;
        plist_dict_new_iter(list, &iterator);
        for (;;) {
            char* key = nullptr;
            plist_t frame = nullptr;
            plist_dict_next_item(list, iterator, &key, &frame);
            if (!key) break;
            auto integer = [&](const char* name) {
                uint64_t value = 0;
                if (plist_t item = plist_dict_get_item(frame, name)) plist_get_uint_val(item, &value);
                return static_cast<int>(value);
            };
            SDL_Rect rect{integer("x"), integer("y"), integer("width"), integer("height")};
            Surface cut = newCanvas(rect.w, rect.h);
            SDL_SetSurfaceBlendMode(sheet.get(), SDL_BLENDMODE_NONE);
            SDL_BlitSurface(sheet.get(), &rect, cut.get(), nullptr);
            frames.emplace(key, std::move(cut));
            std::free(key);
        }
        std::free(iterator);
    }
    plist_free(root);
    return frames;
}

void fillChecker(SDL_Surface* canvas, SDL_Rect area) {
    for (int y = 0; y < area.h; y += 8)
        for (int x = 0; x < area.w; x += 8) {
            SDL_Rect square{area.x + x, area.y + y, std::min(8, area.w - x), std::min(8, area.h - y)};
            bool light = ((x + y) / 8) % 2 == 0;
            SDL_FillRect(canvas, &square, SDL_MapRGBA(canvas->format, light ? 236 : 214, light ? 236 : 214, light ? 236 : 214, 255));
        }
}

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
        SDL_Rect placed{0, 0, std::max(1, int(picture->w * scale)), std::max(1, int(picture->h * scale))};
        placed.x = left + (CELL - placed.w) / 2;
        placed.y = top + (CELL - placed.h) / 2;
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(picture, nullptr, canvas.get(), &placed);
        std::string label = fmt::format("{} {}x{}", items[i].label, picture->w, picture->h);
        Surface text(TTF_RenderUTF8_Blended_Wrapped(font, label.c_str(), SDL_Color{74, 42, 23, 255}, CELL));
        if (text) {
            SDL_Rect at{left, top + CELL + 1, 0, 0};
            SDL_Rect clip{0, 0, CELL, LABEL_HEIGHT};
            SDL_BlitSurface(text.get(), &clip, canvas.get(), &at);
        }
    }
    return IMG_SavePNG(canvas.get(), file.c_str()) == 0;
}

/// Draws the map's tiles edge to edge at their own size over the level's sky.
bool saveTileMap(const std::vector<std::vector<std::string>>& map, const std::map<std::string, Surface>& frames,
                 std::vector<std::string>& lacking, const std::filesystem::path& file) {
    if (map.empty() || frames.empty()) return false;
    int tile = frames.begin()->second->h;
    int width = 0;
    for (const auto& row : map) width = std::max(width, static_cast<int>(row.size()));
    Surface canvas = newCanvas(width * tile, static_cast<int>(map.size()) * tile);
    for (int y = 0; y < canvas->h; ++y) {
        double t = double(y) / canvas->h;
        SDL_Rect line{0, y, canvas->w, 1};
        SDL_FillRect(canvas.get(), &line, SDL_MapRGBA(canvas->format, Uint8(0x7f + t * (0xd8 - 0x7f)),
                                                       Uint8(0xd3 + t * (0xf3 - 0xd3)), 0xf7 + Uint8(t * 8), 255));
    }
    for (std::size_t y = 0; y < map.size(); ++y)
        for (std::size_t x = 0; x < map[y].size(); ++x) {
            if (map[y][x] == ".") continue;
            std::string name = (y % 2 == 0 ? "even-" : "odd-") + map[y][x] + ".png";
            auto found = frames.find(name);
            if (found == frames.end()) {
                if (std::find(lacking.begin(), lacking.end(), name) == lacking.end()) lacking.push_back(name);
                continue;
            }
            SDL_Rect at{static_cast<int>(x) * tile, static_cast<int>(y) * tile, tile, tile};
            SDL_SetSurfaceBlendMode(found->second.get(), SDL_BLENDMODE_BLEND);
            SDL_BlitScaled(found->second.get(), nullptr, canvas.get(), &at);
        }
    return IMG_SavePNG(canvas.get(), file.c_str()) == 0;
}

std::vector<std::vector<std::string>> readTileMap(const std::string& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file + ": cannot be read");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::vector<std::string> row;
        for (std::string word; words >> word;) row.push_back(word);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string fileWordOf(const std::string& resolution) {
    if (resolution == ".") return "plain";
    if (resolution == "@2x") return "at2x";
    return resolution;
}

const char* const HELP = R"(Usage: tavrino-contact-sheet ASSET_DIR OUTPUT_DIR [ASSET_LIST [TILE_MAP]]

Draws every picture and sheet frame of the built asset tree ASSET_DIR on labelled contact
sheets, one per resolution, and the tile test map, into OUTPUT_DIR; lists what the asset list
names but the tree does not have yet. ASSET_LIST and TILE_MAP default to the repository's.

Exit status: 0 drawn, 1 a list, font or sheet that cannot be read or written, 2 bad arguments.
)";

int drawSheets(engine::Arguments& arguments) {
    std::filesystem::path assets = arguments.positional("asset folder");
    std::filesystem::path output = arguments.positional("output folder");
    std::string listFile = arguments.nextPositional().value_or(TAVRINO_ASSET_LIST);
    std::string mapFile = arguments.nextPositional().value_or(TAVRINO_TILE_MAP);
    arguments.finish();
    std::string error;
    auto manifest = Tavrino::AssetManifest::fromFile(listFile, error);
    if (!manifest) throw std::runtime_error(error);
    if (IMG_Init(IMG_INIT_PNG) == 0 || TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start SDL_image or SDL_ttf (") + SDL_GetError() + ")");
    }
    TTF_Font* font = TTF_OpenFont((assets / "fonts/Neris-Black.otf").c_str(), 11);
    if (!font) throw std::runtime_error((assets / "fonts/Neris-Black.otf").string() + ": cannot open the font");
    std::filesystem::create_directories(output);
    auto tileMap = readTileMap(mapFile);

    std::vector<std::string> undrawn;
    int failures = 0;
    for (std::string resolution : {".", "@2x", "1x", "2x", "3x", "4x"}) {
        std::vector<Item> items;
        auto listed = [&](const Tavrino::AssetManifest::Entry& entry) {
            return std::find(entry.resolutions.begin(), entry.resolutions.end(), resolution) != entry.resolutions.end();
        };
        for (const auto& image : manifest->images) {
            if (!listed(image)) continue;
            std::string path = image.at(resolution);
            Surface picture(IMG_Load((assets / path).c_str()));
            if (picture) items.push_back({path, std::move(picture)});
            else undrawn.push_back(path);
        }
        for (const auto& sheet : manifest->sheets) {
            if (!listed(sheet)) continue;
            std::string path = sheet.at(resolution);
            auto frames = readSheet(assets / path);
            if (frames.empty()) {
                undrawn.push_back(fmt::format("{} ({} frames)", path, sheet.frames.size()));
                continue;
            }
            for (const auto& name : sheet.frames)
                if (!frames.count(name)) undrawn.push_back(path + ": " + name);
            if (sheet.id == "tiles") {
                std::vector<std::string> lacking;
                auto mapPng = output / fmt::format("tile-map-{}.png", fileWordOf(resolution));
                if (!saveTileMap(tileMap, frames, lacking, mapPng)) ++failures;
                for (const auto& name : lacking) std::printf("tile map: %s lacks %s\n", path.c_str(), name.c_str());
            }
            for (auto& [name, picture] : frames) items.push_back({sheet.id + ":" + name, std::move(picture)});
        }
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
    TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) { return engine::runTool("tavrino-contact-sheet", HELP, argc, argv, drawSheets); }
