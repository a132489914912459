/*
 * Shades a rectangle by giving its four corners blended colours and leaving the area between them
 * to `drawFlatQuad`. Both `create` overloads end in `init`, which stores the colours and a unit
 * direction. `draw` works the corner colours out afresh on each call, so a changed colour or
 * content size needs no invalidation.
 */
#include "engine/scene/GradientLayer.h"

#include <algorithm>

#include "engine/base/Director.h"
#include "engine/scene/FlatQuad.h"

namespace engine {

namespace {

// Adding 0.5 before the cast rounds to nearest: halfway from 0 to 255 is 127.5, which becomes 128.
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    return static_cast<std::uint8_t>(std::clamp(a + (b - a) * t + 0.5f, 0.0f, 255.0f));
}

}  // namespace

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end) {
    return create(start, end, Vec2(0, -1));
}

GradientLayer* GradientLayer::create(const Color4B& start, const Color4B& end, const Vec2& direction) {
    return createNode<GradientLayer>(start, end, direction);
}

bool GradientLayer::init(const Color4B& start, const Color4B& end, const Vec2& direction) {
    Layer::init();
    start_ = start;
    end_ = end;
    float length = direction.length();
    // A zero direction cannot be normalised, so it falls back to downwards.
    direction_ = length > 0 ? direction / length : Vec2(0, -1);
    return true;
}

void GradientLayer::draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) {
    // Each corner takes the colour of where it lies along the direction, from the corner
    // where the gradient starts (t = 0) to the opposite one (t = 1).
    const Size& size = getContentSize();
    const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    // Starting at 0 is right because the first corner is the origin and projects to 0. For a
    // height of 200 and direction (0, -1), the bottom corners give 0 and the top ones -200, so the
    // top gets t = 0.
    float lowest = 0, highest = 0;
    float along[4];
    for (int i = 0; i < 4; ++i) {
        along[i] = corners[i].x * direction_.x + corners[i].y * direction_.y;
        lowest = std::min(lowest, along[i]);
        highest = std::max(highest, along[i]);
    }
    float span = highest - lowest;
    SDL_Color colors[4];
    for (int i = 0; i < 4; ++i) {
        // An empty layer has no span; t = 0 avoids dividing by it.
        float t = span > 0 ? (along[i] - lowest) / span : 0;
        colors[i] = {static_cast<std::uint8_t>(mix(start_.r, end_.r, t) * color.r / 255),
                     static_cast<std::uint8_t>(mix(start_.g, end_.g, t) * color.g / 255),
                     static_cast<std::uint8_t>(mix(start_.b, end_.b, t) * color.b / 255),
                     static_cast<std::uint8_t>(mix(start_.a, end_.a, t) * color.a / 255)};
    }
    drawFlatQuad(renderer, transform, size, colors);
}

}  // namespace engine
