#include "engine/scene/RadialProgress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/TextureCache.h"

namespace engine {

namespace {

constexpr float FULL_TURN = 2 * std::numbers::pi_v<float>;

/// Where a ray from the centre, `angle` radians clockwise from straight up, leaves a
/// rectangle of the given half sizes; relative to the centre.
Vec2 edgePoint(float angle, float halfWidth, float halfHeight) {
    const float dx = std::sin(angle), dy = std::cos(angle);
    float reach = std::abs(dx) > 1e-6f ? halfWidth / std::abs(dx) : INFINITY;
    if (std::abs(dy) > 1e-6f) reach = std::min(reach, halfHeight / std::abs(dy));
    return {dx * reach, dy * reach};
}

/// A convex polygon small enough for one triangle cut by a rectangle's four sides.
struct Polygon {
    std::array<Vec2, 8> points;
    int count = 0;
};

/// Keeps the part of the polygon on the inner side of one axis-aligned line: x or y (`axis`)
/// at least (`keepAbove`) or at most `limit`.
Polygon clipAgainst(const Polygon& in, int axis, float limit, bool keepAbove) {
    auto coordinate = [axis](Vec2 p) { return axis == 0 ? p.x : p.y; };
    auto inside = [&](Vec2 p) { return keepAbove ? coordinate(p) >= limit : coordinate(p) <= limit; };
    Polygon out;
    for (int i = 0; i < in.count; ++i) {
        const Vec2 a = in.points[i], b = in.points[(i + 1) % in.count];
        if (inside(a)) out.points[out.count++] = a;
        if (inside(a) != inside(b)) {
            const float t = (limit - coordinate(a)) / (coordinate(b) - coordinate(a));
            out.points[out.count++] = a + (b - a) * t;
        }
    }
    return out;
}

Polygon clipToRect(const Polygon& triangle, const Rect& rect) {
    Polygon p = clipAgainst(triangle, 0, rect.getMinX(), true);
    p = clipAgainst(p, 0, rect.getMaxX(), false);
    p = clipAgainst(p, 1, rect.getMinY(), true);
    return clipAgainst(p, 1, rect.getMaxY(), false);
}

}  // namespace

RadialProgress* RadialProgress::create(Sprite* sprite) { return createNode<RadialProgress>(sprite); }

RadialProgress* RadialProgress::create(const std::string& imageAssetPath) {
    return create(Sprite::create(imageAssetPath));
}

RadialProgress* RadialProgress::createWithSpriteFrameName(const std::string& frameName) {
    return create(Sprite::createWithSpriteFrameName(frameName));
}

bool RadialProgress::init(Sprite* sprite) {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setSprite(sprite);
    return true;
}

void RadialProgress::setSprite(Sprite* sprite) {
    sprite_ = sprite;
    setContentSize(sprite ? sprite->getContentSize() : Sprite::MISSING_SIZE);
}

void RadialProgress::setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }

void RadialProgress::draw(Renderer& renderer, const AffineTransform& transform, const Color4B& color) {
    const Size& size = getContentSize();
    if (percentage_ <= 0 || size.width <= 0 || size.height <= 0) return;

    // The picture's kept pixels: where they lie in the node and where in the texture.
    const Texture* texture = nullptr;
    Rect kept(Vec2(), size);
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    SDL_Color tint{color.r, color.g, color.b, color.a};
    if (!sprite_ || sprite_->isMissing()) {
        if (!Log::isVerbose()) return;
        texture = TextureCache::getInstance().getPlaceholder();
        if (!texture) return;
        tint = {255, 255, 255, color.a};
    } else {
        // As Sprite lays out a trimmed frame: the kept pixels in the untrimmed picture (y up),
        // stretched to the content size.
        const SpriteFrame* frame = sprite_->getSpriteFrame();
        texture = frame->getTexture();
        const SDL_Rect& pixels = frame->getPixelRect();
        const Size& original = frame->getOriginalSize();
        const Vec2& trim = frame->getTrimOffset();
        const float sx = original.width > 0 ? size.width / original.width : 0;
        const float sy = original.height > 0 ? size.height / original.height : 0;
        const float top = (original.height - trim.y) * sy;
        kept = Rect(trim.x * sx, top - pixels.h * sy, pixels.w * sx, pixels.h * sy);
        u0 = static_cast<float>(pixels.x) / texture->getPixelWidth();
        u1 = static_cast<float>(pixels.x + pixels.w) / texture->getPixelWidth();
        v0 = static_cast<float>(pixels.y) / texture->getPixelHeight();
        v1 = static_cast<float>(pixels.y + pixels.h) / texture->getPixelHeight();
    }
    if (kept.size.width <= 0 || kept.size.height <= 0) return;

    // The sweep's outline, relative to the centre: from 12 o'clock past every corner it
    // reaches to the point where it stops. Reverse mirrors it left for right.
    const float halfWidth = size.width / 2, halfHeight = size.height / 2;
    const float sweep = percentage_ / 100 * FULL_TURN;
    const float cornerAngle = std::atan2(halfWidth, halfHeight);
    const std::array<std::pair<float, Vec2>, 4> corners = {{{cornerAngle, {halfWidth, halfHeight}},
                                                            {FULL_TURN / 2 - cornerAngle, {halfWidth, -halfHeight}},
                                                            {FULL_TURN / 2 + cornerAngle, {-halfWidth, -halfHeight}},
                                                            {FULL_TURN - cornerAngle, {-halfWidth, halfHeight}}}};
    std::array<Vec2, 6> outline;
    int outlineCount = 0;
    outline[outlineCount++] = Vec2(0, halfHeight);
    for (const auto& [angle, corner] : corners) {
        if (angle < sweep) outline[outlineCount++] = corner;
    }
    outline[outlineCount++] = edgePoint(sweep, halfWidth, halfHeight);
    const Vec2 centre(halfWidth, halfHeight);
    const float mirror = reverse_ ? -1.0f : 1.0f;

    vertices_.clear();
    indices_.clear();
    for (int i = 0; i + 1 < outlineCount; ++i) {
        Polygon triangle;
        triangle.points[0] = centre;
        triangle.points[1] = centre + Vec2(outline[i].x * mirror, outline[i].y);
        triangle.points[2] = centre + Vec2(outline[i + 1].x * mirror, outline[i + 1].y);
        triangle.count = 3;
        // A trimmed frame leaves part of the sweep without pixels; what remains of each
        // triangle is convex, so a fan from its first point covers it.
        const Polygon piece = clipToRect(triangle, kept);
        if (piece.count < 3) continue;
        const int first = static_cast<int>(vertices_.size());
        for (int k = 0; k < piece.count; ++k) {
            const Vec2 p = piece.points[k];
            const Vec2 device = transform.apply(p);
            const float u = u0 + (p.x - kept.getMinX()) / kept.size.width * (u1 - u0);
            const float v = v0 + (kept.getMaxY() - p.y) / kept.size.height * (v1 - v0);
            vertices_.push_back({{device.x, device.y}, tint, {u, v}});
        }
        for (int k = 1; k + 1 < piece.count; ++k) indices_.insert(indices_.end(), {first, first + k, first + k + 1});
    }
    if (indices_.empty()) return;
    renderer.drawTriangles(texture, BlendMode::NORMAL, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
}

}  // namespace engine
