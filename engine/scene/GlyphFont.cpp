#include "engine/scene/GlyphFont.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/FontLibrary.h"

namespace engine {

namespace {

/// SDL_ttf takes whole points and a resolution: at 1 dot per inch a point is 1/72 pixel, so
/// fractional sizes such as 36.75 come out right to 1/72 pixel.
constexpr unsigned DOTS_PER_INCH = 1;
constexpr float POINTS_PER_PIXEL = 72;
const SDL_Color WHITE{255, 255, 255, 255};

/// The smallest rectangle holding every pixel that is not wholly transparent; empty when none is.
SDL_Rect findInk(const SDL_Surface& surface) {
    int left = surface.w, right = -1, top = surface.h, bottom = -1;
    for (int y = 0; y < surface.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x) {
            if ((row[x] & surface.format->Amask) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return SDL_Rect{0, 0, 0, 0};
    return SDL_Rect{left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

long GlyphFont::getPointSize(float pixelSize) { return std::lround(pixelSize * POINTS_PER_PIXEL); }

Result<std::unique_ptr<GlyphFont>> GlyphFont::open(std::shared_ptr<const FileUtils::Data> bytes, float pixelSize,
                                                   int outline) {
    if (!(pixelSize >= MIN_PIXEL_SIZE && pixelSize <= MAX_PIXEL_SIZE)) {
        return fail(fmt::format("no glyphs at size {}", pixelSize));
    }
    const Result<const FontLibrary*> library = FontLibrary::get();
    if (!library) return fail(library.error());
    const FontLibrary* ttf = *library;
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    int points = static_cast<int>(getPointSize(pixelSize));
    TTF_Font* font = stream ? ttf->openFontDpiRw(stream, 1, points, DOTS_PER_INCH, DOTS_PER_INCH) : nullptr;
    if (!font) return fail(TTF_GetError());
    ttf->setFontOutline(font, std::max(outline, 0));
    return std::unique_ptr<GlyphFont>(new GlyphFont(*ttf, std::move(bytes), font, std::max(outline, 0)));
}

GlyphFont::GlyphFont(const FontLibrary& ttf, std::shared_ptr<const FileUtils::Data> bytes, TTF_Font* font, int outline)
    : ttf_(ttf),
      bytes_(std::move(bytes)),
      font_(font),
      outline_(outline),
      // SDL_ttf's ascent grows by twice the outline; the layout wants the face's own.
      ascent_(ttf.fontAscent(font) - 2 * outline),
      descent_(ttf.fontDescent(font)),
      lineHeight_(ttf.fontLineSkip(font)) {}

GlyphFont::~GlyphFont() { ttf_.closeFont(font_); }

float GlyphFont::getAdvance(char32_t codepoint) {
    int advance = 0;
    if (ttf_.glyphMetrics32(font_, codepoint, nullptr, nullptr, nullptr, nullptr, &advance) != 0) return 0;
    return static_cast<float>(advance);
}

float GlyphFont::getKerning(char32_t left, char32_t right) {
    return static_cast<float>(ttf_.getFontKerningSizeGlyphs32(font_, left, right));
}

GlyphFont::Raster GlyphFont::rasterise(char32_t codepoint) {
    Raster raster;
    int minX = 0, maxY = 0;
    if (ttf_.glyphMetrics32(font_, codepoint, &minX, nullptr, nullptr, &maxY, nullptr) != 0) return raster;
    raster.surface.reset(ttf_.renderGlyph32Blended(font_, codepoint, WHITE));
    if (!raster.surface) return raster;
    if (raster.surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        raster.surface.reset(SDL_ConvertSurfaceFormat(raster.surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (!raster.surface) return raster;
    }
    raster.ink = findInk(*raster.surface);
    if (raster.ink.w == 0) {
        raster.surface.reset();
        return raster;
    }
    // Where SDL_ttf put the pen in the picture: right of ink that starts left of it, below ink
    // that rises over the ascent, and in by the outline on both axes. The metrics' top
    // includes twice the outline.
    int penX = std::max(0, -minX) + outline_;
    int glyphTop = maxY - 2 * outline_;
    int baselineY = std::max(0, glyphTop - ascent_) + outline_ + ascent_;
    raster.left = raster.ink.x - penX;
    raster.top = baselineY - raster.ink.y;
    return raster;
}

}  // namespace engine
