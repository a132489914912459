/*
 * Supplies the small value types for positions, sizes, rectangles, transforms and colours. A
 * `Rect` stores an origin and a size and derives its edges on demand; the overlap and union
 * methods compare those edges, then turn the result back into origin and size. Transforms map
 * points and chain with `*`, the right-hand one acting first. Equality throughout is exact, member
 * by member, so floats that differ by a rounding error compare unequal.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

/// A point or vector in some node's space; y points up everywhere in the scene graph.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // A zero divisor isn't caught: it gives infinities, or NaN for a zero component.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec2&) const = default;
    // `hypot` avoids the overflow that squaring large components could cause; (3, 4) gives 5.
    float length() const { return std::hypot(x, y); }
    float distance(Vec2 o) const { return (*this - o).length(); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr bool operator==(const Size&) const = default;
};

/// An axis-aligned rectangle: origin is the bottom-left corner.
struct Rect {
    Vec2 origin;
    // Negative sizes aren't rejected. When one puts the maximum edge below the minimum,
    // `containsPoint` is false for every point.
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMidX() const { return origin.x + size.width / 2; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr float getMidY() const { return origin.y + size.height / 2; }
    // All four edges count as inside, so a point on the border shared by two neighbouring
    // rectangles is in both.
    constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as meeting: (0, 0, 10, 10) and (10, 0, 5, 5) intersect, although their
    // `intersection` has no area.
    constexpr bool intersectsRect(const Rect& o) const {
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    /// The overlap of two rectangles; an empty rectangle where they do not meet.
    Rect intersection(const Rect& o) const {
        float x0 = std::max(getMinX(), o.getMinX());
        float y0 = std::max(getMinY(), o.getMinY());
        float x1 = std::min(getMaxX(), o.getMaxX());
        float y1 = std::min(getMaxY(), o.getMaxY());
        // A gap or mere contact on one axis zeroes both sizes, so no negative size gets out. For
        // (0, 0, 10, 10) and (20, 5, 5, 5), x0 is 20 and x1 is 10, which gives (20, 5, 0, 0).
        if (x1 <= x0 || y1 <= y0) return Rect(x0, y0, 0, 0);
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    // An empty rectangle still counts by its position: `Rect()` joined with (5, 5, 10, 10) gives
    // (0, 0, 15, 15). Start an accumulated union from the first real rectangle, not from a default
    // one.
    Rect unionWithRect(const Rect& o) const {
        float x0 = std::min(getMinX(), o.getMinX());
        float y0 = std::min(getMinY(), o.getMinY());
        float x1 = std::max(getMaxX(), o.getMaxX());
        float y1 = std::max(getMaxY(), o.getMaxY());
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    constexpr bool operator==(const Rect&) const = default;
};

/// A 2D affine transform: (x, y) maps to (a·x + c·y + tx, b·x + d·y + ty).
struct AffineTransform {
    // The defaults are the identity, which is why `identity()` can return `{}`.
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }

    constexpr Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// The bounding box of the transformed rectangle.
    Rect apply(const Rect& r) const;
    /// This transform applied after `inner`: (this ∘ inner)(p) = this(inner(p)).
    constexpr AffineTransform operator*(const AffineTransform& inner) const {
        // The inner offset passes through this transform's linear part before this offset is
        // added, so order matters: scale(2, 2) * translation(3, 4) has offset (6, 8), while the
        // reverse order keeps (3, 4).
        return {a * inner.a + c * inner.b,
                b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,
                b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx,
                b * inner.tx + d * inner.ty + ty};
    }
    /// The inverse; identity for a singular transform (a node scaled to zero), so a caller
    /// that converts through it gets a finite answer.
    AffineTransform inverse() const;
    constexpr bool operator==(const AffineTransform&) const = default;
};

struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr Color3B() = default;
    constexpr Color3B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_) : r(r_), g(g_), b(b_) {}
    constexpr bool operator==(const Color3B&) const = default;

    // Only declared here, since the class is still incomplete inside its own body; the constexpr
    // definitions follow once it is complete.
    static const Color3B WHITE;
    static const Color3B BLACK;
    static const Color3B MAGENTA;
};

struct Color4B {
    // A default colour is opaque white, so transparency must be asked for.
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr Color4B() = default;
    constexpr Color4B(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color4B(Color3B c, std::uint8_t a_) : r(c.r), g(c.g), b(c.b), a(a_) {}
    constexpr bool operator==(const Color4B&) const = default;
};

// `inline` lets every source file that includes this header share one definition without a link
// error.
inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};

}  // namespace engine
