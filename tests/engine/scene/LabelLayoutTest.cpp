/*
 * Checks how text is broken into lines, aligned, sized and shrunk, using an invented font whose
 * round numbers let each expected position be worked out by hand. Each case passes text, metrics
 * and settings to LabelLayout::layOut and reads the content size, lines and glyph pens from the
 * layout it returns. Positions are measured from the bottom left with y going up, so the first
 * line has the highest baseline. UTF-8 decoding, the step from a byte string to the code points
 * layOut takes, has a test of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/LabelLayout.h"

namespace engine {
namespace {

/// A font of round numbers: letters 10 wide, "i" 4, a space 5, the pair "AV" kerned by -3;
/// ink 8 up and 2 down in lines 12 apart, so a line's baseline sits 9 below its top.
class RoundMetrics : public LabelLayout::Metrics {
public:
    float getAdvance(char32_t c) override { return c == U' ' ? 5.0f : c == U'i' ? 4.0f : 10.0f; }
    // Only this order is kerned; "VA" would get nothing.
    float getKerning(char32_t left, char32_t right) override { return left == U'A' && right == U'V' ? -3.0f : 0.0f; }
    float getAscent() override { return 8; }
    // Negative, as it lies below the baseline. The ink takes 10 of a line's 12 units and the other
    // 2 are split evenly above and below, which puts the baseline of a bottom line at 1 + 2 = 3,
    // the value most cases end on.
    float getDescent() override { return -2; }
    float getLineHeight() override { return 12; }
};

// The x is the line's left end and the baseline its height above the bottom of the content,
// padding included.
struct ExpectedLine {
    std::string text;
    float x;
    float baseline;
};

std::string lineText(const LabelLayout& layout, const LabelLayout::Line& line) {
    std::string text;
    // Reads the line's own run of glyphs, so spaces dropped at a break do not appear. The cast to
    // char is enough because the texts checked this way are ASCII.
    for (std::size_t i = 0; i < line.glyphCount; ++i)
        text += static_cast<char>(layout.getGlyphs()[line.firstGlyph + i].codepoint);
    return text;
}

// Limits the line width without setting an area, so the content stays as narrow as its widest
// line: "aa bb cc" at 50 is 45 wide.
LabelLayout::Settings wrappingAt(float width) {
    LabelLayout::Settings settings;
    settings.maxLineWidth = width;
    return settings;
}

// A zero height in the area stands for as high as the text needs, while its width still wraps.
LabelLayout::Settings inArea(Size area, TextHAlignment h, TextVAlignment v,
                             LabelOverflow overflow = LabelOverflow::NONE) {
    LabelLayout::Settings settings;
    settings.area = area;
    settings.hAlignment = h;
    settings.vAlignment = v;
    settings.overflow = overflow;
    return settings;
}

TEST(LabelLayout, BreaksAlignsAndSizesTextAsEachCaseSays) {
    struct Case {
        const char* name;
        std::u32string text;
        LabelLayout::Settings settings;
        Size size;
        std::vector<ExpectedLine> lines;
    };
    LabelLayout::Settings plain;
    LabelLayout::Settings spaced;
    // Three letters have two gaps: "abc" is 3 * 10 + 2 * 2 = 34 wide.
    spaced.letterSpacing = 2;
    LabelLayout::Settings apartLines;
    // Two lines take 12 + 4 + 12 = 28, so the upper baseline is at 28 - 9 = 19.
    apartLines.lineSpacing = 4;
    LabelLayout::Settings centred;
    // With no area, the widest line is the room to centre in: 20 within 40 starts at 10.
    centred.hAlignment = TextHAlignment::CENTER;
    LabelLayout::Settings padded;
    // Added on all four sides: 20 x 12 becomes 26 x 18, and the line moves to x 3 and baseline 3 +
    // 3 = 6.
    padded.padding = 3;
    // At a wrap of 35 three letters take 30 and a fourth would make 40, so long words break in
    // threes. Centred in 100 x 40, "ab" starts at (100 - 20) / 2 = 40 with its baseline at (40 -
    // 12) / 2 + 3 = 17. In the area 10 high the first baseline is 10 - 9 = 1 and the next 12 lower
    // at -11: the text hangs from the top and spills below, while the size stays that of the area.
    const Case cases[] = {
        {"one line as wide as its advances", U"ab", plain, {20, 12}, {{"ab", 0, 3}}},
        {"a longer text is wider", U"abi", plain, {24, 12}, {{"abi", 0, 3}}},
        {"kerning pulls a pair together", U"AV", plain, {17, 12}, {{"AV", 0, 3}}},
        {"letter spacing goes between neighbours only", U"abc", spaced, {34, 12}, {{"abc", 0, 3}}},
        {"an empty text is one empty line", U"", plain, {0, 12}, {{"", 0, 3}}},
        {"a newline starts a line", U"ab\ncd", plain, {20, 24}, {{"ab", 0, 15}, {"cd", 0, 3}}},
        {"a final newline leaves an empty last line", U"a\n", plain, {10, 24}, {{"a", 0, 15}, {"", 0, 3}}},
        {"line spacing goes between lines", U"a\nb", apartLines, {10, 28}, {{"a", 0, 19}, {"b", 0, 3}}},
        {"wraps at the last space that fits", U"aa bb cc", wrappingAt(50), {45, 24}, {{"aa bb", 0, 15}, {"cc", 0, 3}}},
        {"a line exactly as wide as the wrap stays whole", U"aaaaa", wrappingAt(50), {50, 12}, {{"aaaaa", 0, 3}}},
        {"a word longer than the line breaks where it overflows",
         U"abcdefgh",
         wrappingAt(35),
         {30, 36},
         {{"abc", 0, 27}, {"def", 0, 15}, {"gh", 0, 3}}},
        {"a long word after a short one starts its own line",
         U"a bcdefg",
         wrappingAt(35),
         {30, 36},
         {{"a", 0, 27}, {"bcd", 0, 15}, {"efg", 0, 3}}},
        {"spaces at a break are dropped", U"ab   cd", wrappingAt(30), {20, 24}, {{"ab", 0, 15}, {"cd", 0, 3}}},
        {"spaces overflowing at the end are swallowed", U"ab    ", wrappingAt(30), {20, 12}, {{"ab", 0, 3}}},
        {"a newline inside wrapped text still breaks",
         U"ab\ncd ef",
         wrappingAt(30),
         {20, 36},
         {{"ab", 0, 27}, {"cd", 0, 15}, {"ef", 0, 3}}},
        {"lines centre within the widest", U"abcd\nab", centred, {40, 24}, {{"abcd", 0, 15}, {"ab", 10, 3}}},
        {"left and top of an area",
         U"ab",
         inArea({100, 40}, TextHAlignment::LEFT, TextVAlignment::TOP),
         {100, 40},
         {{"ab", 0, 31}}},
        {"centre of an area",
         U"ab",
         inArea({100, 40}, TextHAlignment::CENTER, TextVAlignment::CENTER),
         {100, 40},
         {{"ab", 40, 17}}},
        {"right and bottom of an area",
         U"ab",
         inArea({100, 40}, TextHAlignment::RIGHT, TextVAlignment::BOTTOM),
         {100, 40},
         {{"ab", 80, 3}}},
        {"an area's width wraps and its zero height follows the text",
         U"aa bb",
         inArea({30, 0}, TextHAlignment::LEFT, TextVAlignment::TOP),
         {30, 24},
         {{"aa", 0, 15}, {"bb", 0, 3}}},
        {"text spills out of a low area",
         U"aa bb",
         inArea({30, 10}, TextHAlignment::LEFT, TextVAlignment::TOP),
         {30, 10},
         {{"aa", 0, 1}, {"bb", 0, -11}}},
        {"resizing to the text keeps the width",
         U"aa bb",
         inArea({30, 10}, TextHAlignment::LEFT, TextVAlignment::TOP, LabelOverflow::RESIZE_HEIGHT),
         {30, 24},
         {{"aa", 0, 15}, {"bb", 0, 3}}},
        {"padding surrounds the text", U"ab", padded, {26, 18}, {{"ab", 3, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundMetrics metrics;
        LabelLayout layout = LabelLayout::layOut(c.text, metrics, c.settings);
        EXPECT_EQ(layout.getContentSize(), c.size);
        // Stops the test on a wrong line count, since the loop below indexes both lists by the
        // expected one.
        ASSERT_EQ(layout.getLines().size(), c.lines.size());
        for (std::size_t i = 0; i < c.lines.size(); ++i) {
            const LabelLayout::Line& line = layout.getLines()[i];
            EXPECT_EQ(lineText(layout, line), c.lines[i].text) << "line " << i;
            EXPECT_FLOAT_EQ(line.origin.x, c.lines[i].x) << "line " << i;
            EXPECT_FLOAT_EQ(line.origin.y, c.lines[i].baseline) << "line " << i;
        }
        // Exactly 1, as none of these cases asks for shrinking.
        EXPECT_EQ(layout.getGlyphScale(), 1.0f);
    }
}

TEST(LabelLayout, PlacesEachGlyphAfterTheAdvanceKerningAndSpacingBeforeIt) {
    RoundMetrics metrics;
    LabelLayout::Settings settings;
    settings.letterSpacing = 1;
    LabelLayout layout = LabelLayout::layOut(U"AVi a", metrics, settings);
    std::vector<float> pens;
    for (const LabelLayout::Glyph& glyph : layout.getGlyphs()) pens.push_back(glyph.pen.x);
    // A, then V pulled back by the kerning, i, a space, a; one unit of spacing between each.
    EXPECT_EQ(pens, (std::vector<float>{0, 8, 19, 24, 30}));
}

TEST(LabelLayout, ShrinksTextUntilItFitsItsArea) {
    RoundMetrics metrics;
    // Four letters in an area of two letters by one line: half size is the largest that fits.
    LabelLayout layout = LabelLayout::layOut(
        U"aaaa", metrics, inArea({20, 12}, TextHAlignment::LEFT, TextVAlignment::TOP, LabelOverflow::SHRINK));
    // At any scale above a half the four letters are wider than 20 and need a second line, and two
    // lines are then higher than 12.
    EXPECT_NEAR(layout.getGlyphScale(), 0.5f, 1e-3f);
    // The content keeps the size of the area and is not scaled with the glyphs.
    EXPECT_EQ(layout.getContentSize(), Size(20, 12));
    ASSERT_EQ(layout.getLines().size(), 1u);
    // Pens are given after scaling: three letters of 10 at half size make 15.
    EXPECT_NEAR(layout.getGlyphs()[3].pen.x, 15, 0.01f);

    LabelLayout fitting = LabelLayout::layOut(
        U"aa", metrics, inArea({20, 12}, TextHAlignment::LEFT, TextVAlignment::TOP, LabelOverflow::SHRINK));
    EXPECT_EQ(fitting.getGlyphScale(), 1.0f) << "text that fits is never enlarged";
}

TEST(LabelLayout, DecodesUtf8AndReplacesMalformedSequences) {
    struct Case {
        const char* name;
        std::string text;
        std::u32string decoded;
    };
    // A sequence cut off by the end gives one replacement for each of its bytes, while a complete
    // but forbidden one gives a single replacement for the whole: C0 AF would be a slash, ED A0 80
    // is U+D800 and F4 90 80 80 is U+110000. The letter z after an escape is no hexadecimal digit
    // and so ends it; a letter from a to f would be taken into the escape.
    const Case cases[] = {
        {"ascii", "Tavrino", U"Tavrino"},
        {"cyrillic, two bytes each", "Счёт", U"Счёт"},
        {"three bytes", "a—b", U"a\u2014b"},
        {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
        {"a stray continuation byte", "a\x80z", U"a\uFFFDz"},
        {"a sequence cut short keeps what follows", "\xD0z", U"\uFFFDz"},
        {"a sequence cut off by the end", "ab\xE2\x80", U"ab\uFFFD\uFFFD"},
        {"an overlong form", "\xC0\xAF", U"\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", U"\uFFFD"},
        {"beyond the last code point", "\xF4\x90\x80\x80", U"\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LabelLayout::decodeUtf8(c.text), c.decoded);
    }
}

TEST(LabelLayout, BoxesItsLinesWithoutTheAreasEmptyRoom) {
    struct Case {
        const char* name;
        std::u32string text;
        LabelLayout::Settings settings;
        Rect box;
    };
    // "AB ABCD" would be 20 + 5 + 40 = 65 wide and wraps at 50 into lines of 20 and 40. The box is
    // 40 x 24, centred at x (50 - 40) / 2 = 5 and y (60 - 24) / 2 = 18. Empty text gives an empty
    // box, although its content is still one line high.
    const Case cases[] = {
        {"one line as it grows", U"ABC", LabelLayout::Settings(), Rect(0, 0, 30, 12)},
        {"two lines in a centred area", U"AB ABCD",
         inArea(Size(50, 60), TextHAlignment::CENTER, TextVAlignment::CENTER), Rect(5, 18, 40, 24)},
        {"one line at an area's bottom right", U"AB", inArea(Size(100, 60), TextHAlignment::RIGHT, TextVAlignment::BOTTOM),
         Rect(80, 0, 20, 12)},
        {"no text", U"", LabelLayout::Settings(), Rect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoundMetrics metrics;
        const LabelLayout layout = LabelLayout::layOut(c.text, metrics, c.settings);
        EXPECT_EQ(layout.getTextBox(), c.box);
    }
}

}  // namespace
}  // namespace engine
