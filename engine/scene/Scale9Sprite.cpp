/*
 * Draws one picture as up to nine quads on a 4 × 4 grid of cuts. The create functions all reach
 * init through createWithSpriteFrame, and init alone takes the content size from the frame.
 * Nothing is cached between frames: each draw turns the insets into cap sizes, cuts both sides of
 * the content with them and pairs the cuts with texture coordinates, so a new size, frame or inset
 * shows at the next draw.
 */
#include "engine/scene/Scale9Sprite.h"

#include <algorithm>
#include <array>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

/// The widths of the left and right caps and the heights of the top and bottom caps, in pixels.
struct Caps {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Each far edge is clamped from the near edge onwards, so no cap is negative and two opposite caps
// never exceed the picture. Insets starting at x = 10 with width 80 on a 60-pixel picture give x0
// = 10 and x1 = 60, so the left cap is 10 and the right cap 0.
Caps capsOf(const SDL_Rect& pixels, const Rect& insets) {
    const auto width = static_cast<float>(pixels.w);
    const auto height = static_cast<float>(pixels.h);
    // Tested before the clamps, which would turn an all-zero rectangle into a left cap of 0 and a
    // right cap as wide as the picture.
    if (insets.size.width <= 0 || insets.size.height <= 0) return {width / 3, width / 3, height / 3, height / 3};
    float x0 = std::clamp(insets.getMinX(), 0.0f, width);
    float x1 = std::clamp(insets.getMaxX(), x0, width);
    float y0 = std::clamp(insets.getMinY(), 0.0f, height);
    float y1 = std::clamp(insets.getMaxY(), y0, height);
    return {x0, width - x1, y0, height - y1};
}

/// The four cut positions along one side of the content, from 0 to `length`: the caps keep
/// their size unless together they are longer than the side, then both shrink alike.
std::array<float, 4> cutsAlong(float length, float first, float last) {
    length = std::max(length, 0.0f);
    float caps = first + last;
    // The length is at least 0 here, so caps is positive whenever the division runs. Two caps of
    // 29 on a side of 29 shrink by 0.5 to 14.5 each; the cuts become 0, 14.5, 14.5, 29 and the
    // middle has no extent.
    if (caps > length) {
        float shrink = length / caps;
        first *= shrink;
        last *= shrink;
    }
    return {0, first, length - last, length};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& imageAssetPath, const Rect& capInsets) {
    Texture* texture = TextureCache::getInstance().addImage(imageAssetPath);
    return createWithSpriteFrame(texture ? SpriteFrame::create(texture) : nullptr, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance().getSpriteFrameByName(frameName), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return createNode<Scale9Sprite>(frame, capInsets);
}

bool Scale9Sprite::init(SpriteFrame* frame, const Rect& capInsets) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSpriteFrame(frame, capInsets);
    // A trimmed frame starts at its untrimmed size, although draw spreads only the kept pixels
    // over it.
    setContentSize(frame ? frame->getOriginalSize() : Sprite::MISSING_SIZE);
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    frame_ = frame;
    capInsets_ = capInsets;
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) {
    const Texture* texture = nullptr;
    SDL_Rect pixels{};
    // Stays all zero for the placeholder, so the cuts are 0, 0, length, length and only the centre
    // piece has an area.
    Caps caps;
    SDL_Color tint{color.r, color.g, color.b, color.a};
    if (isMissing()) {
        if (!Log::isVerbose()) return;
        // Authors see what is missing: the placeholder's centre stretched over the whole node.
        texture = TextureCache::getInstance().getPlaceholder();
        if (!texture) return;
        pixels = {0, 0, texture->getPixelWidth(), texture->getPixelHeight()};
        tint = {255, 255, 255, color.a};
    } else {
        texture = frame_->getTexture();
        pixels = frame_->getPixelRect();
        caps = capsOf(pixels, capInsets_);
    }

    const Size& size = getContentSize();
    const std::array<float, 4> xs = cutsAlong(size.width, caps.left, caps.right);
    // Node space has y up, so the rows start with the picture's bottom cap.
    const std::array<float, 4> ys = cutsAlong(size.height, caps.bottom, caps.top);
    const auto textureWidth = static_cast<float>(texture->getPixelWidth());
    const auto textureHeight = static_cast<float>(texture->getPixelHeight());
    const float left = static_cast<float>(pixels.x), top = static_cast<float>(pixels.y);
    const float right = left + static_cast<float>(pixels.w), bottom = top + static_cast<float>(pixels.h);
    // Uses the full cap sizes even when cutsAlong has shrunk them, so small corners show their
    // whole picture squeezed and not cropped.
    const std::array<float, 4> us = {left / textureWidth, (left + caps.left) / textureWidth,
                                     (right - caps.right) / textureWidth, right / textureWidth};
    // Runs from the picture's bottom edge to its top, because v grows downwards while ys grows
    // upwards.
    const std::array<float, 4> vs = {bottom / textureHeight, (bottom - caps.bottom) / textureHeight,
                                     (top + caps.top) / textureHeight, top / textureHeight};

    // Every piece's corners come from the same transformed grid, so neighbours meet without seams.
    SDL_FPoint grid[4][4];
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            Vec2 p = transform.apply(Vec2(xs[column], ys[row]));
            grid[row][column] = {p.x, p.y};
        }
    }
    for (int row = 0; row < 3; ++row) {
        // A cap of zero or a vanished middle leaves two equal cuts, and such an empty row or
        // column yields no quad.
        if (ys[row + 1] <= ys[row]) continue;
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] <= xs[column]) continue;
            const SDL_FPoint corners[4] = {grid[row][column], grid[row][column + 1], grid[row + 1][column],
                                           grid[row + 1][column + 1]};
            const SDL_FPoint uv[4] = {{us[column], vs[row]}, {us[column + 1], vs[row]}, {us[column], vs[row + 1]},
                                      {us[column + 1], vs[row + 1]}};
            renderer.drawQuad(texture, BlendMode::NORMAL, corners, uv, tint);
        }
    }
}

}  // namespace engine
