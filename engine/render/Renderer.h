#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/render/StretchCache.h"

namespace engine {

class Texture;

/// How a drawing meets what is under it: NORMAL blends by its alpha, ADDITIVE adds its light,
/// OPAQUE replaces what is under it (for pictures known to have no transparency).
enum class BlendMode { NORMAL, ADDITIVE, OPAQUE };

/// What one frame cost the renderer: triangles submitted and calls into SDL's drawing.
struct FrameStats {
    std::size_t triangles = 0;
    std::size_t drawCalls = 0;
    std::size_t culledQuads = 0;
};

/// Collects the frame's textured triangles in device pixels and hands them to SDL in as few
/// SDL_RenderGeometry calls as texture, blend mode and clip rectangle allow. Upright flat
/// quads go to SDL as rectangle fills, which every renderer draws fastest; on the software
/// renderer a flat quad shaded along one axis is filled as bands of one colour, since SDL's
/// software triangles shade through a temporary surface the size of the target, and an upright
/// picture drawn at another size than its own comes from a copy stretched once (StretchCache).
/// Without an SDL renderer (unit tests) it only counts.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdlRenderer);
    ~Renderer();

    SDL_Renderer* getSdlRenderer() const { return sdlRenderer_; }
    /// The drawing surface in device pixels, y down, as SDL sees it.
    void setOutputSize(int width, int height);
    int getOutputWidth() const { return outputWidth_; }
    int getOutputHeight() const { return outputHeight_; }

    void beginFrame(const Color4B& clearColor);
    /// Submits what is still batched; the caller presents.
    void endFrame();
    const FrameStats& getFrameStats() const { return stats_; }

    /// A quad with corners in device pixels (bottom-left, bottom-right, top-left, top-right
    /// of the image) and the matching texture coordinates; `texture` null draws flat colour.
    /// Quads wholly outside the current clip are dropped. Returns false when dropped.
    bool drawQuad(const Texture* texture, BlendMode blend, const SDL_FPoint corners[4], const SDL_FPoint texCoords[4],
                  SDL_Color color);
    /// As `drawQuad`, with a colour per corner.
    bool drawQuad(const Texture* texture, BlendMode blend, const SDL_FPoint corners[4], const SDL_FPoint texCoords[4],
                  const SDL_Color colors[4]);
    /// Any triangles: `indices` index `vertices` three at a time.
    void drawTriangles(const Texture* texture, BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount);

    /// Clips what follows to a rectangle in device pixels (y down), intersected with the
    /// clip already in force.
    void pushClip(const SDL_Rect& rect);
    void popClip();
    /// The visible part of the surface: the current clip, or the whole surface.
    SDL_Rect getVisibleArea() const;

    /// Submits the batch now: before reading pixels back, or before drawing with SDL itself.
    void flush();

    /// Cuts an upright textured quad, corners on whole pixels, to the area: SDL's software
    /// renderer scales a picture that crosses the target's edge whole into a temporary surface.
    /// A picture blown up more than two pixels a texel is cut at whole texels, so it keeps
    /// less than a texel's pixels outside the area.
    static void cutToArea(SDL_Vertex vertices[4], const SDL_Rect& area, int textureWidth, int textureHeight);

private:
    struct BatchKey {
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::NORMAL;
        std::optional<SDL_Rect> clip;
        /// Set for a batch of rectangle fills of this colour, which holds no triangles.
        std::optional<SDL_Color> fill;
        bool operator==(const BatchKey& other) const;
    };

    BatchKey keyFor(SDL_Texture* texture, BlendMode blend) const;
    void switchBatch(const BatchKey& key);
    /// Fills an upright flat quad whose corners are whole pixels; false when its shading
    /// needs triangles.
    bool fillUpright(const SDL_Vertex vertices[4], BlendMode blend);
    void fillRect(const SDL_Rect& rect, SDL_Color color, BlendMode blend);
    /// Lays a large translucent fill on the software renderer as unscaled copies of a veil,
    /// a tile of the colour without alpha: SDL blends a picture of one alpha several times
    /// faster than it blends a fill. False when the fill is better left to SDL.
    bool veilRect(const SDL_Rect& rect, SDL_Color color, BlendMode blend);
    /// The veil tile of the colour, made on first use; null when it cannot be made.
    const Texture* veilOf(SDL_Color color);
    /// Draws an upright textured quad, corners on whole pixels, from its stretched copy when the
    /// cache holds one that draws the same pixels; false when it must be drawn as it is.
    bool drawStretchedCopy(const Texture& texture, BlendMode blend, const SDL_Vertex vertices[4]);

    SDL_Renderer* sdlRenderer_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    std::vector<SDL_Rect> clipStack_;
    BatchKey batch_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<SDL_Rect> fills_;
    bool software_ = false;
    std::vector<std::pair<Uint32, RefPtr<Texture>>> veils_;
    StretchCache stretched_;
    FrameStats stats_;
};

}  // namespace engine
