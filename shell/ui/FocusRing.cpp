#include "shell/ui/FocusRing.h"

#include <algorithm>

#include "engine/action/ActionEase.h"
#include "engine/action/ScaleActions.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Widget.h"
#include "services/Seeing.h"

namespace Tavrino {

using engine::Size;
using engine::Vec2;

namespace {

/// The round ring's picture is this many pixels across.
constexpr float ROUND_IMAGE_SIZE = 160;

/// How many design units one unit of the node covers on screen.
float worldScaleOf(const engine::Node* node) {
    const Vec2 origin = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 unit = node->convertToWorldSpace(Vec2(1, 0));
    const float scale = (unit - origin).length();
    return scale > 0 ? scale : 1;
}

/// The ring grows by BREATH design units each side and back, forever.
void breathe(engine::Node* ring, float widthOnScreen) {
    if (Seeing::isMotionReduced()) return;
    const float rest = ring->getScale();
    const float wide = rest * (widthOnScreen + 2 * FocusRing::BREATH) / widthOnScreen;
    ring->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::EaseSineInOut::create(engine::ScaleTo::create(FocusRing::PULSE_SECONDS, wide)),
                                 engine::EaseSineInOut::create(engine::ScaleTo::create(FocusRing::PULSE_SECONDS, rest)))));
}

}  // namespace

engine::Node* FocusRing::create(engine::Widget* widget) {
    // Laid out in design units, so the rim has the same width on screen around every button,
    // however finely the button is drawn.
    const float scale = worldScaleOf(widget);
    const Size& size = widget->getContentSize();
    const Size onScreen(size.width * scale + 2 * MARGIN, size.height * scale + 2 * MARGIN);
    engine::Node* ring = nullptr;
    if (widget->getFocusShape() == engine::Widget::FocusShape::ROUND) {
        engine::Sprite* circle = engine::Sprite::create(ROUND_IMAGE);
        if (!circle) return nullptr;
        const float across = std::max(onScreen.width, onScreen.height);
        circle->setScale(across / ROUND_IMAGE_SIZE / scale);
        ring = circle;
    } else {
        engine::Scale9Sprite* box = engine::Scale9Sprite::create(IMAGE, engine::Rect(31, 31, 2, 2));
        if (!box) return nullptr;
        box->setScale(1 / scale);
        box->setContentSize(onScreen);
        ring = box;
    }
    ring->setAnchorPoint(Vec2(0.5f, 0.5f));
    ring->setPosition(Vec2(size.width / 2, size.height / 2));
    breathe(ring, std::max(onScreen.width, onScreen.height));
    return ring;
}

engine::FocusNavigator* FocusRing::createNavigator() {
    engine::FocusNavigator* navigator = engine::FocusNavigator::create();
    if (navigator) navigator->setHighlightFactory(&FocusRing::create);
    return navigator;
}

}  // namespace Tavrino
