#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"

namespace Loc {
class I18NBundle;
}

namespace engine {
class Text;
}

namespace Tavrino {

/// The credits: over the desert's night the logo, the title and the sections of the credits
/// texts roll up once, over ROLL_SECONDS, after which the screen removes itself. Taps do not
/// cut the roll short and reach nothing below it; Escape or a controller's B end it early.
///
/// The roll is set as one page for the screen's width: every heading, name and text block
/// is centred in the same column and drawn at its kind's one size, a text wider than the
/// column breaks between words, and each piece goes below the whole height of the one
/// before, so nothing overlaps at any window shape. A section whose heading text is empty is
/// left out; a section shows its heading and then its name and contacts lines, its list of
/// names or its text block, each only when it has text.
class CreditsLayer : public engine::Layer {
public:
    static constexpr float ROLL_SECONDS = 25;
    static constexpr float LOGO_HEIGHT = 128;
    static constexpr const char* LOGO_IMAGE = "graphics/common/logo-white.png";

    /// How each kind of text is drawn: font size in design units and colour.
    struct Style {
        float fontSize;
        engine::Color4B color;
    };
    /// The night sky behind the roll, from the top edge to the bottom edge: the outline's
    /// warm brown darkening to the pupils' near black.
    static constexpr engine::Color4B SKY_TOP{0x4a, 0x2a, 0x17, 255};
    static constexpr engine::Color4B SKY_BOTTOM{0x2b, 0x1a, 0x10, 255};
    /// Every colour here is over 7 : 1 against both ends of the sky.
    static constexpr Style TITLE{44, {0xff, 0xd2, 0x3f, 255}};
    static constexpr Style HEADING{24, {0xff, 0xd2, 0x3f, 255}};
    static constexpr Style NAME{30, {255, 255, 255, 255}};
    static constexpr Style DATA{20, {0xf6, 0xd3, 0x8b, 255}};
    static constexpr Style CLOSING{34, {255, 255, 255, 255}};

    /// Where the title's top goes below the logo's centre.
    static constexpr float FIRST_OFFSET = 100;
    /// Between a heading and its first line, and between the lines of a section.
    static constexpr float HEADING_GAP = 10;
    static constexpr float LINE_GAP = 4;
    /// Between sections, and between the title and the first section.
    static constexpr float SECTION_GAP = 56;
    /// The column: this share of the screen's width, and never wider than a comfortable line.
    static constexpr float LINE_WIDTH_SHARE = 0.9f;
    static constexpr float MAX_LINE_WIDTH = 760;
    /// The roll ends with the last line this far above the top edge.
    static constexpr float END_MARGIN = 50;

    /// With the game's credits texts (bundle 4).
    static CreditsLayer* create();
    /// With other texts: a bundle that outlives the screen.
    static CreditsLayer* createWithTexts(const Loc::I18NBundle& texts);
    using engine::Layer::init;
    bool init(const Loc::I18NBundle& texts);

    /// A heading with its name and contacts lines.
    void add(const std::string& key);
    /// A heading with a line for each element of the key's list.
    void addList(const std::string& key);
    /// A heading with one block of text, broken into lines to fit the column.
    void addData(const std::string& key);

    /// Moves the roll on and ends the screen after ROLL_SECONDS.
    void update(float dt) override;
    /// The sky covers the new screen and the roll is laid out again for its width.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    /// Where the roll's origin ends, above the screen's bottom edge: the last line is then
    /// END_MARGIN beyond the top edge.
    float getRollEnd() const;
    /// The width of the column every text is set in, in the roll's units.
    float getColumnWidth() const;

    engine::Node* getRoll() const { return roll_; }
    /// How far below the roll's origin the next piece goes.
    float getOffset() const { return offset_; }

private:
    /// The logo, the title and every section, from the top, for the screen's width.
    void layOutRoll();
    /// False, and nothing added, when the section's heading is empty.
    bool addHeading(const std::string& key);
    /// Text in the style, its top at the offset; the offset moves below it.
    void addText(const std::string& text, const Style& style);
    std::string derived(const std::string& key, const char* part) const;

    const Loc::I18NBundle* texts_ = nullptr;
    engine::Node* roll_ = nullptr;
    /// Seconds of the roll so far.
    float elapsed_ = 0;
    bool finished_ = false;
    float offset_ = FIRST_OFFSET;
};

}  // namespace Tavrino
