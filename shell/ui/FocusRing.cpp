#include "shell/ui/FocusRing.h"

#include "engine/action/FadeActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Widget.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

/// How many design units one unit of the node covers on screen.
float worldScaleOf(const engine::Node* node) {
    const Vec2 origin = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 unit = node->convertToWorldSpace(Vec2(1, 0));
    const float scale = (unit - origin).length();
    return scale > 0 ? scale : 1;
}

}  // namespace

engine::Node* FocusRing::create(engine::Widget* widget) {
    auto* ring = engine::Scale9Sprite::create(IMAGE, engine::Rect(22, 22, 1, 1));
    if (!ring) return nullptr;
    // Laid out in design units, so the rim has the same width on screen around every button,
    // however finely the button is drawn.
    const float scale = worldScaleOf(widget);
    const Size& size = widget->getContentSize();
    ring->setScale(1 / scale);
    ring->setContentSize(Size(size.width * scale + 2 * MARGIN, size.height * scale + 2 * MARGIN));
    ring->setAnchorPoint(Vec2(0.5f, 0.5f));
    ring->setPosition(Vec2(size.width / 2, size.height / 2));
    ring->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::FadeTo::create(PULSE_SECONDS, 150), engine::FadeTo::create(PULSE_SECONDS, 255))));
    return ring;
}

engine::FocusNavigator* FocusRing::createNavigator() {
    engine::FocusNavigator* navigator = engine::FocusNavigator::create();
    if (navigator) navigator->setHighlightFactory(&FocusRing::create);
    return navigator;
}

}  // namespace Tavrino
