#include "shell/ui/CommonButton.h"

#include <algorithm>

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

/// Dark brown letters read on both faces, the yellow and the orange; white ones vanished on them.
const engine::Color4B LABEL_COLOR(TextColors::INK, 255);
/// A pale lip under the letters, as if pressed into the face.
const engine::Color4B SHADOW_COLOR(255, 244, 204, 255);
/// The shadow's drop below the text, before the scale factor.
constexpr float SHADOW_DROP = 2;

}  // namespace

CommonButton* CommonButton::create() { return engine::createNode<CommonButton>(); }

CommonButton* CommonButton::createButton(const Size& size, const std::string& text, float scale, Color color,
                                         engine::ImageView* icon, float iconBound, PreferredBound preferredBound,
                                         bool rescaleToRatio) {
    CommonButton* button = create();
    if (!button) return nullptr;
    button->initWithColor(color);
    button->setRescaleToRatio(rescaleToRatio);
    button->setRealContentSize(size);
    if (!text.empty()) button->setText(text);
    button->setScale(scale);
    if (icon) {
        // The bound is in real units: with scale 2 in rescale-to-ratio mode, an icon fitted to 50
        // is enlarged to 100 by `setIcon` and covers 50 again once the node is halved.
        if (preferredBound == PreferredBound::WIDTH) {
            TTU::setProportionalWidth(icon, iconBound);
        } else if (preferredBound == PreferredBound::HEIGHT) {
            TTU::setProportionalHeight(icon, iconBound);
        }
        button->setIcon(icon);
    }
    return button;
}

bool CommonButton::init() {
    if (!engine::Button::init()) return false;
    setScale9Enabled(true);
    // The 1 by 1 patch at (29, 29) is the part that stretches, which keeps the corners undistorted
    // at larger sizes.
    setCapInsets(engine::Rect(29, 29, 1, 1));
    setZoomScale(PRESS_ZOOM);
    return true;
}

void CommonButton::initWithColor(Color color) {
    switch (color) {
        case Color::YELLOW:
            loadTextureNormal(YELLOW_FACE);
            break;
        case Color::ORANGE:
            loadTextureNormal(ORANGE_FACE);
            break;
    }
}

void CommonButton::setText(const std::string& text) {
    if (!label_) {
        label_ = engine::Text::create("", FONT_FILE, labelFontSize());
        if (!label_) return;
        // In the face holder, which has the button's size and place, so the label shrinks
        // with the face while the button is held.
        getFaceHolder()->addChild(label_);
    }
    label_->setString(text);
    label_->setTextColor(LABEL_COLOR);
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    applyShadow();
    layOutContent();
}

void CommonButton::setIcon(engine::ImageView* icon) {
    if (icon_) icon_->removeFromParentAndCleanup(true);
    icon_ = icon;
    if (!icon_) return;
    // The icon is drawn as finely as the rest of the button before the pair is laid out, so the
    // layout sees the width it covers.
    rescale_.drawFiner(*icon_);
    layOutContent();
    getFaceHolder()->addChild(icon_);
}

void CommonButton::setLabelCoeff(float coeff) {
    labelCoeff_ = coeff;
    if (label_) layOutContent();
}

void CommonButton::setRealContentSize(const Size& size) { setContentSize(rescale_.setRealContentSize(size)); }

void CommonButton::setRescaleToRatio(bool rescaleToRatio) {
    if (rescaleToRatio) rescale_.switchOn();
}

void CommonButton::setScale(float scale) {
    const float nodeScale = rescale_.setScale(scale);
    if (rescale_.isOn()) setRealContentSize(rescale_.getRealContentSize());
    engine::Button::setScale(nodeScale);
    // The shadow's drop is in real units too.
    if (rescale_.isOn() && label_) applyShadow();
}

void CommonButton::setContentSize(const Size& size) {
    engine::Button::setContentSize(size);
    if (!label_ && !icon_) return;
    layOutContent();
}

void CommonButton::onVisibleSizeChanged(const Size& visibleSize) {
    engine::Button::onVisibleSizeChanged(visibleSize);
    if (label_ || icon_) layOutContent();
}

float CommonButton::labelFontSize() const { return getContentSize().height * LABEL_HEIGHT_SHARE * labelCoeff_; }

void CommonButton::applyShadow() {
    label_->enableShadow(SHADOW_COLOR, Size(0, -SHADOW_DROP * rescale_.getUnit()));
}

void CommonButton::layOutIconAndLabel() {
    const Size& size = getContentSize();
    const float iconWidth = TTU::getRealSpriteSize(icon_).width;
    const float textWidth = label_->getContentSize().width;
    // The gap is in real units, like the button's size.
    const float gap = ICON_GAP * rescale_.getUnit();
    const float groupWidth = iconWidth + gap + textWidth;
    icon_->setPosition(Vec2((iconWidth + size.width - groupWidth) * 0.5f, size.height * 0.5f));
    label_->setPosition(Vec2((groupWidth + size.width - textWidth) * 0.5f, size.height * 0.5f + LABEL_RAISE));
}

void CommonButton::fitLabel() {
    label_->setFontSize(labelFontSize());
    const float unit = rescale_.getUnit();
    float room = getContentSize().width - 2 * LABEL_SIDE_MARGIN * unit;
    if (icon_) room -= TTU::getRealSpriteSize(icon_).width + ICON_GAP * unit;
    if (room <= 0) return;
    // A large text size may make the line taller than the face: it then shrinks to the face,
    // raised as it is.
    const float headroom = getContentSize().height - 2 * LABEL_RAISE;
    // Glyphs do not shrink quite in proportion to the font size: a few steps close the gap.
    for (int step = 0; step < 4; ++step) {
        const Size& text = label_->getContentSize();
        if (text.width <= room && text.height <= headroom) return;
        const float fit = std::min(room / text.width, text.height > 0 ? headroom / text.height : 1.0f);
        label_->setFontSize(label_->getFontSize() * fit * 0.99f);
    }
}

void CommonButton::layOutContent() {
    // The font follows the height first: the layout centres the label by its width.
    if (label_) fitLabel();
    const Size& size = getContentSize();
    if (label_ && icon_) {
        layOutIconAndLabel();
    } else if (label_) {
        label_->setPosition(Vec2(size.width / 2, size.height / 2 + LABEL_RAISE));
    } else if (icon_) {
        icon_->setPosition(Vec2(size.width / 2, size.height / 2));
    }
}

}  // namespace Tavrino
