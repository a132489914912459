/*
 * Makes a picture as a sprite or a button and passes it to one helper that centres, sizes and
 * positions it; adding it to a parent is left to the caller.
 */
#include "shell/MenuImage.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "shell/ui/TTUSizing.h"

namespace Tavrino::MenuImage {

namespace {

void place(engine::Node* node, float height, engine::Vec2 position) {
    node->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    TTU::setProportionalHeight(node, height);
    node->setPosition(position);
}

}  // namespace

engine::Sprite* sprite(const std::string& file, float height, engine::Vec2 position) {
    engine::Sprite* image = engine::Sprite::create(file);
    // An empty sprite takes over, since place and the callers use the result without a null check.
    if (!image) image = engine::Sprite::create();
    place(image, height, position);
    return image;
}

engine::Button* button(const std::string& file, float height, engine::Vec2 position) {
    engine::Button* image = engine::Button::create(file);
    place(image, height, position);
    return image;
}

}  // namespace Tavrino::MenuImage
