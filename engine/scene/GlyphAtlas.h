#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/GlyphFont.h"
#include "engine/scene/Texture.h"

namespace engine {

/// Where one glyph's picture lies in the atlas. Positions are in pixels of the font's
/// raster relative to the glyph's pen, y up, and include the transparent margin.
struct GlyphImage {
    /// The page holding the picture; NO_PAGE for a glyph without ink (a space).
    int page = NO_PAGE;
    float left = 0, bottom = 0, width = 0, height = 0;
    /// The picture's corners in the page's texture coordinates (v down).
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;

    static constexpr int NO_PAGE = -1;
};

/// The fonts and glyph pictures of every label: each font file is read once, each font
/// (file, size, outline) opened once, and each of its glyphs drawn once into one of a few
/// shared texture pages, so labels whose text changes every frame make no textures.
/// Pages need the director's renderer; without one (unit tests) fonts still measure text.
class GlyphAtlas {
public:
    static constexpr int PAGE_SIZE = 1024;
    /// Transparent pixels kept round every glyph, so that linear filtering never reaches a
    /// neighbour.
    static constexpr int GLYPH_MARGIN = 1;

    static GlyphAtlas& getInstance();

    /// The font asset at a size in pixels (fractions kept) and an outline width. Null when
    /// the file is missing or not a font, or the size is out of reach; named once under
    /// `--verbose`. A font lives as long as the program.
    GlyphFont* getFont(const std::string& fontAssetPath, float pixelSize, int outline);

    /// The glyph's picture, drawn and packed on first use. Null when there is no renderer to
    /// hold pages; a glyph that has no ink or fits no page has an image with NO_PAGE.
    const GlyphImage* findGlyph(GlyphFont& font, char32_t codepoint);
    Texture* getPage(int index) const;
    std::size_t getPageCount() const { return pages_.size(); }

    /// Glyph pictures drawn and pages made since the program started: once every glyph a
    /// text needs is in, neither grows however often the text changes.
    std::uint64_t getGlyphsRasterised() const { return glyphsRasterised_; }
    std::uint64_t getPagesCreated() const { return pagesCreated_; }
    /// Moves whenever the pages are dropped; a label rebuilds its quads when it has moved.
    std::uint64_t getGeneration() const { return generation_; }
    /// Makes the pages those of the director's renderer: pages made with another one are left
    /// behind, as that renderer owns their textures. Returns the generation after it; labels
    /// call it before drawing.
    std::uint64_t useCurrentRenderer();

    /// Drops every page and glyph picture; the fonts stay. Call it before the SDL renderer
    /// the pages belong to is destroyed, beside TextureCache::removeAllTextures.
    void releaseTextures();

private:
    struct Shelf {
        int y;
        int height;
        int usedWidth;
    };
    struct Page {
        RefPtr<Texture> texture;
        std::uint32_t format;
        std::vector<Shelf> shelves;
        int usedHeight = 0;
    };
    struct GlyphKey {
        const GlyphFont* font;
        char32_t codepoint;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash {
        std::size_t operator()(const GlyphKey& key) const;
    };

    GlyphAtlas() = default;
    /// A free rectangle of the given size in some page; false when none can be had.
    bool allocate(int width, int height, int& page, SDL_Rect& rect);
    bool addPage();
    bool upload(Page& page, const GlyphFont::Raster& raster, const SDL_Rect& target);

    std::map<std::string, std::shared_ptr<const FileUtils::Data>> fontFiles_;
    /// By file, whole points and outline; a font that would not open is kept as null.
    std::map<std::tuple<std::string, long, int>, std::unique_ptr<GlyphFont>> fonts_;
    std::unordered_map<GlyphKey, GlyphImage, GlyphKeyHash> glyphs_;
    std::vector<Page> pages_;
    /// The renderer the pages were made with.
    SDL_Renderer* pagesRenderer_ = nullptr;
    /// Pages left behind by a change of renderer: their renderer owns their SDL textures and
    /// may have freed them already, so they are never touched again.
    std::vector<RefPtr<Texture>> abandoned_;
    std::uint64_t glyphsRasterised_ = 0;
    std::uint64_t pagesCreated_ = 0;
    std::uint64_t generation_ = 0;
};

}  // namespace engine
