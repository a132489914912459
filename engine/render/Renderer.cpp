/*
 * Gathers triangles into one pending batch and hands it to SDL when the next triangles need
 * another texture, blend mode or clip. A quad is culled and snapped in drawQuad, then appended by
 * drawTriangles, which takes the clip from the top of the stack. Changing the clip stack submits
 * nothing by itself: the clip is part of the batch key, so a push and pop with no drawing between
 * them costs no draw call. A frame has to run from beginFrame to endFrame, since the last batch
 * goes out only in endFrame's flush.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Texture.h"

namespace engine {

namespace {

SDL_BlendMode toSdl(BlendMode blend) { return blend == BlendMode::ADDITIVE ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND; }

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

bool Renderer::BatchKey::operator==(const BatchKey& other) const {
    if (texture != other.texture || blend != other.blend || clip.has_value() != other.clip.has_value()) return false;
    // Both clips are present or both absent by now, so testing this one is enough before
    // dereferencing the two.
    return !clip || sameRect(*clip, *other.clip);
}

Renderer::Renderer(SDL_Renderer* sdlRenderer) : sdlRenderer_(sdlRenderer) {
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth_, &outputHeight_);
}

void Renderer::setOutputSize(int width, int height) {
    outputWidth_ = width;
    outputHeight_ = height;
}

void Renderer::beginFrame(const Color4B& clearColor) {
    stats_ = {};
    clipStack_.clear();
    // Triangles left from a frame that was not ended are discarded here, not drawn.
    batch_ = {};
    vertices_.clear();
    indices_.clear();
    if (!sdlRenderer_) return;
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    SDL_SetRenderDrawColor(sdlRenderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(sdlRenderer_);
}

void Renderer::endFrame() { flush(); }

SDL_Rect Renderer::getVisibleArea() const {
    return clipStack_.empty() ? SDL_Rect{0, 0, outputWidth_, outputHeight_} : clipStack_.back();
}

void Renderer::pushClip(const SDL_Rect& rect) {
    SDL_Rect current = getVisibleArea();
    SDL_Rect clipped{};
    // With no overlap an empty rectangle is still pushed, so that each pushClip keeps its matching
    // popClip.
    if (!SDL_IntersectRect(&current, &rect, &clipped)) clipped = {rect.x, rect.y, 0, 0};
    clipStack_.push_back(clipped);
}

void Renderer::popClip() {
    if (!clipStack_.empty()) clipStack_.pop_back();
}

void Renderer::switchBatch(const BatchKey& key) {
    if (key == batch_) return;
    // The pending triangles must go out under the old key, so the flush comes before batch_
    // changes.
    flush();
    batch_ = key;
}

void Renderer::flush() {
    if (indices_.empty()) return;
    // Counted before the renderer check, so the figures are the same with and without SDL.
    stats_.triangles += indices_.size() / 3;
    ++stats_.drawCalls;
    if (sdlRenderer_) {
        if (batch_.clip) {
            SDL_RenderSetClipRect(sdlRenderer_, &*batch_.clip);
        } else {
            SDL_RenderSetClipRect(sdlRenderer_, nullptr);
        }
        // SDL_RenderGeometry takes its blend mode from the texture, or from the renderer's draw
        // blend mode when there is none.
        if (batch_.texture) {
            SDL_SetTextureBlendMode(batch_.texture, toSdl(batch_.blend));
        } else {
            SDL_SetRenderDrawBlendMode(sdlRenderer_, toSdl(batch_.blend));
        }
        SDL_RenderGeometry(sdlRenderer_, batch_.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

bool Renderer::drawQuad(const Texture* texture, BlendMode blend, const SDL_FPoint corners[4],
                        const SDL_FPoint texCoords[4], SDL_Color color) {
    const SDL_Color colors[4] = {color, color, color, color};
    return drawQuad(texture, blend, corners, texCoords, colors);
}

bool Renderer::drawQuad(const Texture* texture, BlendMode blend, const SDL_FPoint corners[4],
                        const SDL_FPoint texCoords[4], const SDL_Color colors[4]) {
    SDL_Rect area = getVisibleArea();
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, corners[i].x);
        x1 = std::max(x1, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        y1 = std::max(y1, corners[i].y);
    }
    // The test uses the bounding box, and touching edges count as outside: with a clip from x 0 to
    // 100, a quad starting at 100 is dropped. A turned quad whose box alone overlaps the clip is
    // still submitted.
    if (x1 <= area.x || y1 <= area.y || x0 >= area.x + area.w || y0 >= area.y + area.h) {
        ++stats_.culledQuads;
        return false;
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i], colors[i], texCoords[i]};
    // SDL draws an upright quad as a rectangle copy and truncates its position and size one
    // by one, so two quads meeting at a fractional pixel leave a gap of one pixel between
    // them. Snapping the corners of upright quads to whole pixels makes neighbours meet.
    bool upright = true;
    for (int i = 0; i < 4 && upright; ++i) {
        // Exact comparison works because the bounds are copies of corner values. Quads turned by
        // quarter turns pass too if their corners line up exactly.
        upright = (corners[i].x == x0 || corners[i].x == x1) && (corners[i].y == y0 || corners[i].y == y1);
    }
    if (upright) {
        for (SDL_Vertex& vertex : vertices) {
            // Two neighbours sharing an edge at 10.4 both move it to 10.
            vertex.position.x = std::round(vertex.position.x);
            vertex.position.y = std::round(vertex.position.y);
        }
    }
    // Corners 1 and 2, bottom-right and top-left, form the diagonal shared by both triangles.
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, blend, vertices, 4, QUAD_INDICES, 6);
    return true;
}

void Renderer::drawTriangles(const Texture* texture, BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    BatchKey key{texture ? texture->getSdlTexture() : nullptr, blend, std::nullopt};
    if (!clipStack_.empty()) key.clip = clipStack_.back();
    switchBatch(key);
    // Taken after switchBatch, which may have emptied the vertices. With 8 already pending, a
    // quad's index 3 becomes 11.
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

}  // namespace engine
