#include "shell/ui/CommonButton.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

const engine::Color4B SHADOW_COLOR(149, 30, 2, 255);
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
    label_->setAnchorPoint(Vec2(0.5f, 0.5f));
    applyShadow();
    layOutContent();
}

void CommonButton::setIcon(engine::ImageView* icon) {
    if (icon_) icon_->removeFromParentAndCleanup(true);
    icon_ = icon;
    if (!icon_) return;
    if (rescaleToRatio_) {
        iconBaseScale_ = icon_->getScale();
        icon_->setScale(iconBaseScale_ * scaleFactor_);
    }
    // Laid out at the size it is drawn, so that icon and label never overlap.
    layOutContent();
    getFaceHolder()->addChild(icon_);
}

void CommonButton::setLabelCoeff(float coeff) {
    labelCoeff_ = coeff;
    if (!label_) return;
    label_->setFontSize(labelFontSize());
    // A wider label moves the group's centre.
    layOutContent();
}

void CommonButton::setRealContentSize(const Size& size) {
    realContentSize_ = size;
    setContentSize(Size(size.width * scaleFactor_, size.height * scaleFactor_));
}

void CommonButton::setRescaleToRatio(bool rescaleToRatio) {
    if (rescaleToRatio) rescaleToRatio_ = true;
}

void CommonButton::setScale(float scale) {
    scaleFactor_ = scale > 1 ? scale : 1;
    if (!rescaleToRatio_) {
        engine::Button::setScale(scale);
        return;
    }
    setRealContentSize(realContentSize_);
    engine::Button::setScale(scale > 1 ? 1 / scale : 1);
    if (label_) applyShadow();
}

void CommonButton::setContentSize(const Size& size) {
    engine::Button::setContentSize(size);
    if (!label_ && !icon_) return;
    // The font follows the new height before the layout, which centres the label by its width.
    if (label_) label_->setFontSize(labelFontSize());
    layOutContent();
}

float CommonButton::labelFontSize() const { return getContentSize().height * LABEL_HEIGHT_SHARE * labelCoeff_; }

void CommonButton::applyShadow() {
    const float drop = rescaleToRatio_ ? SHADOW_DROP * scaleFactor_ : SHADOW_DROP;
    label_->enableShadow(SHADOW_COLOR, Size(0, -drop));
}

void CommonButton::layOutIconAndLabel() {
    const Size& size = getContentSize();
    const float iconWidth = TTU::getRealSpriteSize(icon_).width;
    const float textWidth = label_->getContentSize().width;
    const float groupWidth = iconWidth + ICON_GAP + textWidth;
    icon_->setPosition(Vec2((iconWidth + size.width - groupWidth) * 0.5f, size.height * 0.5f));
    label_->setPosition(Vec2((groupWidth + size.width - textWidth) * 0.5f, size.height * 0.5f + LABEL_RAISE));
}

void CommonButton::layOutContent() {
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
