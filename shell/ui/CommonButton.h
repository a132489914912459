#pragma once

#include <string>

#include "engine/ui/Button.h"
#include "shell/ui/RescaleToRatio.h"

namespace engine {
class ImageView;
class Text;
}  // namespace engine

namespace Tavrino {

/// The game's one button: a yellow or orange nine-patch face, an optional label in the game's
/// font, dark brown with a pale lip below, and an optional icon left of the label, the two centred as a
/// group. In rescale-to-ratio mode the button is laid out at its real size times its scale and
/// counter-scaled, so its corners, label and shadow are drawn that much finer while it keeps
/// its real size on screen. Sizes are in the parent's design units.
class CommonButton : public engine::Button {
public:
    enum class Color { YELLOW = 0, ORANGE = 1 };
    /// How `createButton` fits the icon: to `iconBound` as its width or as its height; any
    /// other value leaves the icon's size alone.
    enum class PreferredBound { WIDTH = 0, HEIGHT = 1 };

    static constexpr const char* FONT_FILE = "fonts/Neris-Black.otf";
    static constexpr const char* YELLOW_FACE = "graphics/common/button-yellow9.png";
    static constexpr const char* ORANGE_FACE = "graphics/common/button-orange9.png";
    /// The label's font size as a share of the button's content height.
    static constexpr float LABEL_HEIGHT_SHARE = 0.4f;
    /// The label sits this far above the vertical centre, for the optical centre of the font.
    static constexpr float LABEL_RAISE = 7;
    /// The space between icon and label.
    static constexpr float ICON_GAP = 20;
    /// The least room between the label and the face's sides, in real units: a longer text is
    /// drawn smaller rather than past the edge.
    static constexpr float LABEL_SIDE_MARGIN = 18;
    /// How much smaller the face gets while pressed (3 %).
    static constexpr float PRESS_ZOOM = -0.03f;

    static CommonButton* create();
    /// The factory every screen uses: a button of real size `size` with a label (none when
    /// `text` is empty) and an icon (none when null) fitted to `iconBound` along
    /// `preferredBound`. Not added to any parent; the caller attaches the click listener.
    static CommonButton* createButton(const engine::Size& size, const std::string& text, float scale, Color color,
                                      engine::ImageView* icon, float iconBound, PreferredBound preferredBound,
                                      bool rescaleToRatio);

    /// Nine-patch face with cap insets (29, 29, 1, 1) and the press zoom.
    bool init() override;

    /// Shows the face of the colour; an unlisted colour changes nothing.
    virtual void initWithColor(Color color);
    /// Creates the label on first use, then shows the text on it.
    virtual void setText(const std::string& text);
    /// Replaces the icon (the old one is removed from the button).
    virtual void setIcon(engine::ImageView* icon);
    /// Multiplies the label's font size; call only on a button with a label.
    virtual void setLabelCoeff(float coeff);
    /// The size the button should cover on screen; the content size is it times the scale
    /// factor.
    virtual void setRealContentSize(const engine::Size& size);
    /// Switches rescale-to-ratio on; once on it stays on.
    virtual void setRescaleToRatio(bool rescaleToRatio);

    /// In rescale-to-ratio mode: the content becomes the real size times max(s, 1) and the
    /// node is scaled by min(1 / s, 1); otherwise a plain scale.
    void setScale(float scale) override;
    using engine::Button::setScale;
    /// Sets the content size and lays out and re-sizes the label for it.
    void setContentSize(const engine::Size& size) override;
    /// Lays the label out again: after a new text size it is drawn at another size.
    void onVisibleSizeChanged(const engine::Size& visibleSize) override;

    const engine::Size& getRealContentSize() const { return rescale_.getRealContentSize(); }
    float getScaleFactor() const { return rescale_.getScaleFactor(); }
    float getLabelCoeff() const { return labelCoeff_; }
    bool isRescaleToRatio() const { return rescale_.isOn(); }
    /// Null until the first non-empty text.
    engine::Text* getLabel() const { return label_; }
    /// Null until an icon is set.
    engine::ImageView* getIcon() const { return icon_; }

private:
    float labelFontSize() const;
    void applyShadow();
    /// Places icon and label side by side, centred as a group, with ICON_GAP between them.
    void layOutIconAndLabel();
    /// Places the label (with or without icon) or a lone icon for the current content size.
    void layOutContent();
    /// The label's font at its nominal size, or smaller when the text would not fit the face.
    void fitLabel();

    RescaleToRatio rescale_;
    float labelCoeff_ = 1;
    engine::Text* label_ = nullptr;
    engine::ImageView* icon_ = nullptr;
};

}  // namespace Tavrino
