/*
 * Lays out a nine-patch button with an optional icon and an optional tick mark. Sizes and scales
 * pass through rescale_, which turns a real size into the content size and a wanted scale into the
 * node's own scale. The tick follows each change of content size, but the icon is placed once, in
 * setIcon, from the size, paddings and direction of that moment. Setters that affect the icon
 * therefore have to be called before setIcon, and setup keeps to that order.
 */
#include "shell/ui/UIElementContainer.h"

#include "engine/ui/ImageView.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

const engine::Rect BORDER_INSETS(15, 15, 1, 1);
const engine::Rect WINDOW_INSETS(17, 17, 1, 1);

}  // namespace

UIElementContainer* UIElementContainer::create() { return engine::createNode<UIElementContainer>(); }

UIElementContainer* UIElementContainer::createContainer(const Size& size, float scale, ContainerType type,
                                                        engine::Node* icon, float iconHeight, bool okIcon,
                                                        bool rescaleToRatio) {
    UIElementContainer* container = create();
    if (!container) return nullptr;
    container->setup(size, scale, type, icon, iconHeight, okIcon, rescaleToRatio);
    return container;
}

bool UIElementContainer::init() {
    if (!engine::Button::init()) return false;
    setScale9Enabled(true);
    setPressedActionEnabled(false);
    return true;
}

void UIElementContainer::setup(const Size& size, float scale, ContainerType type, engine::Node* icon, float iconHeight,
                               bool okIcon, bool rescaleToRatio) {
    // The tick is placed here for a size that isn't set yet; setRealContentSize below moves it to
    // the final corner.
    setOkIconEnabled(okIcon);
    setContainerType(type);
    setRescaleToRatio(rescaleToRatio);
    setRealContentSize(size);
    setScale(scale);
    // The icon comes last because setIcon reads the content size and the scale factor, which the
    // calls above settle. It is fitted to its height first, since setIcon then adjusts that scale
    // through drawFiner.
    if (icon) {
        TTU::setProportionalHeight(icon, iconHeight);
        setIcon(icon);
    }
}

void UIElementContainer::setContainerType(ContainerType type) {
    containerType_ = type;
    switch (type) {
        case ContainerType::BORDER:
            setCapInsets(BORDER_INSETS);
            loadTextureNormal(BORDER_IMAGE);
            break;
        case ContainerType::BORDER_YELLOW:
            setCapInsets(BORDER_INSETS);
            loadTextureNormal(BORDER_YELLOW_IMAGE);
            break;
        case ContainerType::WINDOW:
            setCapInsets(WINDOW_INSETS);
            loadTextureNormal(WINDOW_IMAGE);
            break;
    }
}

void UIElementContainer::setAbsPadding(float padding) { absPadding_ = padding; }

void UIElementContainer::setCenterPadding(float padding) { centerPadding_ = padding; }

void UIElementContainer::setIconDirection(IconDirection direction) { iconDirection_ = direction; }

void UIElementContainer::setForceCenteredIcon(bool centered) { forceCenteredIcon_ = centered; }

void UIElementContainer::setRescaleToRatio(bool rescaleToRatio) {
    // Passing false does nothing, so it can't undo an earlier true.
    if (rescaleToRatio) rescale_.switchOn();
}

void UIElementContainer::setRealContentSize(const Size& size) { setContentSize(rescale_.setRealContentSize(size)); }

void UIElementContainer::setScale(float scale) {
    const float nodeScale = rescale_.setScale(scale);
    // In the mode the content size depends on the scale, so it is worked out again from the real
    // size: 200x80 at scale 1.5 is laid out as 300x120. Without this the layout would keep the
    // size of the former scale.
    if (rescale_.isOn()) setRealContentSize(rescale_.getRealContentSize());
    // The base class gets the scale returned by rescale_, which in the mode isn't the one the
    // caller asked for.
    engine::Button::setScale(nodeScale);
}

void UIElementContainer::setContentSize(const Size& size) {
    // Both are checked because the tick can be enabled and still be null when its image couldn't
    // be created.
    if (okIconEnabled_ && okIcon_) okIcon_->setPosition(Vec2(size.width, size.height));
    engine::Button::setContentSize(size);
}

void UIElementContainer::setIcon(engine::Node* icon) {
    if (icon_) icon_->removeFromParentAndCleanup(true);
    icon_ = icon;
    if (!icon_) return;
    // Without the mode the paddings follow the interface scale instead.
    const float unit = rescale_.isOn() ? rescale_.getScaleFactor() : TTU::getInterfaceScale();
    rescale_.drawFiner(*icon_);
    const Size& size = getContentSize();
    switch (iconDirection_) {
        case IconDirection::TOP:
            icon_->setAnchorPoint(forceCenteredIcon_ ? Vec2(0.5f, 0.5f) : Vec2(0.5f, 1));
            // Measured down from the top edge: with a unit of 1.5 and the default padding of 35
            // the icon sits 52.5 below it.
            icon_->setPosition(Vec2(size.width * 0.5f, size.height - unit * absPadding_));
            break;
        case IconDirection::CENTER:
            // The anchor is left as the icon brought it, so forceCenteredIcon_ has no effect in
            // this direction.
            icon_->setPosition(Vec2(size.width / 2, size.height / 2 + unit * centerPadding_));
            break;
        // Takes LEFT as well as values outside the enum, so an unknown direction still gives a
        // placed icon.
        default:
            icon_->setAnchorPoint(forceCenteredIcon_ ? Vec2(0.5f, 0.5f) : Vec2(0, 0.5f));
            icon_->setPosition(Vec2(unit * absPadding_, size.height * 0.5f));
            break;
    }
    addChild(icon_);
}

void UIElementContainer::setOkIconEnabled(bool enabled) {
    okIconEnabled_ = enabled;
    if (!enabled) {
        if (okIcon_) okIcon_->setVisible(false);
        return;
    }
    if (!okIcon_) {
        okIcon_ = engine::ImageView::create(TICK_IMAGE);
        if (!okIcon_) return;
        // Anchored at three quarters, the tick reaches a quarter of its size past the corner: of
        // its width of 55, 13.75 lies outside.
        okIcon_->setAnchorPoint(Vec2(0.75f, 0.75f));
        TTU::setProportionalWidth(okIcon_, TICK_WIDTH);
        addChild(okIcon_, 1);
    } else {
        okIcon_->setVisible(true);
    }
    // Sizes set while the tick was hidden didn't move it, so the size is applied again to bring it
    // to the present corner.
    setRealContentSize(rescale_.getRealContentSize());
}

}  // namespace Tavrino
