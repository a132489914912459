#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/LabelLayout.h"
#include "engine/scene/Node.h"

namespace engine {

class GlyphFont;
struct GlyphImage;

/// Text in a TrueType font, with an optional outline and drop shadow; placed by its centre at
/// first, as sprites are. The font size is in
/// the label's own units, which are also the pixels its glyphs are drawn at: a label meant
/// to stay sharp on a large screen gets a larger font and a smaller node scale. The content
/// size is the text area when one is set, else the text's own size (grown by the outline).
/// Glyphs come from the shared GlyphAtlas, so changing the text every frame makes no
/// textures. A missing font draws nothing and is named once under `--verbose`; the label then
/// measures its text as if each character were half the font size wide, so layouts stay sane.
class Label : public Node {
public:
    using Overflow = LabelOverflow;

    /// An empty label without a font.
    static Label* create();
    static Label* createWithTTF(const std::string& text, const std::string& fontAssetPath, float fontSize,
                                const Size& dimensions = Size(0, 0), TextHAlignment hAlignment = TextHAlignment::LEFT,
                                TextVAlignment vAlignment = TextVAlignment::TOP);

    bool init() override;
    bool init(const std::string& text, const std::string& fontAssetPath, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    /// UTF-8; "\n" starts a new line.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// The font's asset path.
    void setFontName(const std::string& fontAssetPath);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    /// The size asked for, before the text scale.
    float getFontSize() const { return fontSize_; }

    /// The player's text size: every label that follows it draws its font this many times
    /// larger than asked (1 at first), and measures so. Text areas and wrap widths stay as
    /// given, so a larger text wraps sooner. Labels made before a change keep their old size
    /// until `followTextScale`. A scale that is not positive changes nothing.
    static void setTextScale(float scale);
    static float getTextScale();
    /// Lays the label out again at the text scale now in force.
    void followTextScale();
    /// A label drawn as part of a picture (a number on a level's drawing) keeps its font size
    /// whatever the text scale; every label follows it at first.
    void setFollowsTextScale(bool follows);
    bool followsTextScale() const { return followsTextScale_; }
    /// Whether the font could be opened at this size: without it the label draws nothing.
    bool hasFont() const { return fillFont_ != nullptr; }

    /// The colour of the letters themselves (white at first); the node's colour tints them
    /// too, while its opacity fades letters, outline and shadow alike.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    /// An outline `width` units wide drawn behind the letters; the text grows by the width
    /// on every side. A width of 0 or less switches it off.
    void enableOutline(const Color4B& color, int width);
    /// The text drawn once more behind itself (outline included), moved by `offset` units
    /// (y up: (0, -2) drops it below).
    void enableShadow(const Color4B& color, const Size& offset);
    /// Switches outline and shadow off.
    void disableEffect();
    bool isOutlineEnabled() const { return outlineWidth_ > 0; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineWidth() const { return outlineWidth_; }
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }

    /// The text area; 0 on an axis follows the text. A width wraps the lines at it.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return settings_.area; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return settings_.hAlignment; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return settings_.vAlignment; }
    /// What happens to text that does not fit the text area (NONE at first).
    void setOverflow(Overflow overflow);
    Overflow getOverflow() const { return settings_.overflow; }
    /// Wraps lines at spaces once they would grow wider than `width` (0: never); a text
    /// area's width takes precedence.
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return settings_.maxLineWidth; }
    /// Extra units between lines.
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return settings_.lineSpacing; }
    /// Extra units between neighbouring letters.
    void setAdditionalKerning(float spacing);
    float getAdditionalKerning() const { return settings_.letterSpacing; }

    /// Runs after every change of the content size; the text widget around a label follows
    /// it with this. Null removes it.
    void setContentSizeListener(std::function<void()> listener) { contentSizeListener_ = std::move(listener); }

    /// The layout now in force: lines and glyph positions in the label's units.
    const LabelLayout& getLayout() const { return layout_; }
    std::size_t getLineCount() const { return layout_.getLines().size(); }

    void draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) override;

private:
    enum class Layer : std::uint8_t { SHADOW, OUTLINE, FILL };
    /// One glyph picture as drawn: a rectangle in the label's units and its texture coordinates.
    struct Quad {
        Layer layer;
        int page;
        float left, bottom, right, top;
        float u0, v0, u1, v1;
    };

    void relayout();
    void buildQuads();
    /// Adds the quads of one layer; false when some glyph has no picture yet (no renderer).
    bool appendQuads(Layer layer, GlyphFont& font, Vec2 offset);
    /// Cuts a quad at the content's edges; false when nothing of it is left.
    bool clipToContent(Quad& quad) const;

    std::string text_;
    std::u32string codepoints_;
    std::string fontName_;
    float fontSize_ = 0;
    bool followsTextScale_ = true;
    GlyphFont* fillFont_ = nullptr;
    GlyphFont* outlineFont_ = nullptr;
    LabelLayout::Settings settings_;
    LabelLayout layout_;

    Color4B textColor_;
    Color4B outlineColor_;
    int outlineWidth_ = 0;
    bool shadowEnabled_ = false;
    Color4B shadowColor_;
    Size shadowOffset_;

    std::function<void()> contentSizeListener_;

    std::vector<Quad> quads_;
    bool quadsValid_ = false;
    /// The atlas generation the quads were built against.
    std::uint64_t quadsGeneration_ = 0;
};

}  // namespace engine
