/*
 * Small value types for layout and drawing, with no shared state and no allocation. Rect builds on
 * Point and Size, and AffineTransform maps points directly and rectangles through their corners.
 * Equality is exact in all of them, so computed floats may differ by rounding where fuzzyEquals()
 * would match. Degenerate input yields a default value, not an error.
 */
#pragma once
// Points, sizes, rectangles, 2D affine transforms and colours.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Point {
    float x = 0, y = 0;
    constexpr Point() = default;
    constexpr Point(float x_, float y_) : x(x_), y(y_) {}
    constexpr Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    constexpr Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    constexpr Point operator*(float s) const { return {x * s, y * s}; }
    constexpr Point operator-() const { return {-x, -y}; }
    Point& operator+=(Point o) { x += o.x; y += o.y; return *this; }
    Point& operator-=(Point o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Point&) const = default;
    float length() const { return std::hypot(x, y); }
    float distance(Point o) const { return (*this - o).length(); }
    // The tolerance applies per axis, not to the distance: with eps 1, (0, 0) and (1, 1) match
    // although they are 1.41 apart.
    bool fuzzyEquals(Point o, float eps) const { return std::fabs(x - o.x) <= eps && std::fabs(y - o.y) <= eps; }
};

struct Size {
    float width = 0, height = 0;
    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    constexpr bool operator==(const Size&) const = default;
};

// Width and height are expected to be non-negative: a negative width puts maxX() below minX(), and
// containsPoint() is then false for every point.
struct Rect {
    Point origin;
    Size size;
    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Point o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    float minX() const { return origin.x; }
    float midX() const { return origin.x + size.width / 2; }
    float maxX() const { return origin.x + size.width; }
    float minY() const { return origin.y; }
    float midY() const { return origin.y + size.height / 2; }
    float maxY() const { return origin.y + size.height; }
    // Edges count as inside.
    bool containsPoint(Point p) const { return p.x >= minX() && p.x <= maxX() && p.y >= minY() && p.y <= maxY(); }
    bool intersectsRect(const Rect& r) const
    {
        // Touching edges count as intersecting, in line with containsPoint().
        return !(maxX() < r.minX() || r.maxX() < minX() || maxY() < r.minY() || r.maxY() < minY());
    }
    Rect intersection(const Rect& r) const
    {
        float x0 = std::max(minX(), r.minX()), y0 = std::max(minY(), r.minY());
        float x1 = std::min(maxX(), r.maxX()), y1 = std::min(maxY(), r.maxY());
        // Strict comparison, so touching rectangles keep their shared edge: (0, 0, 10, 10) and
        // (10, 0, 5, 5) give (10, 0, 0, 5). Rectangles that lie apart give the default Rect at the
        // origin.
        if (x1 < x0 || y1 < y0)
            return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

// | a c tx |
// | b d ty |   applied to column vectors (x, y, 1).
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static constexpr AffineTransform identity() { return {}; }
    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Rectangle enclosing the transformed corners of r.
    Rect apply(const Rect& r) const;
    // this ∘ o: first o, then this.
    AffineTransform concat(const AffineTransform& o) const
    {
        // Order matters: a translation by (10, 0) concat a scale of 2 takes (1, 1) to (12, 2),
        // while the scale concat the translation takes it to (22, 2).
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    AffineTransform inverse() const
    {
        float det = a * d - b * c;
        // A transform that flattens the plane, such as a scale of 0 on one axis, has no inverse;
        // the caller gets the identity and no sign of failure.
        if (det == 0)
            return {};
        float inv = 1.0f / det;
        // The offset is undone after the linear part is inverted: scale 2 with tx 10 gives scale
        // 0.5 with tx -5, so 12 maps back to 1.
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    bool operator==(const AffineTransform&) const = default;
};

inline Rect AffineTransform::apply(const Rect& r) const
{
    // All four corners are needed, since a rotation can make any of them the extreme one. A
    // quarter turn (a 0, b 1, c -1, d 0) takes (0, 0, 4, 2) to (-2, 0, 2, 4).
    Point p[4] = {apply(Point{r.minX(), r.minY()}), apply(Point{r.maxX(), r.minY()}),
                  apply(Point{r.minX(), r.maxY()}), apply(Point{r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Point& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// GL blend factors as numbers, so a renderer can hand them to GL unchanged.
struct BlendFunc {
    // The defaults equal alphaPremultiplied(): the source is added as it is, so its colours must
    // already be multiplied by their alpha.
    uint32_t src = 1;       // GL_ONE
    uint32_t dst = 0x0303;  // GL_ONE_MINUS_SRC_ALPHA
    constexpr bool operator==(const BlendFunc&) const = default;
    static constexpr BlendFunc alphaPremultiplied() { return {1, 0x0303}; }
    static constexpr BlendFunc alphaNonPremultiplied() { return {0x0302, 0x0303}; }  // SRC_ALPHA
    // The destination factor of 1 keeps what is already drawn, so overlapping sprites brighten
    // each other.
    static constexpr BlendFunc additive() { return {0x0302, 1}; }
};

} // namespace engine
