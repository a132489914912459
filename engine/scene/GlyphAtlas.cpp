/*
 * Draws glyphs into shared texture pages and remembers where each one lies. getFont caches opened
 * fonts; findGlyph rasterises a glyph on its first request, has allocate reserve a cell, upload
 * fills it, and the resulting place is cached. Pages belong to one SDL renderer: when it changes,
 * existing pages and the glyphs on them are discarded together and the generation rises, which
 * tells holders of page indexes or glyph pointers that these are stale.
 */
#include "engine/scene/GlyphAtlas.h"

#include <fmt/format.h>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

/// A glyph may go on a shelf up to this much taller than itself before a new shelf is opened.
constexpr float SHELF_SLACK = 1.25f;
/// Clear pixels are white: filtering at a glyph's edge then fades it out rather than darkening it.
constexpr Uint32 CLEAR_WHITE = 0x00FFFFFF;

SDL_Renderer* currentSdlRenderer() {
    Renderer* renderer = Director::getInstance().getRenderer();
    return renderer ? renderer->getSdlRenderer() : nullptr;
}

}  // namespace

// Multiplying spreads the code point's hash over the high bits before the font's address is mixed
// in.
std::size_t GlyphAtlas::GlyphKeyHash::operator()(const GlyphKey& key) const {
    return std::hash<const void*>()(key.font) ^ (std::hash<char32_t>()(key.codepoint) * 0x9E3779B97F4A7C15ull);
}

GlyphAtlas& GlyphAtlas::getInstance() {
    // Never destroyed: SDL_ttf and the renderer may be gone by the time statics die.
    static GlyphAtlas* atlas = new GlyphAtlas();
    return *atlas;
}

GlyphFont* GlyphAtlas::getFont(const std::string& fontAssetPath, float pixelSize, int outline) {
    // Keyed by point size, so pixel sizes that map to the same point size share one font.
    auto key = std::make_tuple(fontAssetPath, GlyphFont::getPointSize(pixelSize), outline);
    if (auto found = fonts_.find(key); found != fonts_.end()) return found->second.get();

    std::unique_ptr<GlyphFont> font;
    auto file = fontFiles_.find(fontAssetPath);
    // The file's bytes are read once and shared by every size and outline opened from that path.
    if (file == fontFiles_.end()) {
        if (auto bytes = FileUtils::getInstance().getDataFromFile(fontAssetPath)) {
            file = fontFiles_.emplace(fontAssetPath, std::make_shared<const FileUtils::Data>(std::move(*bytes))).first;
        } else {
            Log::diagnosticOnce("FONT", "missing font " + fontAssetPath);
        }
    }
    if (file != fontFiles_.end()) {
        Result<std::unique_ptr<GlyphFont>> opened = GlyphFont::open(file->second, pixelSize, outline);
        if (opened) {
            font = std::move(*opened);
        } else {
            Log::diagnosticOnce("FONT", fontAssetPath + ": " + opened.error());
        }
    }
    // A font that failed is stored as null, so the same request returns null later without trying
    // again.
    return fonts_.emplace(std::move(key), std::move(font)).first->second.get();
}

const GlyphImage* GlyphAtlas::findGlyph(GlyphFont& font, char32_t codepoint) {
    // Must come before the lookup: a change of renderer discards the pages that cached glyphs
    // point into.
    useCurrentRenderer();
    if (!pagesRenderer_) return nullptr;

    GlyphKey key{&font, codepoint};
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return &found->second;

    GlyphImage image;
    GlyphFont::Raster raster = font.rasterise(codepoint);
    ++glyphsRasterised_;
    // A glyph with no surface, or one that finds no room, is still stored below with GlyphImage's
    // defaults, so it is not rasterised at every request.
    if (raster.surface) {
        int page = 0;
        SDL_Rect cell{};
        // The cell is the ink plus a margin on each side. Only the ink is uploaded, so the margin
        // keeps the page's clear pixels between neighbours.
        if (allocate(raster.ink.w + 2 * GLYPH_MARGIN, raster.ink.h + 2 * GLYPH_MARGIN, page, cell) &&
            upload(pages_[page], raster,
                   SDL_Rect{cell.x + GLYPH_MARGIN, cell.y + GLYPH_MARGIN, raster.ink.w, raster.ink.h})) {
            constexpr float SIZE = PAGE_SIZE;
            image.page = page;
            // The quad covers the whole cell, so its origin moves out by the margin. With a top of
            // 12 and ink 15 high, the ink ends at -3 and the quad at -3 - GLYPH_MARGIN.
            image.left = static_cast<float>(raster.left - GLYPH_MARGIN);
            image.bottom = static_cast<float>(raster.top - raster.ink.h - GLYPH_MARGIN);
            image.width = static_cast<float>(cell.w);
            image.height = static_cast<float>(cell.h);
            image.u0 = static_cast<float>(cell.x) / SIZE;
            image.v0 = static_cast<float>(cell.y) / SIZE;
            image.u1 = static_cast<float>(cell.x + cell.w) / SIZE;
            image.v1 = static_cast<float>(cell.y + cell.h) / SIZE;
        } else {
            Log::diagnosticOnce("FONT",
                                fmt::format("glyph U+{:04X} of {} x {} pixels is left out: no room in the atlas",
                                            static_cast<std::uint32_t>(codepoint), raster.ink.w, raster.ink.h));
        }
    }
    return &glyphs_.emplace(key, image).first->second;
}

std::uint64_t GlyphAtlas::useCurrentRenderer() {
    SDL_Renderer* renderer = currentSdlRenderer();
    if (renderer == pagesRenderer_) return generation_;
    if (!pages_.empty()) {
        // The old textures are held on to here, not released. The glyphs must go with the pages,
        // since they refer to them by index.
        for (Page& page : pages_) abandoned_.push_back(page.texture);
        pages_.clear();
        glyphs_.clear();
        ++generation_;
    }
    pagesRenderer_ = renderer;
    return generation_;
}

Texture* GlyphAtlas::getPage(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= pages_.size()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].texture.get();
}

// Unlike a change of renderer, this drops the pages' references outright. The fonts stay open, so
// glyphs can be rasterised again on the next request.
void GlyphAtlas::releaseTextures() {
    pages_.clear();
    glyphs_.clear();
    pagesRenderer_ = nullptr;
    ++generation_;
}

// Pages are cut into horizontal shelves filled from left to right; single cells are never given
// back. The outputs count only when this returns true.
bool GlyphAtlas::allocate(int width, int height, int& page, SDL_Rect& rect) {
    if (width > PAGE_SIZE || height > PAGE_SIZE) return false;
    // Best fit among the shelves already open, in any page.
    Shelf* best = nullptr;
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        for (Shelf& shelf : pages_[p].shelves) {
            // The height limit keeps short glyphs off tall shelves: a cell 20 high accepts shelves
            // of 20 to 26 pixels (20 * 1.25 + 1). The extra 1 matters for tiny cells: one 2 high
            // may use a shelf of 3.
            bool fits = shelf.height >= height && shelf.usedWidth + width <= PAGE_SIZE &&
                        shelf.height <= height * SHELF_SLACK + 1;
            if (fits && (!best || shelf.height < best->height)) {
                best = &shelf;
                page = static_cast<int>(p);
            }
        }
    }
    if (!best) {
        // A new shelf at the foot of the last page, or on a new page.
        if (pages_.empty() || pages_.back().usedHeight + height > PAGE_SIZE) {
            if (!addPage()) return false;
        }
        Page& last = pages_.back();
        last.shelves.push_back({last.usedHeight, height, 0});
        last.usedHeight += height;
        best = &last.shelves.back();
        page = static_cast<int>(pages_.size() - 1);
    }
    rect = SDL_Rect{best->usedWidth, best->y, width, height};
    best->usedWidth += width;
    return true;
}

bool GlyphAtlas::addPage() {
    GlyphFont::SurfacePtr clear(SDL_CreateRGBSurfaceWithFormat(0, PAGE_SIZE, PAGE_SIZE, 32, SDL_PIXELFORMAT_ARGB8888),
                                SDL_FreeSurface);
    if (!clear) return false;
    SDL_FillRect(clear.get(), nullptr, CLEAR_WHITE);
    Texture* texture = Texture::createFromSurface(clear.get());
    // The texture's actual format is asked for and kept with the page, because upload must match
    // it.
    Uint32 format = 0;
    if (!texture || !texture->getSdlTexture() ||
        SDL_QueryTexture(texture->getSdlTexture(), &format, nullptr, nullptr, nullptr) != 0) {
        Log::diagnosticOnce("FONT", std::string("cannot make an atlas page: ") + SDL_GetError());
        return false;
    }
    pages_.push_back({texture, format, {}, 0});
    ++pagesCreated_;
    return true;
}

bool GlyphAtlas::upload(Page& page, const GlyphFont::Raster& raster, const SDL_Rect& target) {
    const SDL_Surface* source = raster.surface.get();
    GlyphFont::SurfacePtr converted(nullptr, SDL_FreeSurface);
    // SDL_UpdateTexture copies raw bytes without converting them, so the surface must first have
    // the page's format.
    if (page.format != source->format->format) {
        converted.reset(SDL_ConvertSurfaceFormat(raster.surface.get(), page.format, 0));
        if (!converted) return false;
        source = converted.get();
    }
    // Starts at the ink's top-left pixel: with a pitch of 256, 4 bytes a pixel and ink at (2, 3),
    // that is 3 * 256 + 2 * 4 = 776 bytes in. The surface's pitch then steps over what lies
    // outside the ink.
    const auto* pixels = static_cast<const Uint8*>(source->pixels) + raster.ink.y * source->pitch +
                         raster.ink.x * source->format->BytesPerPixel;
    return SDL_UpdateTexture(page.texture->getSdlTexture(), &target, pixels, source->pitch) == 0;
}

}  // namespace engine
