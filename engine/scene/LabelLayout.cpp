#include "engine/scene/LabelLayout.h"

#include <algorithm>

namespace engine {

namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
/// Halvings of the glyph scale when shrinking: the scale found is within 1/4096 of the largest that fits.
constexpr int SHRINK_STEPS = 12;
/// Rounding slack when comparing the text with its area.
constexpr float FIT_TOLERANCE = 1e-3f;

/// The font drawn smaller, for shrinking text into its area.
class ScaledMetrics : public LabelLayout::Metrics {
public:
    ScaledMetrics(LabelLayout::Metrics& metrics, float scale) : metrics_(metrics), scale_(scale) {}
    float getAdvance(char32_t codepoint) override { return metrics_.getAdvance(codepoint) * scale_; }
    float getKerning(char32_t left, char32_t right) override { return metrics_.getKerning(left, right) * scale_; }
    float getAscent() override { return metrics_.getAscent() * scale_; }
    float getDescent() override { return metrics_.getDescent() * scale_; }
    float getLineHeight() override { return metrics_.getLineHeight() * scale_; }

private:
    LabelLayout::Metrics& metrics_;
    float scale_;
};

/// A line as a range of the text's code points.
struct LineRange {
    std::size_t begin;
    std::size_t end;
};

class LineBreaker {
public:
    LineBreaker(const std::u32string& text, LabelLayout::Metrics& metrics, float letterSpacing)
        : text_(text), metrics_(metrics), letterSpacing_(letterSpacing) {}

    /// The room between a glyph and the one before it on its line.
    float gapBefore(std::size_t index) const {
        return metrics_.getKerning(text_[index - 1], text_[index]) + letterSpacing_;
    }

    /// The width a glyph adds to a line that already holds the glyphs from `begin` up to it.
    float step(std::size_t begin, std::size_t index) const {
        float advance = metrics_.getAdvance(text_[index]);
        return index == begin ? advance : advance + gapBefore(index);
    }

    float width(const LineRange& line) const {
        float width = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) width += step(line.begin, i);
        return width;
    }

    /// Explicit newlines always end a line; a positive wrap width also breaks where a line
    /// would grow wider than it.
    std::vector<LineRange> breakLines(float wrapWidth) const {
        std::vector<LineRange> lines;
        std::size_t begin = 0;
        while (true) {
            std::size_t end = std::min(text_.find(U'\n', begin), text_.size());
            if (wrapWidth > 0) {
                wrapParagraph(begin, end, wrapWidth, lines);
            } else {
                lines.push_back({begin, end});
            }
            if (end == text_.size()) return lines;
            begin = end + 1;
        }
    }

private:
    void wrapParagraph(std::size_t begin, std::size_t end, float wrapWidth, std::vector<LineRange>& lines) const {
        while (true) {
            float width = 0;
            // The last space after some ink on this line: the place to break at.
            std::size_t lastSpace = end;
            bool sawInk = false;
            std::size_t next = begin;
            for (; next < end; ++next) {
                float added = step(begin, next);
                // A line holds at least one glyph, or an overlong glyph would never be placed.
                if (next > begin && width + added > wrapWidth) break;
                if (text_[next] == U' ') {
                    if (sawInk) lastSpace = next;
                } else {
                    sawInk = true;
                }
                width += added;
            }
            if (next == end) {
                lines.push_back({begin, end});
                return;
            }
            // A word wider than the line is broken where it overflows.
            std::size_t lineEnd = text_[next] == U' ' || lastSpace == end ? next : lastSpace;
            std::size_t resume = lineEnd;
            while (lineEnd > begin && text_[lineEnd - 1] == U' ') --lineEnd;
            while (resume < end && text_[resume] == U' ') ++resume;
            lines.push_back({begin, lineEnd});
            // Spaces that ended the paragraph are swallowed by the break.
            if (resume == end) return;
            begin = resume;
        }
    }

    const std::u32string& text_;
    LabelLayout::Metrics& metrics_;
    float letterSpacing_;
};

}  // namespace

LabelLayout LabelLayout::layOut(const std::u32string& text, Metrics& metrics, const Settings& settings) {
    Size textSize;
    LabelLayout layout = compose(text, metrics, settings, 1, textSize);
    const Size& area = settings.area;
    auto fits = [&](const Size& size) {
        return size.width <= area.width + FIT_TOLERANCE && size.height <= area.height + FIT_TOLERANCE;
    };
    if (settings.overflow != LabelOverflow::SHRINK || area.width <= 0 || area.height <= 0 || fits(textSize)) {
        return layout;
    }
    // Wrapping moves with the scale, so the fit is searched for rather than computed.
    float fitting = 0, failing = 1;
    LabelLayout best;
    bool found = false;
    for (int i = 0; i < SHRINK_STEPS; ++i) {
        float scale = (fitting + failing) / 2;
        LabelLayout candidate = compose(text, metrics, settings, scale, textSize);
        if (fits(textSize)) {
            fitting = scale;
            best = std::move(candidate);
            found = true;
        } else {
            failing = scale;
        }
    }
    return found ? best : compose(text, metrics, settings, failing, textSize);
}

LabelLayout LabelLayout::compose(const std::u32string& text, Metrics& unscaled, const Settings& settings, float scale,
                                 Size& textSize) {
    ScaledMetrics metrics(unscaled, scale);
    const float padding = settings.padding * scale;
    const float lineSpacing = settings.lineSpacing * scale;
    const Size& area = settings.area;
    float wrapWidth = area.width > 0 ? std::max(area.width - 2 * padding, 0.0f) : settings.maxLineWidth;

    LineBreaker breaker(text, metrics, settings.letterSpacing * scale);
    std::vector<LineRange> ranges = breaker.breakLines(wrapWidth);
    std::vector<float> widths;
    float textWidth = 0;
    for (const LineRange& range : ranges) {
        widths.push_back(breaker.width(range));
        textWidth = std::max(textWidth, widths.back());
    }
    const float lineHeight = metrics.getLineHeight();
    const float lineCount = static_cast<float>(ranges.size());
    const float blockHeight = lineCount * lineHeight + (lineCount - 1) * lineSpacing;
    textSize = Size(textWidth + 2 * padding, blockHeight + 2 * padding);

    LabelLayout layout;
    layout.glyphScale_ = scale;
    layout.clipped_ = settings.overflow == LabelOverflow::CLAMP;
    bool areaHeightHolds = area.height > 0 && settings.overflow != LabelOverflow::RESIZE_HEIGHT;
    layout.contentSize_ =
        Size(area.width > 0 ? area.width : textSize.width, areaHeightHolds ? area.height : textSize.height);
    const Size& content = layout.contentSize_;

    float top = content.height - padding;
    if (settings.vAlignment == TextVAlignment::CENTER) top = (content.height + blockHeight) / 2;
    if (settings.vAlignment == TextVAlignment::BOTTOM) top = padding + blockHeight;
    // The ink of a line sits in the middle of its line height.
    const float ascent = metrics.getAscent();
    const float firstBaseline = top - (lineHeight - (ascent - metrics.getDescent())) / 2 - ascent;

    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const LineRange& range = ranges[i];
        float x = padding;
        if (settings.hAlignment == TextHAlignment::CENTER) x = (content.width - widths[i]) / 2;
        if (settings.hAlignment == TextHAlignment::RIGHT) x = content.width - padding - widths[i];
        Vec2 origin(x, firstBaseline - static_cast<float>(i) * (lineHeight + lineSpacing));
        layout.lines_.push_back({layout.glyphs_.size(), range.end - range.begin, origin, widths[i]});
        if (range.end > range.begin) {
            const Rect line(x, top - blockHeight, widths[i], blockHeight);
            layout.textBox_ = layout.glyphs_.empty() ? line : layout.textBox_.unionWithRect(line);
        }
        float pen = origin.x;
        for (std::size_t j = range.begin; j < range.end; ++j) {
            if (j > range.begin) pen += breaker.gapBefore(j);
            layout.glyphs_.push_back({text[j], Vec2(pen, origin.y)});
            pen += metrics.getAdvance(text[j]);
        }
    }
    return layout;
}

std::u32string LabelLayout::decodeUtf8(std::string_view text) {
    std::u32string decoded;
    decoded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t codepoint = lead;
        char32_t smallest = 0;
        if (lead >= 0xF0 && lead < 0xF8) {
            length = 4, codepoint = lead & 0x07, smallest = 0x10000;
        } else if (lead >= 0xE0 && lead < 0xF0) {
            length = 3, codepoint = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xC0 && lead < 0xE0) {
            length = 2, codepoint = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0x80) {
            decoded.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        bool valid = i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            codepoint = (codepoint << 6) | (next & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is dropped: what follows may start a good sequence.
            decoded.push_back(REPLACEMENT_CHARACTER);
            ++i;
            continue;
        }
        bool surrogate = codepoint >= 0xD800 && codepoint <= 0xDFFF;
        decoded.push_back(codepoint < smallest || codepoint > 0x10FFFF || surrogate ? REPLACEMENT_CHARACTER
                                                                                    : codepoint);
        i += length;
    }
    return decoded;
}

}  // namespace engine
