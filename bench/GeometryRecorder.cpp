/*
 * Stands in front of three SDL drawing functions, so that a call from the program is noted in the
 * frame being recorded and then handed on to SDL's own function. Vertices, indices and rectangles
 * are copied into shared arrays, and a batch keeps its ranges in them with the state it drew with.
 * Replaying walks the batches in order and calls SDL's functions directly, so a replay never
 * records itself. Textures are kept as pointers only and must still exist at replay.
 */
#include "bench/GeometryRecorder.h"

#include <dlfcn.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using GeometryFunction = int (*)(SDL_Renderer*, SDL_Texture*, const SDL_Vertex*, int, const int*, int);
using FillFunction = int (*)(SDL_Renderer*, const SDL_Rect*, int);
using ClearFunction = int (*)(SDL_Renderer*);

/// SDL's own function of that name, behind the program's.
template <typename Function>
Function sdlFunction(const char* name) {
    // RTLD_NEXT searches the libraries loaded after this object. Plain use of the name would find
    // the program's own function, which would then call itself without end.
    void* symbol = dlsym(RTLD_NEXT, name);
    if (!symbol) throw std::runtime_error(std::string(name) + " is not in the SDL library");
    // The bytes are copied because C++ does not promise a cast from an object pointer to a
    // function pointer.
    Function found = nullptr;
    std::memcpy(&found, &symbol, sizeof found);
    return found;
}

GeometryFunction sdlRenderGeometry() {
    // Looked up at the first call and kept; a lookup that throws is tried again at the next call.
    static const GeometryFunction function = sdlFunction<GeometryFunction>("SDL_RenderGeometry");
    return function;
}

FillFunction sdlRenderFillRects() {
    static const FillFunction function = sdlFunction<FillFunction>("SDL_RenderFillRects");
    return function;
}

ClearFunction sdlRenderClear() {
    static const ClearFunction function = sdlFunction<ClearFunction>("SDL_RenderClear");
    return function;
}

std::optional<bench::RecordedFrame> recording;

/// A batch with the renderer's clip, its draw colour and the blend mode it draws with.
bench::RecordedFrame::Batch batchOf(SDL_Renderer* renderer, SDL_Texture* texture) {
    // Zeroed, so that fillCount stays 0 for geometry, which is how replay tells the two kinds
    // apart.
    bench::RecordedFrame::Batch batch{};
    batch.texture = texture;
    batch.clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    if (batch.clipped) SDL_RenderGetClipRect(renderer, &batch.clip);
    // SDL blends textured geometry by the texture's own mode and untextured drawing by the
    // renderer's.
    if (texture) {
        SDL_GetTextureBlendMode(texture, &batch.blend);
    } else {
        SDL_GetRenderDrawBlendMode(renderer, &batch.blend);
    }
    SDL_GetRenderDrawColor(renderer, &batch.color.r, &batch.color.g, &batch.color.b, &batch.color.a);
    return batch;
}

void recordGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                    const int* indices, int indexCount) {
    bench::RecordedFrame& frame = *recording;
    bench::RecordedFrame::Batch batch = batchOf(renderer, texture);
    // Offsets are taken before the arrays grow. After a first quad of 4 vertices and 6 indices,
    // the next batch starts at vertex 4 and index 6, its indices still counting from 0.
    batch.firstVertex = static_cast<int>(frame.vertices.size());
    batch.vertexCount = vertexCount;
    batch.firstIndex = static_cast<int>(frame.indices.size());
    batch.indexCount = indexCount;
    frame.vertices.insert(frame.vertices.end(), vertices, vertices + vertexCount);
    frame.indices.insert(frame.indices.end(), indices, indices + indexCount);
    frame.batches.push_back(batch);
}

void recordFill(SDL_Renderer* renderer, const SDL_Rect* rects, int count) {
    bench::RecordedFrame& frame = *recording;
    bench::RecordedFrame::Batch batch = batchOf(renderer, nullptr);
    batch.firstFill = static_cast<int>(frame.fills.size());
    batch.fillCount = count;
    frame.fills.insert(frame.fills.end(), rects, rects + count);
    frame.batches.push_back(batch);
}

bool sameClip(const bench::RecordedFrame::Batch& a, const bench::RecordedFrame::Batch& b) {
    // The rectangles matter only when both batches are clipped; two unclipped ones always match.
    return a.clipped == b.clipped && (!a.clipped || (a.clip.x == b.clip.x && a.clip.y == b.clip.y &&
                                                     a.clip.w == b.clip.w && a.clip.h == b.clip.h));
}

}  // namespace

extern "C" int SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
                                  int num_vertices, const int* indices, int num_indices) {
    if (recording) recordGeometry(renderer, texture, vertices, num_vertices, indices, num_indices);
    return sdlRenderGeometry()(renderer, texture, vertices, num_vertices, indices, num_indices);
}

extern "C" int SDL_RenderFillRects(SDL_Renderer* renderer, const SDL_Rect* rects, int count) {
    // An empty fill is left out, since a batch with fillCount 0 would be replayed as geometry.
    if (recording && count > 0) recordFill(renderer, rects, count);
    return sdlRenderFillRects()(renderer, rects, count);
}

extern "C" int SDL_RenderClear(SDL_Renderer* renderer) {
    // Only the colour is kept, so after several clears the last one's stands.
    if (recording) {
        SDL_GetRenderDrawColor(renderer, &recording->clearColor.r, &recording->clearColor.g, &recording->clearColor.b,
                               &recording->clearColor.a);
    }
    return sdlRenderClear()(renderer);
}

namespace bench {

// Drops whatever an unfinished recording held and begins an empty one.
void GeometryRecorder::start() { recording.emplace(); }

RecordedFrame GeometryRecorder::stop() {
    RecordedFrame frame = recording ? std::move(*recording) : RecordedFrame{};
    // Moving the frame out leaves the optional engaged, so without the reset recording would go
    // on. A stop without a start gives an empty frame.
    recording.reset();
    return frame;
}

void RecordedFrame::replay(SDL_Renderer* renderer) const {
    const GeometryFunction geometry = sdlRenderGeometry();
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    sdlRenderClear()(renderer);
    const Batch* previous = nullptr;
    for (const Batch& batch : batches) {
        // The first batch has no predecessor and sets its state whatever the renderer held before.
        if (!previous || !sameClip(batch, *previous)) SDL_RenderSetClipRect(renderer, batch.clipped ? &batch.clip : nullptr);
        // The mode belongs to the texture or the renderer, so a new texture needs it set even when
        // the mode is equal.
        if (!previous || batch.texture != previous->texture || batch.blend != previous->blend) {
            if (batch.texture) {
                SDL_SetTextureBlendMode(batch.texture, batch.blend);
            } else {
                SDL_SetRenderDrawBlendMode(renderer, batch.blend);
            }
        }
        if (batch.fillCount > 0) {
            SDL_SetRenderDrawColor(renderer, batch.color.r, batch.color.g, batch.color.b, batch.color.a);
            sdlRenderFillRects()(renderer, fills.data() + batch.firstFill, batch.fillCount);
        } else {
            geometry(renderer, batch.texture, vertices.data() + batch.firstVertex, batch.vertexCount,
                     indices.data() + batch.firstIndex, batch.indexCount);
        }
        previous = &batch;
    }
}

}  // namespace bench
