/*
 * Draws a progress bar in one of two ways. As a nine-patch, the picture node is visible and
 * layoutPatch resizes it to the filled part; as a plain image, the node stays hidden and only
 * supplies the frame, from which draw cuts the filled part as a textured quad. Percentage,
 * direction, size and nine-patch changes therefore all end in layoutPatch, while draw reads the
 * current values afresh each time.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/render/Renderer.h"
#include "engine/ui/WidgetPicture.h"

namespace engine {

LoadingBar* LoadingBar::create() { return createNode<LoadingBar>(); }

LoadingBar* LoadingBar::create(const std::string& image, float percent) {
    return create(image, TextureResType::LOCAL, percent);
}

LoadingBar* LoadingBar::create(const std::string& image, TextureResType type, float percent) {
    return createNode<LoadingBar>(image, type, percent);
}

bool LoadingBar::init() { return init("", TextureResType::LOCAL, 0); }

bool LoadingBar::init(const std::string& image, TextureResType type, float percent) {
    if (!Widget::init()) return false;
    picture_ = WidgetPicture::create();
    // Hidden from the start, or a plain bar would show the whole picture besides the part that
    // draw cuts out.
    picture_->setVisible(false);
    addChild(picture_, -1);
    loadTexture(image, type);
    setPercent(percent);
    return true;
}

void LoadingBar::loadTexture(const std::string& image, TextureResType type) {
    picture_->load(image, type);
    updateContentSizeFromNatural();
}

void LoadingBar::setPercent(float percent) {
    // Comparing NaN with 0 gives false, so it takes the 0 branch instead of passing through
    // std::min.
    percent_ = percent >= 0 ? std::min(percent, 100.0f) : 0.0f;
    layoutPatch();
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    layoutPatch();
}

void LoadingBar::setScale9Enabled(bool enabled) {
    if (enabled == picture_->isScale9Enabled()) return;
    picture_->setScale9Enabled(enabled);
    setStretchedToCustomSize(enabled);
    // Visibility depends on the nine-patch flag, so the layout is needed even if the content size
    // has not changed.
    layoutPatch();
}

bool LoadingBar::isScale9Enabled() const { return picture_->isScale9Enabled(); }

void LoadingBar::setCapInsets(const Rect& capInsets) { picture_->setCapInsets(capInsets); }

const Rect& LoadingBar::getCapInsets() const { return picture_->getCapInsets(); }

Size LoadingBar::getNaturalSize() const { return picture_ ? picture_->getPictureSize() : Size(); }

void LoadingBar::onSizeChanged() { layoutPatch(); }

// At 25 % of a 200 wide bar the patch is 50 wide, with its centre at x = 25 when it grows from the
// left and at 175 when it grows from the right.
void LoadingBar::layoutPatch() {
    if (!picture_) return;
    const Size& size = getContentSize();
    float shown = size.width * percent_ / 100;
    picture_->setVisible(picture_->isScale9Enabled() && shown > 0);
    picture_->setContentSize(Size(shown, size.height));
    float centreX = direction_ == Direction::LEFT ? shown / 2 : size.width - shown / 2;
    picture_->setPosition(Vec2(centreX, size.height / 2));
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) {
    SpriteFrame* frame = picture_->getSpriteFrame();
    if (picture_->isScale9Enabled() || !frame || !frame->getTexture() || percent_ <= 0) return;

    // The shown part of the untrimmed picture (y up), met with the pixels the frame keeps.
    const Texture* texture = frame->getTexture();
    const SDL_Rect& rect = frame->getPixelRect();
    const Size& original = frame->getOriginalSize();
    const Vec2& trim = frame->getTrimOffset();
    float shown = original.width * percent_ / 100;
    float from = direction_ == Direction::LEFT ? 0 : original.width - shown;
    // A frame may have had transparent borders trimmed off. If the original is 100 wide, the trim
    // 10 and the kept part 80, then 50 % from the left shows 10 to 50, while 5 % lies wholly in
    // the border and draws nothing.
    float left = std::max(from, trim.x);
    float right = std::min(from + shown, trim.x + static_cast<float>(rect.w));
    // Also keeps the divisions by the original size below from dividing by zero.
    if (right <= left || original.width <= 0 || original.height <= 0) return;
    float top = original.height - trim.y;
    float bottom = top - static_cast<float>(rect.h);

    auto textureWidth = static_cast<float>(texture->getPixelWidth());
    auto textureHeight = static_cast<float>(texture->getPixelHeight());
    // Goes from the untrimmed picture back to texture pixels: in the example above, 10 to 50
    // becomes 0 to 40 from the frame's left edge.
    float u0 = (static_cast<float>(rect.x) + left - trim.x) / textureWidth;
    float u1 = (static_cast<float>(rect.x) + right - trim.x) / textureWidth;
    float v0 = static_cast<float>(rect.y) / textureHeight;
    float v1 = static_cast<float>(rect.y + rect.h) / textureHeight;

    const Size& size = getContentSize();
    // The cut is computed in picture units and scaled to the content size only here, so a bar
    // stretched to twice the width still shows the same part of the image.
    float sx = size.width / original.width;
    float sy = size.height / original.height;
    auto corner = [&](float x, float y) {
        Vec2 p = transform.apply(Vec2(x * sx, y * sy));
        return SDL_FPoint{p.x, p.y};
    };
    const SDL_FPoint corners[4] = {corner(left, bottom), corner(right, bottom), corner(left, top), corner(right, top)};
    // Must follow the order of the corners. Texture v runs downwards while y runs up, so the
    // bottom corners take v1.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
    renderer.drawQuad(texture, BlendMode::NORMAL, corners, uv, SDL_Color{color.r, color.g, color.b, color.a});
}

Widget* LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget& source) {
    Widget::copySpecialProperties(source);
    const auto* bar = dynamic_cast<const LoadingBar*>(&source);
    if (!bar) return;
    picture_->copyPicture(*bar->picture_);
    percent_ = bar->percent_;
    direction_ = bar->direction_;
    // The fields were set without their setters, so the patch has to be laid out here.
    layoutPatch();
}

}  // namespace engine
