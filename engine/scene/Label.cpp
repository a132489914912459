/*
 * Text becomes textured quads in two stages. A change to the text, font, spacing or alignment runs
 * relayout at once, which picks fonts from the atlas, places the glyphs and updates the content
 * size, so a label can be measured without being drawn. The quads are only marked stale there;
 * draw rebuilds them from the layout and the atlas pictures when needed and otherwise reuses them
 * from frame to frame. Colours and the node's transform are applied at each draw, so changing them
 * needs no rebuild.
 */
#include "engine/scene/Label.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GlyphAtlas.h"
#include "engine/scene/GlyphFont.h"

namespace engine {

namespace {

/// Stand-in measures for a label whose font is missing, in proportions of a typical face.
class PlaceholderMetrics : public LabelLayout::Metrics {
public:
    explicit PlaceholderMetrics(float fontSize) : size_(fontSize) {}
    float getAdvance(char32_t) override { return size_ * 0.5f; }
    float getKerning(char32_t, char32_t) override { return 0; }
    float getAscent() override { return size_ * 0.8f; }
    float getDescent() override { return size_ * -0.2f; }
    float getLineHeight() override { return size_ * 1.2f; }

private:
    float size_;
};

// Read by relayout alone when sizing, so a new scale reaches an existing label at its next
// relayout, whichever setter causes it.
float textScale = 1;

// Scales one channel by another, with 255 as one: 255 leaves the other value as it is, and 128
// with 128 gives 64, as the division rounds down.
std::uint8_t multiply(std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a * b / 255); }

SDL_Color faded(const Color4B& color, std::uint8_t opacity) {
    return SDL_Color{color.r, color.g, color.b, multiply(color.a, opacity)};
}

SDL_FPoint toPoint(Vec2 p) { return {p.x, p.y}; }

}  // namespace

Label* Label::create() { return createNode<Label>(); }

Label* Label::createWithTTF(const std::string& text, const std::string& fontAssetPath, float fontSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    return createNode<Label>(text, fontAssetPath, fontSize, dimensions, hAlignment, vAlignment);
}

// The empty font name and zero size keep relayout from asking the atlas for a font.
bool Label::init() { return init("", "", 0, Size(0, 0), TextHAlignment::LEFT, TextVAlignment::TOP); }

bool Label::init(const std::string& text, const std::string& fontAssetPath, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    text_ = text;
    codepoints_ = LabelLayout::decodeUtf8(text);
    fontName_ = fontAssetPath;
    fontSize_ = fontSize;
    settings_.area = dimensions;
    settings_.hAlignment = hAlignment;
    settings_.vAlignment = vAlignment;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Setting the same text every frame costs one comparison; the decoding, the layout and the
    // quads are kept.
    if (text == text_) return;
    text_ = text;
    codepoints_ = LabelLayout::decodeUtf8(text);
    relayout();
}

void Label::setFontName(const std::string& fontAssetPath) {
    fontName_ = fontAssetPath;
    relayout();
}

void Label::setFontSize(float fontSize) {
    fontSize_ = fontSize;
    relayout();
}

void Label::setTextScale(float scale) {
    // The test also turns away NaN, which compares false with everything.
    if (scale > 0) textScale = scale;
}

float Label::getTextScale() { return textScale; }

void Label::followTextScale() { relayout(); }

void Label::setFollowsTextScale(bool follows) {
    if (follows == followsTextScale_) return;
    followsTextScale_ = follows;
    relayout();
}

void Label::enableOutline(const Color4B& color, int width) {
    outlineColor_ = color;
    // A negative width is stored as 0, so the padding in relayout cannot become negative.
    outlineWidth_ = width > 0 ? width : 0;
    relayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    // The shadow takes no part in the layout, so the content size stays the same and only the
    // quads need rebuilding.
    quadsValid_ = false;
}

void Label::disableEffect() {
    shadowEnabled_ = false;
    outlineWidth_ = 0;
    // Losing the outline changes the padding and the outline font, hence a full layout; the
    // colours and the shadow offset are kept.
    relayout();
}

void Label::setDimensions(float width, float height) {
    settings_.area = Size(width, height);
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    settings_.hAlignment = alignment;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    settings_.vAlignment = alignment;
    relayout();
}

void Label::setOverflow(Overflow overflow) {
    settings_.overflow = overflow;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    settings_.maxLineWidth = width;
    relayout();
}

void Label::setLineSpacing(float spacing) {
    settings_.lineSpacing = spacing;
    relayout();
}

void Label::setAdditionalKerning(float spacing) {
    settings_.letterSpacing = spacing;
    relayout();
}

void Label::relayout() {
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    // A label made empty gets its font name and size one after the other: until both are
    // set there is no font to look for.
    const float drawnSize = followsTextScale_ ? fontSize_ * textScale : fontSize_;
    bool named = !fontName_.empty() && drawnSize > 0;
    fillFont_ = named ? atlas.getFont(fontName_, drawnSize, 0) : nullptr;
    outlineFont_ = named && outlineWidth_ > 0 ? atlas.getFont(fontName_, drawnSize, outlineWidth_) : nullptr;
    settings_.padding = static_cast<float>(outlineWidth_);
    PlaceholderMetrics placeholder(drawnSize);
    // The cast gives both branches one type, as the two metrics classes share only their base.
    LabelLayout::Metrics& metrics = fillFont_ ? static_cast<LabelLayout::Metrics&>(*fillFont_) : placeholder;
    layout_ = LabelLayout::layOut(codepoints_, metrics, settings_);
    quadsValid_ = false;
    if (layout_.getContentSize() == getContentSize()) return;
    setContentSize(layout_.getContentSize());
    // Runs last, when layout, fonts and content size already agree, so the listener can read the
    // new state or call a setter that lays out again.
    if (contentSizeListener_) contentSizeListener_();
}

// Layers are appended back to front, since draw paints the quads in list order. Needs a fill font,
// which draw checks first. The shadow uses the outline font when there is one, so it is as thick
// as the outlined text.
void Label::buildQuads() {
    quads_.clear();
    bool complete = true;
    GlyphFont* rim = outlineFont_ ? outlineFont_ : fillFont_;
    if (shadowEnabled_) complete = appendQuads(Layer::SHADOW, *rim, Vec2(shadowOffset_.width, shadowOffset_.height));
    // The call stands left of && so that this layer is appended even when an earlier one was
    // incomplete.
    if (outlineFont_) complete = appendQuads(Layer::OUTLINE, *outlineFont_, Vec2()) && complete;
    complete = appendQuads(Layer::FILL, *fillFont_, Vec2()) && complete;
    // An incomplete set stays invalid, so the next draw tries again.
    quadsValid_ = complete;
    quadsGeneration_ = GlyphAtlas::getInstance().getGeneration();
}

bool Label::appendQuads(Layer layer, GlyphFont& font, Vec2 offset) {
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    const float scale = layout_.getGlyphScale();
    for (const LabelLayout::Glyph& glyph : layout_.getGlyphs()) {
        const GlyphImage* image = atlas.findGlyph(font, glyph.codepoint);
        if (!image) return false;
        if (image->page == GlyphImage::NO_PAGE) continue;
        // The layout's glyph scale shrinks the picture but not the shadow's offset. With the pen
        // at 10, no offset, left 2, width 8 and scale 0.5, the quad runs from 11 to 15.
        Vec2 corner = glyph.pen + offset + Vec2(image->left, image->bottom) * scale;
        Quad quad{layer,
                  image->page,
                  corner.x,
                  corner.y,
                  corner.x + image->width * scale,
                  corner.y + image->height * scale,
                  image->u0,
                  image->v0,
                  image->u1,
                  image->v1};
        if (!layout_.isClipped() || clipToContent(quad)) quads_.push_back(quad);
    }
    return true;
}

bool Label::clipToContent(Quad& quad) const {
    const Size& size = getContentSize();
    // A quad that merely touches an edge from outside counts as gone.
    if (quad.right <= 0 || quad.left >= size.width || quad.top <= 0 || quad.bottom >= size.height) return false;
    // Texture coordinates move in step with the edges they belong to (v grows downwards).
    const float width = quad.right - quad.left, height = quad.top - quad.bottom;
    const float du = quad.u1 - quad.u0, dv = quad.v1 - quad.v0;
    if (quad.left < 0) {
        quad.u0 += du * (-quad.left / width);
        quad.left = 0;
    }
    if (quad.right > size.width) {
        quad.u1 -= du * ((quad.right - size.width) / width);
        quad.right = size.width;
    }
    if (quad.bottom < 0) {
        quad.v1 -= dv * (-quad.bottom / height);
        quad.bottom = 0;
    }
    if (quad.top > size.height) {
        quad.v0 += dv * ((quad.top - size.height) / height);
        quad.top = size.height;
    }
    return true;
}

void Label::draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) {
    if (!fillFont_) return;
    GlyphAtlas& atlas = GlyphAtlas::getInstance();
    // Valid quads still go stale when the atlas drops its pages, because their page numbers and
    // texture coordinates then point at nothing; the generation reveals that.
    if (!quadsValid_ || quadsGeneration_ != atlas.useCurrentRenderer()) buildQuads();

    // Only the letters take the node's tint; shadow and outline keep their own colour and share
    // just its opacity.
    Color4B tinted(multiply(textColor_.r, color.r), multiply(textColor_.g, color.g), multiply(textColor_.b, color.b),
                   textColor_.a);
    // The order must match the Layer enum, whose value is the index below.
    const SDL_Color colors[] = {faded(shadowColor_, color.a), faded(outlineColor_, color.a), faded(tinted, color.a)};
    for (const Quad& quad : quads_) {
        const SDL_FPoint corners[4] = {toPoint(transform.apply(Vec2(quad.left, quad.bottom))),
                                       toPoint(transform.apply(Vec2(quad.right, quad.bottom))),
                                       toPoint(transform.apply(Vec2(quad.left, quad.top))),
                                       toPoint(transform.apply(Vec2(quad.right, quad.top)))};
        // Paired with the corners one by one: v grows downwards, so the bottom corners take v1.
        const SDL_FPoint uv[4] = {{quad.u0, quad.v1}, {quad.u1, quad.v1}, {quad.u0, quad.v0}, {quad.u1, quad.v0}};
        renderer.drawQuad(atlas.getPage(quad.page), BlendMode::NORMAL, corners, uv,
                          colors[static_cast<std::size_t>(quad.layer)]);
    }
}

}  // namespace engine
