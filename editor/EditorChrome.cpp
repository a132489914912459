#include "editor/EditorChrome.h"

#include <algorithm>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"

namespace Tavrino {

namespace {

constexpr engine::Color4B BUTTON{255, 210, 63, 255};
constexpr engine::Color4B BUTTON_LIT{255, 140, 26, 255};
constexpr engine::Color4B BUTTON_EDGE{74, 42, 23, 255};
/// The button's outline, in design units.
constexpr float EDGE = 3;

}  // namespace

EditorChrome* EditorChrome::create() { return engine::createNode<EditorChrome>(); }

void EditorChrome::clear() {
    removeAllChildren();
    buttons.clear();
}

void EditorChrome::plate(const engine::Rect& rect, const engine::Color4B& color) {
    auto* layer = engine::ColorLayer::create(color, rect.size.width, rect.size.height);
    layer->setPosition(rect.origin);
    addChild(layer);
}

engine::Label* EditorChrome::text(const std::string& words, engine::Vec2 at, float width, float fontSize,
                                  const engine::Color3B& color) {
    engine::Label* label = engine::Label::createWithTTF(words, FONT, fontSize, engine::Size(width, 0));
    label->setTextColor(engine::Color4B{color.r, color.g, color.b, 255});
    label->setAnchorPoint(engine::Vec2(0, 1));
    label->setPosition(at);
    addChild(label);
    return label;
}

void EditorChrome::button(const engine::Rect& rect, const std::string& words, bool lit, std::function<void()> action,
                          float fontSize) {
    plate(rect, BUTTON_EDGE);
    plate(engine::Rect(rect.origin + engine::Vec2(EDGE, EDGE),
                       engine::Size(rect.size.width - 2 * EDGE, rect.size.height - 2 * EDGE)),
          lit ? BUTTON_LIT : BUTTON);
    engine::Label* label = engine::Label::createWithTTF(words, FONT, fontSize);
    label->setTextColor(engine::Color4B{INK.r, INK.g, INK.b, 255});
    label->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    label->setPosition(engine::Vec2(rect.getMidX(), rect.getMidY()));
    const engine::Size room(rect.size.width - 6 * EDGE, rect.size.height - 2 * EDGE);
    const engine::Size size = label->getContentSize();
    if (size.width > room.width || size.height > room.height) {
        label->setScale(std::min(room.width / size.width, room.height / size.height));
    }
    addChild(label);
    area(rect, std::move(action));
}

void EditorChrome::area(const engine::Rect& rect, std::function<void()> action) {
    buttons.push_back({rect, std::move(action)});
}

bool EditorChrome::press(engine::Vec2 point) const {
    for (auto button = buttons.rbegin(); button != buttons.rend(); ++button) {
        if (!button->rect.containsPoint(point)) continue;
        // A copy: the action may build the buttons anew.
        const std::function<void()> action = button->action;
        action();
        return true;
    }
    return false;
}

}  // namespace Tavrino
