#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

/// What a label with a text area does with text that does not fit it.
enum class LabelOverflow {
    NONE,           ///< the text spills out of the area
    CLAMP,          ///< what lies outside the area is cut off
    SHRINK,         ///< the text is drawn smaller until it fits the area (at most at its own size)
    RESIZE_HEIGHT,  ///< the area keeps its width and takes the height of the text
};

/// Where the glyphs of a text go: lines broken at explicit newlines and, with a wrap width,
/// at spaces (inside a word only when the word alone is wider than the line), each line
/// aligned in the text area. Everything is in the label's own units, y up from the
/// bottom-left corner of its content. Pure arithmetic over the font's metrics, so it runs
/// without a renderer.
class LabelLayout {
public:
    /// The font as the layout sees it.
    class Metrics {
    public:
        virtual ~Metrics() = default;
        virtual float getAdvance(char32_t codepoint) = 0;
        /// The adjustment between a pair of neighbours (negative pulls them together).
        virtual float getKerning(char32_t left, char32_t right) = 0;
        /// Height of the ink above the baseline and (negative) below it.
        virtual float getAscent() = 0;
        virtual float getDescent() = 0;
        /// Distance between the baselines of two lines.
        virtual float getLineHeight() = 0;
    };

    struct Settings {
        /// The text area; a zero width or height follows the text on that axis.
        Size area;
        /// Wrap width when the area has no width; 0 never wraps.
        float maxLineWidth = 0;
        /// Extra space between lines.
        float lineSpacing = 0;
        /// Extra space between neighbouring glyphs of a line.
        float letterSpacing = 0;
        /// Room kept around the text on every side (an outline's width).
        float padding = 0;
        TextHAlignment hAlignment = TextHAlignment::LEFT;
        TextVAlignment vAlignment = TextVAlignment::TOP;
        LabelOverflow overflow = LabelOverflow::NONE;
    };

    /// A glyph's pen position: the left end of its baseline.
    struct Glyph {
        char32_t codepoint;
        Vec2 pen;
    };

    struct Line {
        std::size_t firstGlyph;
        std::size_t glyphCount;
        /// Left end of the line's baseline, and its width by advances.
        Vec2 origin;
        float width;
    };

    /// Lays the text out; the same settings and metrics always give the same result.
    static LabelLayout layOut(const std::u32string& text, Metrics& metrics, const Settings& settings);
    /// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding goes on.
    static std::u32string decodeUtf8(std::string_view text);

    const std::vector<Glyph>& getGlyphs() const { return glyphs_; }
    const std::vector<Line>& getLines() const { return lines_; }
    /// The text area, or where it follows the text the text's size with its padding.
    const Size& getContentSize() const { return contentSize_; }
    /// Where the lines stand in the content: as wide as the longest, as high as the block of
    /// line heights, without the padding and the text area's empty room. Empty for no text.
    const Rect& getTextBox() const { return textBox_; }
    /// The size glyphs are drawn at relative to the font: below 1 only when shrinking.
    float getGlyphScale() const { return glyphScale_; }
    /// Whether glyphs must be cut at the content's edges.
    bool isClipped() const { return clipped_; }

private:
    /// The layout at one glyph scale; `textSize` gets the size the text itself needs.
    static LabelLayout compose(const std::u32string& text, Metrics& metrics, const Settings& settings, float scale,
                               Size& textSize);

    std::vector<Glyph> glyphs_;
    std::vector<Line> lines_;
    Size contentSize_;
    Rect textBox_;
    float glyphScale_ = 1;
    bool clipped_ = false;
};

}  // namespace engine
