/*
 * Shows one of three faces, and an optional title, inside a holder node that carries the press
 * zoom, so the button's own scale stays free for the game. Loading a picture or changing the size
 * leads to a new layout, while a change of press state picks the face and starts the zoom. Title
 * settings are stored as well as passed to the label, because the label is made only once there is
 * text. The faces are created in init, which must succeed before pictures are loaded or nine-patch
 * settings changed.
 */
#include "engine/ui/Button.h"

#include "engine/action/ScaleActions.h"
#include "engine/scene/Label.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

namespace {

/// Tags the press zoom so that a release replaces a zoom still running.
constexpr int ZOOM_ACTION_TAG = 0x200b;

}  // namespace

Button* Button::create() { return createNode<Button>(); }

Button* Button::create(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage, TextureResType type) {
    return createNode<Button>(normalImage, pressedImage, disabledImage, type);
}

// Empty names still create all three faces, so pictures can be loaded later.
bool Button::init() { return init("", "", "", TextureResType::LOCAL); }

bool Button::init(const std::string& normalImage, const std::string& pressedImage, const std::string& disabledImage,
                  TextureResType type) {
    if (!Widget::init()) return false;
    holder_ = Node::create();
    // With the anchor in the middle the zoom grows evenly to all sides.
    holder_->setAnchorPoint(Vec2(0.5f, 0.5f));
    holder_->setCascadeOpacityEnabled(true);
    holder_->setCascadeColorEnabled(true);
    addChild(holder_, -1);
    // Loops over the addresses of the members, so that each new picture is stored in its field.
    for (WidgetPicture** face : {&normalFace_, &pressedFace_, &disabledFace_}) {
        *face = WidgetPicture::create();
        holder_->addChild(*face);
    }
    setTouchEnabled(true);
    loadTextures(normalImage, pressedImage, disabledImage, type);
    return true;
}

void Button::loadTextures(const std::string& normalImage, const std::string& pressedImage,
                          const std::string& disabledImage, TextureResType type) {
    loadTextureNormal(normalImage, type);
    loadTexturePressed(pressedImage, type);
    loadTextureDisabled(disabledImage, type);
}

void Button::loadTextureNormal(const std::string& image, TextureResType type) {
    normalFace_->load(image, type);
    updateContentSizeFromNatural();
    showFaceOfState();
}

void Button::loadTexturePressed(const std::string& image, TextureResType type) {
    pressedFace_->load(image, type);
    // The natural size comes from the normal face alone, so this picture only needs the layout
    // applied again.
    onSizeChanged();
    // A pressed picture loaded while the button is held has to replace the normal face at once.
    showFaceOfState();
}

void Button::loadTextureDisabled(const std::string& image, TextureResType type) {
    disabledFace_->load(image, type);
    onSizeChanged();
    showFaceOfState();
}

void Button::setScale9Enabled(bool enabled) {
    if (enabled == scale9Enabled_) return;
    scale9Enabled_ = enabled;
    for (WidgetPicture* face : {normalFace_, pressedFace_, disabledFace_}) face->setScale9Enabled(enabled);
    setStretchedToCustomSize(enabled);
}

void Button::setCapInsets(const Rect& capInsets) {
    capInsets_ = capInsets;
    for (WidgetPicture* face : {normalFace_, pressedFace_, disabledFace_}) face->setCapInsets(capInsets);
}

void Button::setPressedActionEnabled(bool enabled) {
    pressedActionEnabled_ = enabled;
    // Without this reset, a button switched off in mid-press would stay at its zoomed scale, as
    // later state changes no longer call zoomTo.
    if (!enabled) {
        holder_->stopActionByTag(ZOOM_ACTION_TAG);
        holder_->setScale(1);
    }
}

Size Button::getNaturalSize() const { return normalFace_->getPictureSize(); }

void Button::onSizeChanged() {
    // Called from Widget::setContentSize, which may run before the faces exist.
    if (!holder_) return;
    const Size& size = getContentSize();
    holder_->setContentSize(size);
    // For a size of 120 x 40 the holder sits at (60, 20) in the button, and the faces and title at
    // (60, 20) in the holder, which has the same size.
    holder_->setPosition(Vec2(size.width / 2, size.height / 2));
    for (WidgetPicture* face : {normalFace_, pressedFace_, disabledFace_}) {
        face->setContentSize(size);
        face->setPosition(Vec2(size.width / 2, size.height / 2));
    }
    if (titleLabel_) titleLabel_->setPosition(Vec2(size.width / 2, size.height / 2));
}

// Disabled wins over highlighted: a disabled button without a disabled picture shows the normal
// face, even if it has a pressed one.
WidgetPicture* Button::getCurrentFace() const {
    if (!isEnabled() && disabledFace_->hasPicture()) return disabledFace_;
    if (isEnabled() && isHighlighted() && pressedFace_->hasPicture()) return pressedFace_;
    return normalFace_;
}

void Button::showFaceOfState() {
    WidgetPicture* current = getCurrentFace();
    for (WidgetPicture* face : {normalFace_, pressedFace_, disabledFace_}) face->setVisible(face == current);
}

void Button::onPressStateChanged() {
    if (!holder_) return;
    showFaceOfState();
    // With the default zoom scale the target is 1 + 0.1 = 1.1 while held; a button disabled in
    // mid-press goes back to 1.
    if (pressedActionEnabled_) zoomTo(isHighlighted() && isEnabled() ? 1 + zoomScale_ : 1);
}

void Button::zoomTo(float scale) {
    // Must come before the comparison below. If a release follows a press before the zoom has
    // moved, the scale is still 1 and no new zoom is needed, but the old one would go on to 1.1.
    holder_->stopActionByTag(ZOOM_ACTION_TAG);
    if (holder_->getScaleX() == scale && holder_->getScaleY() == scale) return;
    Action* zoom = ScaleTo::create(ZOOM_SECONDS, scale);
    zoom->setTag(ZOOM_ACTION_TAG);
    holder_->runAction(zoom);
}

void Button::setTitleText(const std::string& text) {
    titleText_ = text;
    if (titleLabel_) {
        titleLabel_->setString(text);
    } else {
        createTitleIfNeeded();
    }
}

void Button::setTitleFontName(const std::string& fontAssetPath) {
    titleFontName_ = fontAssetPath;
    if (titleLabel_) titleLabel_->setFontName(fontAssetPath);
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    if (titleLabel_) titleLabel_->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (titleLabel_) titleLabel_->setTextColor(Color4B(color, 255));
}

// Does nothing once a label exists, so callers may call it freely. A new label takes the stored
// font, size and colour, including those set before there was any text.
void Button::createTitleIfNeeded() {
    if (titleLabel_ || titleText_.empty()) return;
    titleLabel_ = Label::createWithTTF(titleText_, titleFontName_, titleFontSize_);
    titleLabel_->setAnchorPoint(Vec2(0.5f, 0.5f));
    titleLabel_->setTextColor(Color4B(titleColor_, 255));
    holder_->addChild(titleLabel_, 1);
    // Gives the new label its place in the centre, which earlier layouts skipped.
    onSizeChanged();
}

Widget* Button::createCloneInstance() const { return Button::create(); }

void Button::copySpecialProperties(const Widget& source) {
    Widget::copySpecialProperties(source);
    const auto* button = dynamic_cast<const Button*>(&source);
    if (!button) return;
    // The base already copied the size settings, which the nine-patch switch would disturb.
    scale9Enabled_ = button->scale9Enabled_;
    capInsets_ = button->capInsets_;
    normalFace_->copyPicture(*button->normalFace_);
    pressedFace_->copyPicture(*button->pressedFace_);
    disabledFace_->copyPicture(*button->disabledFace_);
    zoomScale_ = button->zoomScale_;
    pressedActionEnabled_ = button->pressedActionEnabled_;
    titleText_ = button->titleText_;
    titleFontName_ = button->titleFontName_;
    titleFontSize_ = button->titleFontSize_;
    titleColor_ = button->titleColor_;
    // Needs the title fields copied above. It does not update an existing label, so this relies on
    // a target that has no title yet, such as a fresh clone.
    createTitleIfNeeded();
    // The copied pictures decide which faces can be shown, so the choice is made again.
    showFaceOfState();
}

}  // namespace engine
