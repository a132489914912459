/*
 * Draws a row of control pictures on a plate and lights the ones a ReplayFeed reports as held. The
 * nodes are built once in init; after that each frame repeats only show, which sets opacity and
 * tint, and a new screen size repeats only layout, which sets scale and positions. The feed is
 * only read here, so the row has no influence on the run.
 */
#include "game_screen/InputsOverlay.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Sprite.h"
#include "game_screen/GameStateLayer.h"
#include "game_screen/ReplayFeed.h"

namespace Tavrino {

namespace {

/// The touch buttons' pictures, so a watched run shows the controls the player knows.
const char* pictureOf(BallHandler::Direction control) {
    switch (control) {
        case BallHandler::LEFT:
            return "graphics/common/button-left.png";
        case BallHandler::RIGHT:
            return "graphics/common/button-right.png";
        default:
            return "graphics/common/button-top.png";
    }
}

/// Layout units: each light's height, the room between them, the plate's margin around them
/// and the plate's distance from the bottom edge.
constexpr float LIGHT_HEIGHT = 64;
constexpr float GAP = 18;
constexpr float PADDING = 10;
constexpr float BOTTOM_MARGIN = 24;

}  // namespace

InputsOverlay* InputsOverlay::create(ReplayFeed& feed) { return engine::createNode<InputsOverlay>(feed); }

bool InputsOverlay::init(ReplayFeed& value) {
    if (!engine::Node::init()) return false;
    feed = &value;
    root = engine::Node::create();
    addChild(root);
    plate = engine::ColorLayer::create(PLATE_COLOR);
    root->addChild(plate);
    for (std::size_t i = 0; i < CONTROLS.size(); ++i) {
        lights[i] = engine::Sprite::create(pictureOf(CONTROLS[i]));
        // A picture that cannot be loaded fails the whole overlay, because layout and show use
        // every light without a null check.
        if (!lights[i]) return false;
        // Brings any picture to the same height: one 128 high gets scale 0.5. The floor of 1 keeps
        // an empty picture from dividing by zero.
        lights[i]->setScale(LIGHT_HEIGHT / std::max(1.0f, lights[i]->getContentSize().height));
        lights[i]->setAnchorPoint(engine::Vec2(0.5f, 0));
        root->addChild(lights[i]);
    }
    layout();
    show();
    scheduleUpdate();
    return true;
}

engine::Sprite* InputsOverlay::getLight(BallHandler::Direction control) const {
    for (std::size_t i = 0; i < CONTROLS.size(); ++i) {
        if (CONTROLS[i] == control) return lights[i];
    }
    return nullptr;
}

bool InputsOverlay::isLit(BallHandler::Direction control) const {
    const engine::Sprite* light = getLight(control);
    // The state is read back from the opacity show last set, so DIM_OPACITY must stay below 255
    // for a dim light to count as off.
    return light && light->getOpacity() == 255;
}

void InputsOverlay::show() {
    for (std::size_t i = 0; i < CONTROLS.size(); ++i) {
        const bool held = feed->isHeld(CONTROLS[i]);
        lights[i]->setOpacity(held ? 255 : DIM_OPACITY);
        lights[i]->setColor(held ? engine::Color3B(255, 255, 255) : DIM_COLOR);
    }
}

void InputsOverlay::update(float) { show(); }

void InputsOverlay::layout() {
    const float k = GameStateLayer::getLayoutScale();
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    root->setScale(k);
    // Starts one gap short because the loop adds a gap after every light, the last included: three
    // lights 64 wide give -18 + 3 * 82 = 228.
    float width = -GAP;
    for (engine::Sprite* light : lights) width += light->getContentSize().width * light->getScale() + GAP;
    // The root is scaled by k, so the screen's width is divided by k to centre the row in layout
    // units.
    const float left = visible.width / k / 2 - width / 2;
    plate->setContentSize(engine::Size(width + 2 * PADDING, LIGHT_HEIGHT + 2 * PADDING));
    plate->setPosition(engine::Vec2(left - PADDING, BOTTOM_MARGIN - PADDING));
    float x = left;
    for (engine::Sprite* light : lights) {
        const float lightWidth = light->getContentSize().width * light->getScale();
        light->setPosition(engine::Vec2(x + lightWidth / 2, BOTTOM_MARGIN));
        x += lightWidth + GAP;
    }
}

void InputsOverlay::onVisibleSizeChanged(const engine::Size& visibleSize) {
    engine::Node::onVisibleSizeChanged(visibleSize);
    layout();
}

}  // namespace Tavrino
