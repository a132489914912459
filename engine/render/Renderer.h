#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Texture;

enum class BlendMode { NORMAL, ADDITIVE };

/// What one frame cost the renderer: triangles submitted and SDL_RenderGeometry calls.
struct FrameStats {
    std::size_t triangles = 0;
    std::size_t drawCalls = 0;
    std::size_t culledQuads = 0;
};

/// Collects the frame's textured triangles in device pixels and hands them to SDL in as few
/// SDL_RenderGeometry calls as texture, blend mode and clip rectangle allow. Without an SDL
/// renderer (unit tests) it only counts.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdlRenderer);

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

private:
    struct BatchKey {
        SDL_Texture* texture = nullptr;
        BlendMode blend = BlendMode::NORMAL;
        std::optional<SDL_Rect> clip;
        bool operator==(const BatchKey& other) const;
    };

    void switchBatch(const BatchKey& key);

    SDL_Renderer* sdlRenderer_;
    int outputWidth_ = 0;
    int outputHeight_ = 0;
    std::vector<SDL_Rect> clipStack_;
    BatchKey batch_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    FrameStats stats_;
};

}  // namespace engine
