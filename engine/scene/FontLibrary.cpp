#include "engine/scene/FontLibrary.h"

#include <optional>

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

/// The library and its functions, or the fault that kept them from the game.
struct LoadedFonts {
    FontLibrary functions;
    std::string error;
};

LoadedFonts loadFonts() {
    LoadedFonts loaded;
    const std::optional<SharedLibrary> library = SharedLibrary::load(FontLibrary::NAME, loaded.error);
    if (!library) return loaded;
    FontLibrary& ttf = loaded.functions;
    decltype(&TTF_Init) init = nullptr;
    const bool complete =
        library->find(init, "TTF_Init") && library->find(ttf.openFontDpiRw, "TTF_OpenFontDPIRW") &&
        library->find(ttf.closeFont, "TTF_CloseFont") && library->find(ttf.setFontOutline, "TTF_SetFontOutline") &&
        library->find(ttf.fontAscent, "TTF_FontAscent") && library->find(ttf.fontDescent, "TTF_FontDescent") &&
        library->find(ttf.fontLineSkip, "TTF_FontLineSkip") && library->find(ttf.glyphMetrics32, "TTF_GlyphMetrics32") &&
        library->find(ttf.getFontKerningSizeGlyphs32, "TTF_GetFontKerningSizeGlyphs32") &&
        library->find(ttf.renderGlyph32Blended, "TTF_RenderGlyph32_Blended");
    if (!complete) {
        loaded.error = std::string(FontLibrary::NAME) + ": " + SDL_GetError();
    } else if (init() != 0) {
        loaded.error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
    }
    return loaded;
}

}  // namespace

const FontLibrary* FontLibrary::get(std::string& error) {
    static const LoadedFonts fonts = loadFonts();
    if (!fonts.error.empty()) {
        error = fonts.error;
        return nullptr;
    }
    return &fonts.functions;
}

}  // namespace engine
