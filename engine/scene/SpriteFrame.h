#pragma once

#include <SDL.h>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/scene/Texture.h"

namespace engine {

/// A named piece of a texture: the pixels it takes in the image and the size of the
/// untrimmed picture it came from, so a trimmed frame still lays out like the original.
class SpriteFrame : public Ref {
public:
    /// `pixelRect` is in image pixels, y down from the top; `originalSize` the untrimmed
    /// picture; `trimOffset` where the kept pixels start in it (from its top-left). Autoreleased.
    static SpriteFrame* create(Texture* texture, const SDL_Rect& pixelRect, Size originalSize, Vec2 trimOffset);
    /// The whole texture as one frame.
    static SpriteFrame* create(Texture* texture);

    Texture* getTexture() const { return texture_.get(); }
    const SDL_Rect& getPixelRect() const { return rect_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const Vec2& getTrimOffset() const { return trimOffset_; }

private:
    SpriteFrame(Texture* texture, const SDL_Rect& rect, Size originalSize, Vec2 trimOffset);

    RefPtr<Texture> texture_;
    SDL_Rect rect_;
    Size originalSize_;
    Vec2 trimOffset_;
};

}  // namespace engine
