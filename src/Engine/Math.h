/*
 * Plain value types with the arithmetic that layout, drawing and board code need. Rect holds
 * fractional coordinates, while IntRect holds whole pixels and treats its right and bottom edges
 * as outside. IntRect::Covering leads from fractional edges to pixels, and Intersect and Union
 * then combine such areas. Equality compares the stored fields exactly, without tolerance.
 */
#pragma once
// Small value types shared by the engine and the game: vectors, colours, rectangles, cells.

#include <cmath>

namespace Engine {

struct Vec2 {
    float x = 0;
    float y = 0;
    Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    Vec2 operator*(float s) const { return {x * s, y * s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    friend bool operator==(const Vec2&, const Vec2&) = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;
    Vec3() = default;
    // z may be left out and is then 0, so flat positions need two values.
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    friend bool operator==(const Vec3&, const Vec3&) = default;
    // Drops z, for lengths and positions measured in the plane.
    Vec2 XY() const { return {x, y}; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
    static constexpr Vec3 Zero() { return {0, 0, 0}; }
};

// RGBA, each channel 0..1.
struct Color {
    // A default colour is opaque white, which leaves whatever it multiplies unchanged.
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
    Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    friend bool operator==(const Color&, const Color&) = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// Axis-aligned rectangle: (x, y) is the minimum corner.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;
    // All four edges count as inside, so two rectangles sharing an edge both contain a point on
    // it.
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// A rectangle of whole pixels: (x, y) is the top-left corner; empty when w or h is not positive.
struct IntRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    // Widened before multiplying, so large sides do not overflow int. The Empty test keeps two
    // negative sides from giving a positive area.
    long long Area() const { return Empty() ? 0 : static_cast<long long>(w) * h; }
    // One past the last column: x 2 and w 3 cover columns 2, 3 and 4, and Right() is 5.
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    // Rectangles that merely touch do not intersect: one ending at Right() 10 and one starting at
    // x 10 share no pixel.
    bool Intersects(const IntRect& o) const {
        return !Empty() && !o.Empty() && x < o.Right() && o.x < Right() && y < o.Bottom() &&
               o.y < Bottom();
    }
    // An empty rectangle lies in every other one, even in an empty one, wherever its corner is.
    bool Contains(const IntRect& o) const {
        return o.Empty() ||
               (!Empty() && o.x >= x && o.y >= y && o.Right() <= Right() && o.Bottom() <= Bottom());
    }
    IntRect Intersect(const IntRect& o) const {
        const int x0 = x > o.x ? x : o.x;
        const int y0 = y > o.y ? y : o.y;
        const int x1 = Right() < o.Right() ? Right() : o.Right();
        const int y1 = Bottom() < o.Bottom() ? Bottom() : o.Bottom();
        // No overlap gives the default rectangle at 0, 0, not one with negative sides. Spans 0 to
        // 10 and 6 to 14 give x 6 and w 4.
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The smallest rectangle holding both (an empty one adds nothing).
    IntRect Union(const IntRect& o) const {
        // Without these two tests an empty rectangle at 0, 0 would stretch the result to the
        // origin.
        if (Empty()) return o;
        if (o.Empty()) return *this;
        const int x0 = x < o.x ? x : o.x;
        const int y0 = y < o.y ? y : o.y;
        const int x1 = Right() > o.Right() ? Right() : o.Right();
        const int y1 = Bottom() > o.Bottom() ? Bottom() : o.Bottom();
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The whole pixels a rectangle of fractional pixels touches.
    // Far-off values are held to +-2^24 so the conversion stays defined.
    static IntRect Covering(float left, float top, float right, float bottom) {
        auto whole = [](float v) {
            constexpr float Limit = 16777216.0f;
            return static_cast<int>(v < -Limit ? -Limit : (v > Limit ? Limit : v));
        };
        if (!(left <= right) || !(top <= bottom)) return {};  // also NaN
        // Rounds outward so partly touched pixels count: 1.2 to 3.5 becomes 1 to 4, a width of 3.
        // Edges that both lie at 3 give nothing, while both at 3.5 give one pixel.
        const int x0 = whole(std::floor(left));
        const int y0 = whole(std::floor(top));
        const int x1 = whole(std::ceil(right));
        const int y1 = whole(std::ceil(bottom));
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // Compares raw fields, so two empty rectangles with different corners are unequal.
    friend bool operator==(const IntRect&, const IntRect&) = default;
};

// A pair of 32-bit integers: board cells (x = row, y = column), sizes, teleport entries.
struct Int2 {
    int x = 0;
    int y = 0;
    Int2() = default;
    constexpr Int2(int x_, int y_) : x(x_), y(y_) {}
    Int2 operator+(Int2 o) const { return {x + o.x, y + o.y}; }
    friend bool operator==(const Int2&, const Int2&) = default;
};

// t is not clamped: from 10 to 20, t 0.5 gives 15 and t 1.5 gives 25.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// NaN fails both comparisons and comes back as NaN.
inline float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}
// Alpha is blended like the other channels, and the colour channels are not weighted by it.
inline Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

}  // namespace Engine
