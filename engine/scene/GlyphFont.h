#pragma once

#include <SDL.h>

#include <memory>
#include "engine/core/Result.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/LabelLayout.h"

// SDL_ttf stays private to the engine library; its font is only named here.
typedef struct _TTF_Font TTF_Font;

namespace engine {

struct FontLibrary;

/// One font file opened through SDL_ttf at one size and outline width. Sizes and metrics are
/// in pixels of the font's raster, which a label takes as its own units. Made and kept by
/// the GlyphAtlas.
class GlyphFont : public LabelLayout::Metrics {
public:
    /// FreeType cannot size a face below one pixel.
    static constexpr float MIN_PIXEL_SIZE = 1;
    /// Far beyond any glyph an atlas page can hold.
    static constexpr float MAX_PIXEL_SIZE = 4096;

    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

    /// A glyph drawn in white, its alpha the coverage, with where its ink lies.
    struct Raster {
        SurfacePtr surface{nullptr, SDL_FreeSurface};
        /// The ink's rectangle in the surface (y down).
        SDL_Rect ink{};
        /// The ink's left edge right of the pen, and its top edge above the baseline.
        int left = 0;
        int top = 0;
    };

    /// The whole points SDL_ttf is given for a size in pixels: sizes with equal points give the
    /// same font.
    static long getPointSize(float pixelSize);
    /// The font in `bytes`, which it keeps, at `pixelSize` (fractions kept to 1/72 pixel) with
    /// an outline `outline` pixels wide (0 for the plain glyphs). A failure saying why when
    /// SDL_ttf cannot be loaded, read the bytes or size the face.
    static Result<std::unique_ptr<GlyphFont>> open(std::shared_ptr<const FileUtils::Data> bytes, float pixelSize,
                                                   int outline);
    ~GlyphFont() override;
    GlyphFont(const GlyphFont&) = delete;
    GlyphFont& operator=(const GlyphFont&) = delete;

    float getAdvance(char32_t codepoint) override;
    float getKerning(char32_t left, char32_t right) override;
    float getAscent() override { return static_cast<float>(ascent_); }
    float getDescent() override { return static_cast<float>(descent_); }
    float getLineHeight() override { return static_cast<float>(lineHeight_); }
    int getOutline() const { return outline_; }

    /// The glyph's picture; no surface when it has no ink (a space) or cannot be drawn.
    Raster rasterise(char32_t codepoint);

private:
    GlyphFont(const FontLibrary& ttf, std::shared_ptr<const FileUtils::Data> bytes, TTF_Font* font, int outline);

    const FontLibrary& ttf_;

    /// SDL_ttf reads the face from these bytes for as long as the font is open.
    std::shared_ptr<const FileUtils::Data> bytes_;
    TTF_Font* font_;
    int outline_;
    /// The face's own metrics, without the room SDL_ttf adds for an outline.
    int ascent_;
    int descent_;
    int lineHeight_;
};

}  // namespace engine
