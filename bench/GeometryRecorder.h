#pragma once

#include <SDL.h>

#include <vector>

namespace bench {

/// What one frame handed to SDL_RenderGeometry and SDL_RenderFillRects, call by call, with
/// the state each call drew with, so that the very same submissions can be made again without
/// the game.
struct RecordedFrame {
    struct Batch {
        SDL_Texture* texture;
        SDL_BlendMode blend;
        bool clipped;
        SDL_Rect clip;
        int firstVertex;
        int vertexCount;
        int firstIndex;
        int indexCount;
        /// A fill of rectangles in one colour when fillCount is not 0, else geometry.
        SDL_Color color;
        int firstFill;
        int fillCount;
    };
    SDL_Color clearColor{0, 0, 0, 255};
    std::vector<SDL_Vertex> vertices;
    /// Each batch's indices count from its own first vertex, as they were submitted.
    std::vector<int> indices;
    std::vector<SDL_Rect> fills;
    std::vector<Batch> batches;

    /// Two a filled rectangle, as the engine's renderer counts them.
    std::size_t getTriangles() const { return indices.size() / 3 + 2 * fills.size(); }

    /// Clears and submits the frame again, one SDL call a batch in the same order, setting the
    /// clip and blend mode only where they change; the caller presents.
    void replay(SDL_Renderer* renderer) const;
};

/// Records every SDL_RenderClear, SDL_RenderGeometry and SDL_RenderFillRects call of this
/// program between `start` and `stop`. The program's own functions of those names stand in
/// front of SDL's (which they call on), so the engine's renderer is recorded exactly as it
/// is, unchanged.
class GeometryRecorder {
public:
    static void start();
    static RecordedFrame stop();
};

}  // namespace bench
