/*
 * Loads a picture into a sprite, then hands it to TTU to be given its size.
 */
#include "presentation/ObjectSprite.h"

#include "shell/ui/TTUSizing.h"

namespace Tavrino {

engine::Sprite* ObjectSprite::create(const std::string& image, const engine::Size& size) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    TTU::setSpriteSize(sprite, size);
    return sprite;
}

}  // namespace Tavrino
