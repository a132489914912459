/*
 * Packs separate images into one PNG sheet and a property list giving each frame's rectangle.
 * Frames are loaded and held as 32-bit RGBA surfaces, and can be checked against a list of
 * required names before writing. Writing sorts the held frames, lays them out on shelves, copies
 * the pixels and then puts both files in place. The layout leaves frames and placements in the
 * same order, and the copying step pairs them by index.
 */
#include "tools/atlas-packer/AtlasPacker.h"

#include <SDL_image.h>
#include <fmt/format.h>

#include "engine/platform/WholeFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace Tavrino {

namespace {

std::string fileNameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The pitch is in bytes, so the row offset is added to a byte pointer before the cast; `x` then
// counts whole pixels. This holds only for surfaces with four bytes per pixel.
std::uint32_t* pixelAt(SDL_Surface* surface, int x, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch) + x;
}

/// Copies `frame` into `sheet` at (left, top) and repeats its outermost rows, columns and
/// corner pixels `extrusion` times outwards.
void blitExtruded(SDL_Surface* frame, SDL_Surface* sheet, int left, int top, int extrusion) {
    // The loops run past the frame's edges and clamping picks the nearest real pixel. For a frame
    // 10 wide and an extrusion of 2, x goes from -2 to 11, where -2 and -1 read column 0, and 10
    // and 11 read column 9. The caller must leave that much room around (left, top).
    for (int y = -extrusion; y < frame->h + extrusion; ++y) {
        int sourceY = std::clamp(y, 0, frame->h - 1);
        for (int x = -extrusion; x < frame->w + extrusion; ++x) {
            int sourceX = std::clamp(x, 0, frame->w - 1);
            *pixelAt(sheet, left + x, top + y) = *pixelAt(frame, sourceX, sourceY);
        }
    }
}

}  // namespace

// Frames are keyed by file name without the folder, so a/sun.png and b/sun.png collide. The check
// comes before loading, and a refused file leaves the held frames as they were.
engine::Result<> AtlasPacker::addFrame(const std::string& path) {
    std::string name = fileNameOf(path);
    auto same = std::find_if(frames_.begin(), frames_.end(), [&](const Frame& f) { return f.name == name; });
    if (same != frames_.end())
        return engine::fail(fmt::format("{}: duplicate frame name \"{}\", already given by {}", path, name, same->path));
    Surface loaded(IMG_Load(path.c_str()));
    if (!loaded) return engine::fail(fmt::format("{}: cannot read the image ({})", path, SDL_GetError()));
    // Whatever format the file had, the held copy has four bytes per pixel in the sheet's own
    // format, which lets pixels be copied as whole 32-bit values.
    Surface pixels(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!pixels || pixels->w <= 0 || pixels->h <= 0)
        return engine::fail(fmt::format("{}: cannot read the image ({})", path, SDL_GetError()));
    frames_.push_back(Frame{std::move(name), path, std::move(pixels)});
    return {};
}

// Stops at the first name with no frame. Frames that are held but not named are no error.
engine::Result<> AtlasPacker::requireFrames(const std::vector<std::string>& names, const std::string& listFile) {
    for (const auto& name : names) {
        bool present = std::any_of(frames_.begin(), frames_.end(), [&](const Frame& f) { return f.name == name; });
        if (!present) {
            return engine::fail(fmt::format("{}: missing frame \"{}\": no input file of that name", listFile, name));
        }
    }
    return {};
}

void AtlasPacker::layOut(int& sheetWidth, int& sheetHeight) {
    // Tallest first, then by name: shelves fill evenly and the order never depends on the
    // order of the inputs.
    std::sort(frames_.begin(), frames_.end(), [](const Frame& a, const Frame& b) {
        // Names are unique among the held frames, so this breaks every tie in height and leaves a
        // single possible order.
        if (a.pixels->h != b.pixels->h) return a.pixels->h > b.pixels->h;
        return a.name < b.name;
    });
    // What a frame takes up beyond its own size: extrusion on both sides and one padding. With
    // extrusion 1 and padding 2 it is 4, so a 30x30 frame counts as 34x34.
    int margin = 2 * options_.extrusion + options_.padding;
    long area = 0;
    int widest = 0;
    for (const auto& frame : frames_) {
        area += static_cast<long>(frame.pixels->w + margin) * (frame.pixels->h + margin);
        widest = std::max(widest, frame.pixels->w + margin);
    }
    // The width is the smallest power of two that holds the widest cell and whose square covers
    // the total area. Three 30x30 frames with margin 4 need 3 * 34 * 34 = 3468, so 32 is too small
    // and 64 (4096) is taken.
    sheetWidth = 1;
    while (sheetWidth < widest || static_cast<long>(sheetWidth) * sheetWidth < area) sheetWidth *= 2;

    placements_.clear();
    int x = options_.padding, y = options_.padding, shelfHeight = 0;
    for (const auto& frame : frames_) {
        int cellWidth = frame.pixels->w + 2 * options_.extrusion;
        // Starts a new shelf below the tallest cell of the current one. In the same example the
        // second frame would need 36 + 32 + 2 = 70 of 64, so it moves to y = 2 + 32 + 2 = 36.
        if (x + cellWidth + options_.padding > sheetWidth) {
            x = options_.padding;
            y += shelfHeight + options_.padding;
            shelfHeight = 0;
        }
        // The rectangle covers only the frame's own pixels; the extruded border lies outside it.
        placements_.push_back(Placement{frame.name, SDL_Rect{x + options_.extrusion, y + options_.extrusion,
                                                             frame.pixels->w, frame.pixels->h}});
        x += cellWidth + options_.padding;
        shelfHeight = std::max(shelfHeight, frame.pixels->h + 2 * options_.extrusion);
    }
    // The height follows from the shelves and is not rounded to a power of two: the three frames
    // above end at 70 + 32 + 2 = 104.
    sheetHeight = y + shelfHeight + options_.padding;
}

std::string AtlasPacker::propertyList(const std::string& imageName) const {
    std::vector<const Placement*> byName;
    for (const auto& placement : placements_) byName.push_back(&placement);
    // Entries are listed by name, while the placements themselves stay in packing order because
    // only pointers to them are sorted.
    std::sort(byName.begin(), byName.end(), [](const Placement* a, const Placement* b) { return a->name < b->name; });
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n"
        "  <key>texture</key>\n  <string>" +
        imageName + "</string>\n  <key>frames</key>\n  <dict>\n";
    for (const Placement* p : byName) {
        text += fmt::format(
            "    <key>{}</key>\n    <dict><key>x</key><integer>{}</integer><key>y</key><integer>{}</integer>"
            "<key>width</key><integer>{}</integer><key>height</key><integer>{}</integer></dict>\n",
            p->name, p->rect.x, p->rect.y, p->rect.w, p->rect.h);
    }
    return text + "  </dict>\n</dict>\n</plist>\n";
}

engine::Result<> AtlasPacker::write(const std::string& plistPath) {
    if (frames_.empty()) return engine::fail(plistPath + ": no frames to pack");
    int width = 0, height = 0;
    layOut(width, height);

    Surface sheet(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!sheet) {
        return engine::fail(fmt::format("{}: cannot make a {}x{} image ({})", plistPath, width, height, SDL_GetError()));
    }
    // Clears the sheet to fully transparent, which is what remains wherever no frame or extrusion
    // is drawn.
    SDL_FillRect(sheet.get(), nullptr, 0);
    for (std::size_t i = 0; i < frames_.size(); ++i)
        blitExtruded(frames_[i].pixels.get(), sheet.get(), placements_[i].rect.x, placements_[i].rect.y,
                     options_.extrusion);

    // The image sits beside the property list under the same stem: out/ui.plist gets out/ui.png,
    // and the list refers to it by file name alone.
    const std::string image = std::filesystem::path(plistPath).replace_extension(".png").string();
    // Both files are made in full before either goes into place.
    engine::Result<engine::WholeFile> imageFile = engine::WholeFile::create(image);
    if (!imageFile) return engine::fail(fmt::format("{}: cannot write the image ({})", image, imageFile.error()));
    if (IMG_SavePNG(sheet.get(), imageFile->getTemporaryPath().c_str()) != 0) {
        return engine::fail(fmt::format("{}: cannot write the image ({})", image, SDL_GetError()));
    }
    engine::Result<engine::WholeFile> plistFile = engine::WholeFile::create(plistPath);
    if (!plistFile) return engine::fail(plistPath + ": cannot write the property list (" + plistFile.error() + ")");
    if (engine::Result<> listed = plistFile->write(propertyList(fileNameOf(image))); !listed) {
        return engine::fail(plistPath + ": cannot write the property list (" + listed.error() + ")");
    }
    // The image is committed first, and a failure here returns before the property list is placed,
    // so a new list never goes in ahead of its image.
    if (engine::Result<> placed = imageFile->commit(); !placed) {
        return engine::fail(fmt::format("{}: cannot move the sheet into place ({})", plistPath, placed.error()));
    }
    if (engine::Result<> placed = plistFile->commit(); !placed) {
        return engine::fail(fmt::format("{}: cannot move the sheet into place ({})", plistPath, placed.error()));
    }
    return {};
}

}  // namespace Tavrino
