#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/scene/Texture.h"

namespace engine {

namespace {

/// The side of a veil tile, in pixels.
constexpr int VEIL_SIDE = 256;

SDL_BlendMode toSdl(BlendMode blend) {
    switch (blend) {
        case BlendMode::ADDITIVE: return SDL_BLENDMODE_ADD;
        case BlendMode::OPAQUE: return SDL_BLENDMODE_NONE;
        case BlendMode::NORMAL: break;
    }
    return SDL_BLENDMODE_BLEND;
}

bool sameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool sameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

std::uint8_t mix(std::uint8_t from, std::uint8_t to, float t) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * t));
}

SDL_Color shade(SDL_Color from, SDL_Color to, float t) {
    return {mix(from.r, to.r, t), mix(from.g, to.g, t), mix(from.b, to.b, t), mix(from.a, to.a, t)};
}

/// Flat colour at full alpha hides what is under it, so SDL may skip blending it: its software
/// renderer blends flat triangles through a temporary surface the size of the target.
BlendMode flatBlend(BlendMode blend, const SDL_Vertex* vertices, int vertexCount) {
    if (blend != BlendMode::NORMAL) return blend;
    for (int i = 0; i < vertexCount; ++i) {
        if (vertices[i].color.a != 255) return blend;
    }
    return BlendMode::OPAQUE;
}

/// The rectangle an upright quad's four corners span, in device pixels.
struct Span {
    float left, right, top, bottom;

    static Span of(const SDL_Vertex vertices[4]) {
        Span span{vertices[0].position.x, vertices[0].position.x, vertices[0].position.y, vertices[0].position.y};
        for (int i = 1; i < 4; ++i) {
            span.left = std::min(span.left, vertices[i].position.x);
            span.right = std::max(span.right, vertices[i].position.x);
            span.top = std::min(span.top, vertices[i].position.y);
            span.bottom = std::max(span.bottom, vertices[i].position.y);
        }
        return span;
    }
};

}  // namespace

bool Renderer::BatchKey::operator==(const BatchKey& other) const {
    if (texture != other.texture || blend != other.blend || clip.has_value() != other.clip.has_value()) return false;
    if (fill.has_value() != other.fill.has_value() || (fill && !sameColor(*fill, *other.fill))) return false;
    return !clip || sameRect(*clip, *other.clip);
}

Renderer::Renderer(SDL_Renderer* sdlRenderer) : sdlRenderer_(sdlRenderer), software_(true), stretched_(sdlRenderer) {
    if (!sdlRenderer_) return;
    SDL_GetRendererOutputSize(sdlRenderer_, &outputWidth_, &outputHeight_);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

Renderer::~Renderer() = default;

void Renderer::setOutputSize(int width, int height) {
    outputWidth_ = width;
    outputHeight_ = height;
    // Copies are drawn at the window's scale, so a larger window needs more room for them.
    stretched_.setBudget(StretchCache::budgetFor(width, height));
}

void Renderer::beginFrame(const Color4B& clearColor) {
    stats_ = {};
    clipStack_.clear();
    batch_ = {};
    vertices_.clear();
    indices_.clear();
    fills_.clear();
    if (!sdlRenderer_) return;
    SDL_RenderSetClipRect(sdlRenderer_, nullptr);
    SDL_SetRenderDrawColor(sdlRenderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderClear(sdlRenderer_);
}

void Renderer::endFrame() {
    flush();
    stretched_.endFrame();
}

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

Renderer::BatchKey Renderer::keyFor(SDL_Texture* texture, BlendMode blend) const {
    BatchKey key{texture, blend, std::nullopt, std::nullopt};
    if (!clipStack_.empty()) key.clip = clipStack_.back();
    return key;
}

void Renderer::flush() {
    if (indices_.empty() && fills_.empty()) return;
    ++stats_.drawCalls;
    if (sdlRenderer_) SDL_RenderSetClipRect(sdlRenderer_, batch_.clip ? &*batch_.clip : nullptr);
    if (batch_.fill) {
        stats_.triangles += 2 * fills_.size();
        if (sdlRenderer_) {
            SDL_SetRenderDrawBlendMode(sdlRenderer_, toSdl(batch_.blend));
            SDL_SetRenderDrawColor(sdlRenderer_, batch_.fill->r, batch_.fill->g, batch_.fill->b, batch_.fill->a);
            SDL_RenderFillRects(sdlRenderer_, fills_.data(), static_cast<int>(fills_.size()));
        }
        fills_.clear();
        return;
    }
    stats_.triangles += indices_.size() / 3;
    if (sdlRenderer_) {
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
        upright = (corners[i].x == x0 || corners[i].x == x1) && (corners[i].y == y0 || corners[i].y == y1);
    }
    if (upright) {
        for (SDL_Vertex& vertex : vertices) {
            vertex.position.x = std::round(vertex.position.x);
            vertex.position.y = std::round(vertex.position.y);
        }
    }
    if (!texture) blend = flatBlend(blend, vertices, 4);
    if (upright && !texture && fillUpright(vertices, blend)) return true;
    if (upright && texture) {
        SDL_Vertex whole[4];
        std::copy(vertices, vertices + 4, whole);
        cutToArea(vertices, SDL_Rect{0, 0, outputWidth_, outputHeight_}, texture->getPixelWidth(), texture->getPixelHeight());
        // The copy of what is kept draws the very pixels SDL would; while that changes frame by
        // frame (a picture scrolling across the edge), the copy of the whole picture, cut by
        // SDL, puts its texels a fraction of a pixel from there.
        if (software_ && (drawStretchedCopy(*texture, blend, vertices) || drawStretchedCopy(*texture, blend, whole))) {
            return true;
        }
    }
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(texture, blend, vertices, 4, QUAD_INDICES, 6);
    return true;
}

bool Renderer::drawStretchedCopy(const Texture& texture, BlendMode blend, const SDL_Vertex vertices[4]) {
    // Copies are SDL's own linear stretch; a picture sampled nearest SDL scales another way.
    if (texture.getFilter() != TextureFilter::LINEAR) return false;
    const auto [left, right, top, bottom] = Span::of(vertices);
    const SDL_Vertex* topLeft = nullptr;
    const SDL_Vertex* bottomRight = nullptr;
    for (int i = 0; i < 4; ++i) {
        if (!sameColor(vertices[i].color, vertices[0].color)) return false;
        if (vertices[i].position.x == left && vertices[i].position.y == top) topLeft = &vertices[i];
        if (vertices[i].position.x == right && vertices[i].position.y == bottom) bottomRight = &vertices[i];
    }
    if (!topLeft || !bottomRight) return false;
    // The texels SDL's software renderer takes for the quad: it truncates each corner's
    // coordinate times the texture's size, then the width from there.
    const auto width = static_cast<float>(texture.getPixelWidth());
    const auto height = static_cast<float>(texture.getPixelHeight());
    SDL_Rect texels{static_cast<int>(topLeft->tex_coord.x * width), static_cast<int>(topLeft->tex_coord.y * height), 0, 0};
    texels.w = static_cast<int>(bottomRight->tex_coord.x * width - static_cast<float>(texels.x));
    texels.h = static_cast<int>(bottomRight->tex_coord.y * height - static_cast<float>(texels.y));
    const StretchCache::Key key{&texture, texels, static_cast<int>(right - left), static_cast<int>(bottom - top)};
    // Flipped pictures and those drawn at their own size go to SDL as they are.
    if (texels.w <= 0 || texels.h <= 0 || (texels.w == key.width && texels.h == key.height)) return false;
    const SDL_Color color = vertices[0].color;
    const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    // An opaque copy has no alpha: it draws the same pixels only copied as it is.
    const bool copyable = plain && (blend == BlendMode::NORMAL || blend == BlendMode::OPAQUE);
    const std::optional<StretchCache::Copy> copy = stretched_.find(key);
    if (!copy || (copy->isOpaque && !copyable)) return false;
    if (!copy->texture) return true;  // wholly transparent
    // Only the part of the copy that shows is kept; it draws at its own size.
    const SDL_Rect& kept = copy->kept;
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) {
        const bool isLeft = vertices[i].position.x == left, isTop = vertices[i].position.y == top;
        quad[i] = vertices[i];
        quad[i].position = {left + static_cast<float>(isLeft ? kept.x : kept.x + kept.w),
                            top + static_cast<float>(isTop ? kept.y : kept.y + kept.h)};
        quad[i].tex_coord = {isLeft ? 0.0f : 1.0f, isTop ? 0.0f : 1.0f};
    }
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
    drawTriangles(copy->texture, copy->isOpaque ? BlendMode::OPAQUE : blend, quad, 4, QUAD_INDICES, 6);
    return true;
}

void Renderer::cutToArea(SDL_Vertex vertices[4], const SDL_Rect& area, int textureWidth, int textureHeight) {
    const auto [left, right, top, bottom] = Span::of(vertices);
    const float areaRight = static_cast<float>(area.x + area.w), areaBottom = static_cast<float>(area.y + area.h);
    if (right <= left || bottom <= top ||
        (left >= area.x && top >= area.y && right <= areaRight && bottom <= areaBottom)) {
        return;
    }
    SDL_FPoint uv[2][2];  // [top, bottom][left, right]
    for (int i = 0; i < 4; ++i) {
        uv[vertices[i].position.y == top ? 0 : 1][vertices[i].position.x == left ? 0 : 1] = vertices[i].tex_coord;
    }
    // SDL takes the cut picture's rectangle in whole texels, so a cut anywhere may shift it by
    // up to one texel: invisible while a texel covers a pixel or two. A picture blown up more
    // is cut at whole texels only, keeping less than a texel outside the area.
    static constexpr float MOST_PIXELS_PER_TEXEL = 2;
    const float texelsAcross = std::max(std::abs(uv[0][1].x - uv[0][0].x), std::abs(uv[1][0].x - uv[0][0].x)) * textureWidth;
    const float texelsDown = std::max(std::abs(uv[1][0].y - uv[0][0].y), std::abs(uv[0][1].y - uv[0][0].y)) * textureHeight;
    auto cutEdges = [](float low, float high, float areaLow, float areaHigh, float texels) {
        const float pixelsPerTexel = (high - low) / texels;
        if (!(pixelsPerTexel > MOST_PIXELS_PER_TEXEL)) return std::pair{areaLow, areaHigh};
        return std::pair{low + std::floor(std::max(0.0f, areaLow - low) / pixelsPerTexel) * pixelsPerTexel,
                         high - std::floor(std::max(0.0f, high - areaHigh) / pixelsPerTexel) * pixelsPerTexel};
    };
    const auto [cutLeft, cutRight] = cutEdges(left, right, static_cast<float>(area.x), areaRight, texelsAcross);
    const auto [cutTop, cutBottom] = cutEdges(top, bottom, static_cast<float>(area.y), areaBottom, texelsDown);
    // The picture maps linearly onto the rectangle, so a corner moved inside it takes the
    // texture coordinate of where it now lies.
    for (int i = 0; i < 4; ++i) {
        SDL_FPoint& position = vertices[i].position;
        position.x = std::clamp(position.x, cutLeft, cutRight);
        position.y = std::clamp(position.y, cutTop, cutBottom);
        const float across = (position.x - left) / (right - left);
        const float down = (position.y - top) / (bottom - top);
        auto lerp = [](SDL_FPoint a, SDL_FPoint b, float t) { return SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
        vertices[i].tex_coord = lerp(lerp(uv[0][0], uv[0][1], across), lerp(uv[1][0], uv[1][1], across), down);
    }
}

bool Renderer::fillUpright(const SDL_Vertex vertices[4], BlendMode blend) {
    const auto [left, right, top, bottom] = Span::of(vertices);
    if (right <= left || bottom <= top) return true;  // no whole pixel to fill
    SDL_Color corner[2][2];  // [top, bottom][left, right]
    for (int i = 0; i < 4; ++i) {
        corner[vertices[i].position.y == top ? 0 : 1][vertices[i].position.x == left ? 0 : 1] = vertices[i].color;
    }
    const SDL_Rect rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                        static_cast<int>(bottom - top)};
    const bool rowsAlike = sameColor(corner[0][0], corner[0][1]) && sameColor(corner[1][0], corner[1][1]);
    const bool columnsAlike = sameColor(corner[0][0], corner[1][0]) && sameColor(corner[0][1], corner[1][1]);
    if (rowsAlike && columnsAlike) {
        fillRect(rect, corner[0][0], blend);
        return true;
    }
    // A GPU shades triangles for free; only the software renderer gains from bands.
    if (!software_ || !(rowsAlike || columnsAlike)) return false;

    const SDL_Rect area = getVisibleArea();
    SDL_Rect visible{};
    if (!SDL_IntersectRect(&rect, &area, &visible)) return true;
    const bool vertical = rowsAlike;
    const SDL_Color from = corner[0][0];
    const SDL_Color to = vertical ? corner[1][0] : corner[0][1];
    const int start = vertical ? rect.y : rect.x;
    const float length = static_cast<float>(vertical ? rect.h : rect.w);
    const int first = vertical ? visible.y : visible.x;
    const int end = first + (vertical ? visible.h : visible.w);
    // Each row (or column) takes the colour at its pixel centre, as SDL's triangles do;
    // neighbours of the same colour share one fill.
    auto colorAt = [&](int pixel) { return shade(from, to, (static_cast<float>(pixel - start) + 0.5f) / length); };
    int bandStart = first;
    SDL_Color bandColor = colorAt(first);
    for (int pixel = first + 1; pixel <= end; ++pixel) {
        const SDL_Color color = pixel < end ? colorAt(pixel) : bandColor;
        if (pixel < end && sameColor(color, bandColor)) continue;
        const SDL_Rect band = vertical ? SDL_Rect{visible.x, bandStart, visible.w, pixel - bandStart}
                                       : SDL_Rect{bandStart, visible.y, pixel - bandStart, visible.h};
        fillRect(band, bandColor, blend);
        bandStart = pixel;
        bandColor = color;
    }
    return true;
}

void Renderer::fillRect(const SDL_Rect& rect, SDL_Color color, BlendMode blend) {
    if (blend == BlendMode::NORMAL && color.a == 255) blend = BlendMode::OPAQUE;
    if (veilRect(rect, color, blend)) return;
    BatchKey key = keyFor(nullptr, blend);
    key.fill = color;
    switchBatch(key);
    fills_.push_back(rect);
}

bool Renderer::veilRect(const SDL_Rect& rect, SDL_Color color, BlendMode blend) {
    if (!software_ || !sdlRenderer_ || blend != BlendMode::NORMAL || color.a == 0) return false;
    if (static_cast<long>(rect.w) * rect.h < VEIL_SIDE * VEIL_SIDE) return false;
    const Texture* veil = veilOf(color);
    if (!veil) return false;
    const SDL_Color tint{255, 255, 255, color.a};
    static constexpr int QUAD_INDICES[6] = {0, 1, 2, 2, 1, 3};
    for (int top = rect.y; top < rect.y + rect.h; top += VEIL_SIDE) {
        for (int left = rect.x; left < rect.x + rect.w; left += VEIL_SIDE) {
            const int right = std::min(left + VEIL_SIDE, rect.x + rect.w);
            const int bottom = std::min(top + VEIL_SIDE, rect.y + rect.h);
            const float u = static_cast<float>(right - left) / VEIL_SIDE, v = static_cast<float>(bottom - top) / VEIL_SIDE;
            const auto x0 = static_cast<float>(left), y0 = static_cast<float>(top);
            const auto x1 = static_cast<float>(right), y1 = static_cast<float>(bottom);
            // Bottom corners first, as a sprite's: SDL finds its rectangle only with this diagonal.
            const SDL_Vertex tile[4] = {{{x0, y1}, tint, {0, v}}, {{x1, y1}, tint, {u, v}}, {{x0, y0}, tint, {0, 0}},
                                        {{x1, y0}, tint, {u, 0}}};
            drawTriangles(veil, BlendMode::NORMAL, tile, 4, QUAD_INDICES, 6);
        }
    }
    return true;
}

const Texture* Renderer::veilOf(SDL_Color color) {
    const Uint32 key = (Uint32{color.r} << 16) | (Uint32{color.g} << 8) | color.b;
    for (const auto& [rgb, veil] : veils_) {
        if (rgb == key) return veil.get();
    }
    // The window's own order without alpha, so that SDL takes its blitter for one alpha.
    const Uint32 format = StretchCache::opaqueFormatFor(sdlRenderer_);
    SDL_PixelFormat* layout = SDL_AllocFormat(format);
    SDL_Texture* sdlTexture = layout ? SDL_CreateTexture(sdlRenderer_, format, SDL_TEXTUREACCESS_STATIC, VEIL_SIDE, VEIL_SIDE) : nullptr;
    if (sdlTexture) {
        const std::vector<Uint32> pixels(VEIL_SIDE * VEIL_SIDE, SDL_MapRGB(layout, color.r, color.g, color.b));
        SDL_UpdateTexture(sdlTexture, nullptr, pixels.data(), VEIL_SIDE * 4);
        SDL_SetTextureBlendMode(sdlTexture, SDL_BLENDMODE_BLEND);
    }
    if (layout) SDL_FreeFormat(layout);
    if (!sdlTexture) return nullptr;
    veils_.emplace_back(key, Texture::create(sdlTexture, VEIL_SIDE, VEIL_SIDE));
    return veils_.back().second.get();
}

void Renderer::drawTriangles(const Texture* texture, BlendMode blend, const SDL_Vertex* vertices, int vertexCount,
                             const int* indices, int indexCount) {
    switchBatch(keyFor(texture ? texture->getSdlTexture() : nullptr, blend));
    int base = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (texture && texture->isCut()) {
        for (auto vertex = vertices_.end() - vertexCount; vertex != vertices_.end(); ++vertex) {
            vertex->tex_coord = texture->toStoredCoordinates(vertex->tex_coord);
        }
    }
    for (int i = 0; i < indexCount; ++i) indices_.push_back(base + indices[i]);
}

}  // namespace engine
