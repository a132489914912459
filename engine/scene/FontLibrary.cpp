/*
 * Loads SDL_ttf at run time, resolves its functions into a table of pointers, starts it and keeps
 * the outcome for the life of the program.
 */
#include "engine/scene/FontLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

Result<FontLibrary> loadFonts() {
    const Result<SharedLibrary> library = SharedLibrary::load(FontLibrary::NAME);
    if (!library) return fail(library.error());
    FontLibrary ttf;
    decltype(&TTF_Init) init = nullptr;
    // The chain stops at the first name not found, so a table with a gap is never handed out and
    // TTF_Init is not called for it.
    const bool complete =
        library->find(init, "TTF_Init") && library->find(ttf.openFontDpiRw, "TTF_OpenFontDPIRW") &&
        library->find(ttf.closeFont, "TTF_CloseFont") && library->find(ttf.setFontOutline, "TTF_SetFontOutline") &&
        library->find(ttf.fontAscent, "TTF_FontAscent") && library->find(ttf.fontDescent, "TTF_FontDescent") &&
        library->find(ttf.fontLineSkip, "TTF_FontLineSkip") && library->find(ttf.glyphMetrics32, "TTF_GlyphMetrics32") &&
        library->find(ttf.getFontKerningSizeGlyphs32, "TTF_GetFontKerningSizeGlyphs32") &&
        library->find(ttf.renderGlyph32Blended, "TTF_RenderGlyph32_Blended");
    if (!complete) return fail(std::string(FontLibrary::NAME) + ": " + SDL_GetError());
    if (init() != 0) return fail(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    return ttf;
}

}  // namespace

Result<const FontLibrary*> FontLibrary::get() {
    // Initialised once, by the first call, so TTF_Init runs at most once and successful callers
    // share one table.
    static const Result<FontLibrary> fonts = loadFonts();
    if (!fonts) return fail(fonts.error());
    return &*fonts;
}

}  // namespace engine
