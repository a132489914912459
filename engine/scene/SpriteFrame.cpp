/*
 * Builds autoreleased frames that hold a reference to their texture; a caller that keeps a frame
 * needs its own reference, such as a RefPtr.
 */
#include "engine/scene/SpriteFrame.h"

namespace engine {

SpriteFrame::SpriteFrame(Texture* texture, const SDL_Rect& rect, Size originalSize, Vec2 trimOffset)
    : texture_(texture), rect_(rect), originalSize_(originalSize), trimOffset_(trimOffset) {}

SpriteFrame* SpriteFrame::create(Texture* texture, const SDL_Rect& pixelRect, Size originalSize, Vec2 trimOffset) {
    auto* frame = new SpriteFrame(texture, pixelRect, originalSize, trimOffset);
    frame->autorelease();
    return frame;
}

SpriteFrame* SpriteFrame::create(Texture* texture) {
    // A null texture gives a frame of size zero, not a null frame.
    int w = texture ? texture->getPixelWidth() : 0;
    int h = texture ? texture->getPixelHeight() : 0;
    return create(texture, SDL_Rect{0, 0, w, h}, Size(static_cast<float>(w), static_cast<float>(h)), Vec2());
}

}  // namespace engine
