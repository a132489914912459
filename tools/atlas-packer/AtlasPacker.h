#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Tavrino {

/// Packs named frames into one sprite sheet: an image and the property list the engine's
/// sprite-frame cache reads (format in engine/scene/SpriteFrameCache.h). Every frame is
/// surrounded by copies of its own edge pixels (extrusion) and then by transparent padding, so
/// that linear filtering at any zoom samples the frame's own colours at its border and tiles
/// drawn side by side meet without seams. The same frames always give the same bytes.
class AtlasPacker {
public:
    struct Options {
        int extrusion = 2;  ///< pixels of copied edge around every frame
        int padding = 2;    ///< transparent pixels between extruded frames
    };

    explicit AtlasPacker(Options options) : options_(options) {}

    /// Reads the PNG at `path` as the frame named after its file name ("wall.png"). Fails for an
    /// unreadable image or a name that another file already gave.
    engine::Result<> addFrame(const std::string& path);
    /// Fails naming the first of `names` that no added file provides.
    engine::Result<> requireFrames(const std::vector<std::string>& names, const std::string& listFile);
    /// Lays the frames out and writes `plistPath` and the image beside it (same name, ".png"),
    /// each written whole, so a failed run leaves any earlier sheet whole.
    engine::Result<> write(const std::string& plistPath);

    /// Where a frame of the written sheet lies, in pixels of the sheet, y down.
    struct Placement {
        std::string name;
        SDL_Rect rect;
    };
    const std::vector<Placement>& getPlacements() const { return placements_; }

private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
    struct Frame {
        std::string name, path;
        Surface pixels;  ///< RGBA32
    };

    void layOut(int& sheetWidth, int& sheetHeight);
    std::string propertyList(const std::string& imageName) const;

    Options options_;
    std::vector<Frame> frames_;
    std::vector<Placement> placements_;
};

}  // namespace Tavrino
