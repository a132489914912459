#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace Loc {
class I18NBundle;
}

namespace Tavrino {

/// The credits: a black screen on which the logo and the sections of the credits texts roll
/// up once, over ROLL_SECONDS, after which the screen removes itself. Taps do not cut the
/// roll short and reach nothing below it; Escape or a controller's B end it early.
///
/// A section whose heading text is empty is left out; a section shows its heading and then
/// its name and contacts lines, its list of lines or its wrapped text block, each only when
/// it has text.
class CreditsLayer : public engine::Layer {
public:
    static constexpr float ROLL_SECONDS = 25;
    static constexpr float FONT_SIZE = 20;
    static constexpr float LOGO_HEIGHT = 128;
    static constexpr const char* LOGO_IMAGE = "graphics/common/logo-white.png";
    /// Where the first line goes below the roll's origin.
    static constexpr float FIRST_OFFSET = 100;
    static constexpr float LINE_STEP = 20;
    static constexpr float SECTION_GAP = 60;
    /// The share of the screen's width a line may take.
    static constexpr float LINE_WIDTH_SHARE = 0.94f;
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
    /// A heading with one wrapped block of text.
    void addData(const std::string& key);

    /// Moves the roll on and ends the screen after ROLL_SECONDS.
    void update(float dt) override;
    /// The black covers the new screen and the roll is laid out again for its width.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;
    /// Where the roll's origin ends, above the screen's bottom edge: the last line is then
    /// END_MARGIN beyond the top edge.
    float getRollEnd() const;

    engine::Node* getRoll() const { return roll_; }
    /// How far below the roll's origin the next line goes.
    float getOffset() const { return offset_; }

private:
    /// The logo and every section, from the top, for the screen's width.
    void layOutRoll();
    /// False, and nothing added, when the section's heading is empty.
    bool addHeading(const std::string& key);
    void addLine(const std::string& text);
    std::string derived(const std::string& key, const char* part) const;

    const Loc::I18NBundle* texts_ = nullptr;
    engine::Node* roll_ = nullptr;
    /// Seconds of the roll so far.
    float elapsed_ = 0;
    bool finished_ = false;
    float offset_ = FIRST_OFFSET;
};

}  // namespace Tavrino
