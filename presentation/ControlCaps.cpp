#include "presentation/ControlCaps.h"

#include <algorithm>

#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "shell/ui/TTUSizing.h"
#include "shell/ui/TextColors.h"

namespace Tavrino {

namespace {

constexpr const char* FONT_FILE = "fonts/Neris-Black.otf";
/// Drawn for a row this high; other rows scale every measure alike.
constexpr float DRAWN_ROW = 80;
constexpr float KEY_PADDING = 24;
constexpr float KEY_TEXT_SIZE = 42;
constexpr float BUTTON_TEXT_SIZE = 44;
constexpr float CROSS_HEIGHT = 36;
constexpr float KEY_CAP = 31;

/// The outline brown on the keys' and buttons' light faces: over 10 : 1.
constexpr engine::Color3B KEY_TEXT = TextColors::INK;
/// The green of the A on an Xbox pad, over 4.5 : 1 on the button's light face.
constexpr engine::Color3B XBOX_A{30, 120, 30};

}  // namespace

engine::Text* ControlCaps::text(const std::string& string, float size, const engine::Color3B& color) {
    const float fontScale = TTU::getFontScale();
    engine::Text* made = engine::Text::create(string, FONT_FILE, size * fontScale);
    made->setScale(1 / fontScale);
    made->setColor(color);
    made->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return made;
}

engine::Node* ControlCaps::keyCap(const std::string& name, float height) {
    const float k = height / DRAWN_ROW;
    engine::Text* label = text(name, KEY_TEXT_SIZE * k, KEY_TEXT);
    const float width = std::max(height, TTU::getRealSpriteSize(label).width + 2 * KEY_PADDING * k);
    auto* cap = engine::Scale9Sprite::create("graphics/common/key-cap9.png", engine::Rect(KEY_CAP, KEY_CAP, 1, 1));
    cap->setPreferredSize(engine::Size(width, height));
    // The key's face sits above its darker front edge.
    label->setPosition(width / 2, height * 0.56f);
    cap->addChild(label);
    return cap;
}

engine::Node* ControlCaps::picture(const std::string& image, float height) {
    engine::Sprite* sprite = engine::Sprite::create(image);
    TTU::setProportionalHeight(sprite, height);
    return sprite;
}

engine::Node* ControlCaps::padControl(const std::string& name, engine::PadFamily pad, float height) {
    if (name == STICK) return picture("graphics/common/pad-stick.png", height);
    if (name == DPAD) return picture("graphics/common/pad-dpad.png", height);
    engine::Node* button = picture("graphics/common/pad-button.png", height);
    const engine::Size face = button->getContentSize();
    const float inverse = face.height > 0 ? face.height / height : 1;
    const float k = height / DRAWN_ROW;
    engine::Node* mark = nullptr;
    if (name == CROSS) {
        mark = picture("graphics/common/pad-cross.png", CROSS_HEIGHT * k);
    } else {
        mark = text(name, BUTTON_TEXT_SIZE * k, pad == engine::PadFamily::XBOX ? XBOX_A : KEY_TEXT);
    }
    // The button is scaled to the row; its mark is placed in its own units and scaled back.
    mark->setScale(mark->getScale() * inverse);
    mark->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    mark->setPosition(face.width / 2, face.height * 0.55f);
    button->addChild(mark);
    return button;
}

}  // namespace Tavrino
