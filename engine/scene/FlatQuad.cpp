/*
 * Maps a content rectangle through a transform and submits it as one untextured, normally blended
 * quad.
 */
#include "engine/scene/FlatQuad.h"

#include "engine/render/Renderer.h"

namespace engine {

void drawFlatQuad(Renderer& renderer, const AffineTransform& transform, const Size& size, const SDL_Color colors[4]) {
    // Each corner is transformed separately, so rotation and skew are kept.
    const Vec2 points[4] = {transform.apply(Vec2(0, 0)), transform.apply(Vec2(size.width, 0)),
                            transform.apply(Vec2(0, size.height)), transform.apply(Vec2(size.width, size.height))};
    const SDL_FPoint corners[4] = {{points[0].x, points[0].y}, {points[1].x, points[1].y}, {points[2].x, points[2].y},
                                   {points[3].x, points[3].y}};
    // Placeholder coordinates: without a texture nothing is sampled.
    const SDL_FPoint uv[4] = {};
    renderer.drawQuad(nullptr, BlendMode::NORMAL, corners, uv, colors);
}

}  // namespace engine
