#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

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

    /// Reads the PNG at `path` as the frame named after its file name ("wall.png"). False with
    /// `getLastError` for an unreadable image or a name that another file already gave.
    bool addFrame(const std::string& path);
    /// False with `getLastError` naming the first of `names` that no added file provides.
    bool requireFrames(const std::vector<std::string>& names, const std::string& listFile);
    /// Lays the frames out and writes `plistPath` and the image beside it (same name, ".png"),
    /// each through a temporary file renamed into place, so a failed run leaves any earlier
    /// sheet whole. False with `getLastError` when nothing could be written.
    bool write(const std::string& plistPath);

    const std::string& getLastError() const { return lastError_; }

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
    bool fail(const std::string& message);

    Options options_;
    std::vector<Frame> frames_;
    std::vector<Placement> placements_;
    std::string lastError_;
};

}  // namespace Tavrino
