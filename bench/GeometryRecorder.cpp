/*
 * Interposes on SDL_RenderGeometry to copy what is submitted while a recording is open, and later
 * submits the copy again. The exported function appends to the file-wide `recording` when it holds
 * a frame, then forwards the call to SDL either way. `start` opens that frame and `stop` moves it
 * out to the caller. Batches keep plain texture pointers, so the textures must still exist when
 * `replay` runs.
 */
#include "bench/GeometryRecorder.h"

#include <dlfcn.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

using GeometryFunction = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);

/// SDL's own SDL_RenderGeometry, behind the program's.
GeometryFunction sdlRenderGeometry() {
    static const GeometryFunction function = [] {
        // RTLD_NEXT searches the libraries after this program, so the lookup skips the function of
        // the same name below; finding that one would make it call itself for ever.
        void* symbol = dlsym(RTLD_NEXT, "SDL_RenderGeometry");
        if (!symbol) throw std::runtime_error("SDL_RenderGeometry is not in the SDL library");
        GeometryFunction found = nullptr;
        // Copies the bytes because standard C++ does not guarantee a cast from an object pointer
        // to a function pointer.
        std::memcpy(&found, &symbol, sizeof found);
        return found;
    }();
    return function;
}

std::optional<bench::RecordedFrame> recording;

void record(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
            const int* indices, int indexCount) {
    bench::RecordedFrame& frame = *recording;
    // The engine sets the draw colour only to clear, so it is still the clear colour.
    if (frame.batches.empty()) {
        SDL_GetRenderDrawColor(renderer, &frame.clearColor.r, &frame.clearColor.g, &frame.clearColor.b,
                               &frame.clearColor.a);
    }
    // The offsets are the array sizes before this call's data is appended: after a first batch of
    // 4 vertices and 6 indices, the second gets firstVertex 4 and firstIndex 6.
    bench::RecordedFrame::Batch batch{texture, SDL_BLENDMODE_NONE, SDL_RenderIsClipEnabled(renderer) == SDL_TRUE,
                                      SDL_Rect{}, static_cast<int>(frame.vertices.size()), vertexCount,
                                      static_cast<int>(frame.indices.size()), indexCount};
    if (batch.clipped) SDL_RenderGetClipRect(renderer, &batch.clip);
    if (texture) {
        SDL_GetTextureBlendMode(texture, &batch.blend);
    } else {
        SDL_GetRenderDrawBlendMode(renderer, &batch.blend);
    }
    frame.vertices.insert(frame.vertices.end(), vertices, vertices + vertexCount);
    frame.indices.insert(frame.indices.end(), indices, indices + indexCount);
    frame.batches.push_back(batch);
}

bool sameClip(const bench::RecordedFrame::Batch& a, const bench::RecordedFrame::Batch& b) {
    // The rectangles count only when both batches are clipped.
    return a.clipped == b.clipped && (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y &&
                                                     a.clip.w == b.clip.w && a.clip.h == b.clip.h));
}

}  // namespace

extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                  int num_vertices, const int* indices, int num_indices) {
    if (recording) record(renderer, texture, vertices, num_vertices, indices, num_indices);
    return sdlRenderGeometry()(renderer, texture, vertices, num_vertices, indices, num_indices);
}

namespace bench {

// Drops the frame of a recording still open and begins an empty one.
void GeometryRecorder::start() { recording.emplace(); }

RecordedFrame GeometryRecorder::stop() {
    // Without a preceding `start` the result is an empty frame.
    RecordedFrame frame = recording ? std::move(*recording) : RecordedFrame{};
    recording.reset();
    return frame;
}

void RecordedFrame::replay(SDL_Renderer* renderer) const {
    // Calling SDL's function directly keeps a replay out of any open recording.
    const GeometryFunction geometry = sdlRenderGeometry();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(renderer);
    const Batch* previous = nullptr;
    for (const Batch& batch : batches) {
        if (!previous || !sameClip(batch, *previous)) SDL_RenderSetClipRect(renderer, batch.clipped ? &batch.clip : nullptr);
        // Blend mode belongs to the texture, or to the renderer when there is none, so a change of
        // texture sets it again even if the mode is equal.
        if (!previous || batch.texture != previous->texture || batch.blend != previous->blend) {
            if (batch.texture) {
                SDL_SetTextureBlendMode(batch.texture, batch.blend);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, batch.blend);
            }
        }
        // Passing the batch's own first vertex as the base lets its indices, which start from 0,
        // stay unchanged.
        geometry(renderer, batch.texture, vertices.data() + batch.firstVertex, batch.vertexCount,
                 indices.data() + batch.firstIndex, batch.indexCount);
        previous = &batch;
    }
}

}  // namespace bench
