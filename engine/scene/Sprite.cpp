/*
 * Draws a frame as one textured quad, whatever source it came from. Images, textures and names are
 * first turned into a SpriteFrame, or null when that fails, and end in setSpriteFrame, which also
 * resets the content size. Failures thus travel as null and are handled in draw. There the kept
 * pixels are placed within the untrimmed picture, mirrored, scaled to the content size and then
 * transformed.
 */
#include "engine/scene/Sprite.h"

#include <tuple>
#include <utility>

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

SDL_FPoint toPoint(Vec2 p) { return {p.x, p.y}; }

}  // namespace

Sprite* Sprite::create() { return createNode<Sprite>(); }

Sprite* Sprite::create(const std::string& imageAssetPath) {
    Texture* texture = TextureCache::getInstance().addImage(imageAssetPath);
    return createWithSpriteFrame(texture ? SpriteFrame::create(texture) : nullptr);
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return createNode<Sprite>(frame); }

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWithSpriteFrame(texture ? SpriteFrame::create(texture) : nullptr);
}

bool Sprite::init() { return init(nullptr); }

bool Sprite::init(SpriteFrame* frame) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSpriteFrame(frame);
    return true;
}

// Overwrites any content size set earlier, so a caller wanting its own size has to set it after
// this call.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame ? frame->getOriginalSize() : MISSING_SIZE);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    setSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName));
}

void Sprite::setTexture(const std::string& imageAssetPath) {
    Texture* texture = TextureCache::getInstance().addImage(imageAssetPath);
    // A failed load empties the sprite; the previous picture does not stay.
    setSpriteFrame(texture ? SpriteFrame::create(texture) : nullptr);
}

void Sprite::draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) {
    const Size& size = getContentSize();
    if (isMissing()) {
        if (!Log::isVerbose()) return;
        // Authors see what is missing: a magenta box where the picture should be.
        Texture* placeholder = TextureCache::getInstance().getPlaceholder();
        const SDL_FPoint corners[4] = {toPoint(transform.apply(Vec2(0, 0))), toPoint(transform.apply(Vec2(size.width, 0))),
                                       toPoint(transform.apply(Vec2(0, size.height))),
                                       toPoint(transform.apply(Vec2(size.width, size.height)))};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        renderer.drawQuad(placeholder, BlendMode::NORMAL, corners, uv, SDL_Color{255, 255, 255, color.a});
        return;
    }

    const Texture* texture = frame_->getTexture();
    const SDL_Rect& rect = frame_->getPixelRect();
    const Size& original = frame_->getOriginalSize();
    const Vec2& trim = frame_->getTrimOffset();

    // The kept pixels in the untrimmed picture's space (y up), stretched to the content size.
    float sx = original.width > 0 ? size.width / original.width : 0;
    // A picture side of zero gives scale zero, which collapses the quad and avoids a division by
    // zero.
    float sy = original.height > 0 ? size.height / original.height : 0;
    float left = trim.x, right = trim.x + rect.w;
    // Turns the downward trim offset into upward coordinates: an original height of 100, a trim of
    // 10 and 60 kept rows give top = 90 and bottom = 30.
    float top = original.height - trim.y, bottom = top - rect.h;
    float u0 = static_cast<float>(rect.x) / texture->getPixelWidth();
    float u1 = static_cast<float>(rect.x + rect.w) / texture->getPixelWidth();
    float v0 = static_cast<float>(rect.y) / texture->getPixelHeight();
    float v1 = static_cast<float>(rect.y + rect.h) / texture->getPixelHeight();
    if (flippedX_) {
        // Mirrors about the middle of the untrimmed picture, so the trimmed margins change sides
        // too: 10 to 70 in a width of 100 becomes 30 to 90. The pair is computed before either
        // variable is assigned. Swapping u0 and u1 then mirrors the pixels themselves.
        std::tie(left, right) = std::pair(original.width - right, original.width - left);
        std::swap(u0, u1);
    }
    if (flippedY_) {
        std::tie(bottom, top) = std::pair(original.height - top, original.height - bottom);
        std::swap(v0, v1);
    }
    // Scaling has to follow the flips, which measure against the original size in unscaled units.
    left *= sx;
    right *= sx;
    bottom *= sy;
    top *= sy;

    const SDL_FPoint corners[4] = {toPoint(transform.apply(Vec2(left, bottom))), toPoint(transform.apply(Vec2(right, bottom))),
                                   toPoint(transform.apply(Vec2(left, top))), toPoint(transform.apply(Vec2(right, top)))};
    // Follows the order of corners: bottom-left, bottom-right, top-left, top-right. The bottom
    // pair takes v1, the lower edge in the image.
    const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u0, v0}, {u1, v0}};
    renderer.drawQuad(texture, blend_, corners, uv, SDL_Color{color.r, color.g, color.b, color.a});
}

}  // namespace engine
