#pragma once

#include <SDL_ttf.h>

#include "engine/core/Result.h"

namespace engine {

/// The SDL_ttf functions the glyph fonts call, looked up in the library when the first font
/// opens instead of linked (a SharedLibrary): SDL_ttf brings FreeType, HarfBuzz, GLib and
/// Graphite, which the first frame, the splash's picture, does not need.
struct FontLibrary {
    /// The library's name as the system installs it for running programs.
    static constexpr const char* NAME = "libSDL2_ttf-2.0.so.0";

    /// The library, loaded and started on the first call (never null); the fault when it cannot
    /// be, and then on every later call too. Main thread only.
    static Result<const FontLibrary*> get();

    decltype(&TTF_OpenFontDPIRW) openFontDpiRw = nullptr;
    decltype(&TTF_CloseFont) closeFont = nullptr;
    decltype(&TTF_SetFontOutline) setFontOutline = nullptr;
    decltype(&TTF_FontAscent) fontAscent = nullptr;
    decltype(&TTF_FontDescent) fontDescent = nullptr;
    decltype(&TTF_FontLineSkip) fontLineSkip = nullptr;
    decltype(&TTF_GlyphMetrics32) glyphMetrics32 = nullptr;
    decltype(&TTF_GetFontKerningSizeGlyphs32) getFontKerningSizeGlyphs32 = nullptr;
    decltype(&TTF_RenderGlyph32_Blended) renderGlyph32Blended = nullptr;
};

}  // namespace engine
