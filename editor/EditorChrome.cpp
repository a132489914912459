/*
 * Draws flat plates, labels and buttons as child nodes, and keeps a separate list of rectangles
 * with actions that decides what a press or a step of the focus does. Drawing and pressing meet
 * only in button(), which draws its plates and label and then registers its rectangle through
 * area(). Later entries in the list count as being in front, so the order of calls sets both what
 * is seen on top and what takes a press. The focus methods name a button by its index in that
 * list, so an index holds only until the list is cleared or rebuilt.
 */
#include "editor/EditorChrome.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/ColorLayer.h"
#include "engine/scene/Label.h"

namespace Tavrino {

namespace {

constexpr engine::Color4B BUTTON{255, 210, 63, 255};
constexpr engine::Color4B BUTTON_LIT{255, 140, 26, 255};
constexpr engine::Color4B BUTTON_EDGE{74, 42, 23, 255};
/// The button's outline, in design units.
constexpr float EDGE = 3;
constexpr engine::Color4B RING_DARK{43, 26, 16, 255};
constexpr engine::Color4B RING_LIGHT{255, 255, 255, 255};
/// The focus rim's bands from the button outwards, in design units.
constexpr float RING_INNER = 3, RING_BAND = 7, RING_OUTER = 3;

float distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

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

// The label is handed back so that a caller can read its size and lay out what follows, as the
// autosave offer does.
engine::Label* EditorChrome::text(const std::string& words, engine::Vec2 at, float width, float fontSize,
                                  const engine::Color3B& color) {
    engine::Label* label = engine::Label::createWithTTF(words, FONT, fontSize, engine::Size(width, 0));
    label->setTextColor(engine::Color4B{color.r, color.g, color.b, 255});
    label->setAnchorPoint(engine::Vec2(0, 1));
    label->setPosition(at);
    addChild(label);
    return label;
}

// The edge is a full plate with a smaller one laid over it, so the plates must be added in this
// order, and the label last.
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
    // The words keep three edges free on the left and right and one above and below. On a 200 by
    // 50 button the room is 182 by 44, so a label of 364 by 40 is scaled by min(0.5, 1.1) = 0.5.
    // Words that already fit are never enlarged.
    const engine::Size room(rect.size.width - 6 * EDGE, rect.size.height - 2 * EDGE);
    const engine::Size size = label->getContentSize();
    if (size.width > room.width || size.height > room.height) {
        label->setScale(std::min(room.width / size.width, room.height / size.height));
    }
    addChild(label);
    area(rect, std::move(action));
}

// Registers after whatever is there, so it wins over earlier buttons where they overlap. The
// action must not be empty, as calling an empty std::function throws.
void EditorChrome::area(const engine::Rect& rect, std::function<void()> action) {
    buttons.push_back({rect, std::move(action)});
}

// Searches from the last button added to the first. Once the action has run, the list may have
// changed under the iterator, so the method returns without touching it again.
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

namespace Tavrino {

// Adds plates but no button, so presses and indices stay as they were. The bands reach 13 units
// beyond the rectangle: for one of 100 by 40 their outer sizes are 106 by 46, 120 by 60 and 126 by
// 66.
void EditorChrome::focusRing(const engine::Rect& rect) {
    // Each band as four strips, so that the button inside stays as it is drawn.
    const auto frame = [this, &rect](float from, float width, const engine::Color4B& color) {
        const float left = rect.getMinX() - from - width, bottom = rect.getMinY() - from - width;
        const float across = rect.size.width + 2 * (from + width), up = rect.size.height + 2 * (from + width);
        plate(engine::Rect(left, bottom, across, width), color);
        plate(engine::Rect(left, bottom + up - width, across, width), color);
        // The side strips are shorter by a band's width at each end, as the bottom and top strips
        // already fill the corners.
        plate(engine::Rect(left, bottom + width, width, up - 2 * width), color);
        plate(engine::Rect(left + across - width, bottom + width, width, up - 2 * width), color);
    };
    frame(0, RING_INNER, RING_DARK);
    frame(RING_INNER, RING_BAND, RING_LIGHT);
    frame(RING_INNER + RING_BAND, RING_OUTER, RING_DARK);
}

int EditorChrome::nearestButton(engine::Vec2 point) const {
    int nearest = -1;
    float best = 0;
    for (int i = 0; i < buttonCount(); ++i) {
        const engine::Rect& rect = buttonRect(i);
        const float away = distance(point, engine::Vec2(rect.getMidX(), rect.getMidY()));
        // The first button is taken whatever its distance, as `best` means nothing until then; on
        // a tie the earlier button stays.
        if (nearest < 0 || away < best) nearest = i, best = away;
    }
    return nearest;
}

// Splits the way to each other button's middle into a part along the direction and a part aside
// from it, and takes the lowest cost. `from` must be a valid index, as it is not checked.
int EditorChrome::buttonToward(int from, engine::Vec2 direction) const {
    const engine::Rect& start = buttonRect(from);
    const engine::Vec2 middle(start.getMidX(), start.getMidY());
    const float length = std::hypot(direction.x, direction.y);
    if (length == 0) return -1;
    const engine::Vec2 unit(direction.x / length, direction.y / length);
    int next = -1;
    float best = 0;
    for (int i = 0; i < buttonCount(); ++i) {
        if (i == from) continue;
        const engine::Rect& rect = buttonRect(i);
        const engine::Vec2 offset(rect.getMidX() - middle.x, rect.getMidY() - middle.y);
        const float along = offset.x * unit.x + offset.y * unit.y;
        if (along <= 0) continue;
        const float aside = std::abs(offset.x * unit.y - offset.y * unit.x);
        // Only what lies more that way than aside; a step aside costs more than a step along.
        if (aside > along * 2) continue;
        // Going right, a button 100 along and 50 aside costs 250, so one straight ahead at 200
        // wins although it is farther along. One 100 along and 210 aside was already passed over
        // above.
        const float cost = along + 3 * aside;
        if (next < 0 || cost < best) next = i, best = cost;
    }
    return next;
}

// Needs no point, so it reaches a button even where another covers it. `index` must lie within
// buttonCount(), as it is not checked.
void EditorChrome::pressButton(int index) const {
    // A copy: the action may build the buttons anew.
    const std::function<void()> action = buttons[static_cast<std::size_t>(index)].action;
    action();
}

}  // namespace Tavrino
