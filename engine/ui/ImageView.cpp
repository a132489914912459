/*
 * Wraps a single picture node as a widget and keeps it filling the content size. Loading a picture
 * offers its size to the base class as the natural size, and size changes come back through
 * onSizeChanged, which resizes and centres the picture. The nine-patch settings live in the
 * picture itself, so init must have created it before they are used.
 */
#include "engine/ui/ImageView.h"

#include "engine/ui/WidgetPicture.h"

namespace engine {

ImageView* ImageView::create() { return createNode<ImageView>(); }

ImageView* ImageView::create(const std::string& image, TextureResType type) {
    return createNode<ImageView>(image, type);
}

bool ImageView::init() { return init("", TextureResType::LOCAL); }

bool ImageView::init(const std::string& image, TextureResType type) {
    if (!Widget::init()) return false;
    picture_ = WidgetPicture::create();
    addChild(picture_, -1);
    loadTexture(image, type);
    return true;
}

void ImageView::loadTexture(const std::string& image, TextureResType type) {
    picture_->load(image, type);
    updateContentSizeFromNatural();
}

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled == picture_->isScale9Enabled()) return;
    picture_->setScale9Enabled(enabled);
    setStretchedToCustomSize(enabled);
}

bool ImageView::isScale9Enabled() const { return picture_->isScale9Enabled(); }

void ImageView::setCapInsets(const Rect& capInsets) { picture_->setCapInsets(capInsets); }

const Rect& ImageView::getCapInsets() const { return picture_->getCapInsets(); }

// Before init has made the picture there is nothing to measure, so a default Size is returned.
Size ImageView::getNaturalSize() const { return picture_ ? picture_->getPictureSize() : Size(); }

void ImageView::onSizeChanged() {
    if (!picture_) return;
    const Size& size = getContentSize();
    picture_->setContentSize(size);
    picture_->setPosition(Vec2(size.width / 2, size.height / 2));
}

Widget* ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget& source) {
    Widget::copySpecialProperties(source);
    // A source of another widget type leaves the picture as it is.
    if (const auto* image = dynamic_cast<const ImageView*>(&source)) picture_->copyPicture(*image->picture_);
}

}  // namespace engine
