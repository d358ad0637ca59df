// Small value types shared by the whole engine: vectors, colours and rectangles.
#pragma once

#include <cmath>
#include <cstdint>

namespace pp {

// A plain value pair; the operators work per component and do not check for division by zero.
struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    // Exact comparison of both floats, with no tolerance; computed values that should match may
    // differ in the last bits.
    constexpr bool operator==(const Vector2&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 normalized() const {
        float m = magnitude();
        // A vector of length 1e-5 or less becomes zero instead of being divided by a tiny number,
        // so callers must expect a result that is not of unit length.
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    // Here t is not clamped, unlike in Mathf::Lerp: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Unsigned angle between two directions, in degrees.
    static float Angle(Vector2 a, Vector2 b);
};
constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Implicit in both directions, so 2D and 3D positions mix freely; going to Vector2 and back
    // loses z.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr operator Vector2() const { return {x, y}; }
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    Vector3 normalized() const {
        float m = magnitude();
        // The same cut-off as in Vector2; Quaternion::LookRotation relies on the zero result to
        // detect a missing direction.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
};

// A rotation, kept as a quaternion; the 2D interface only ever turns about z.
struct Quaternion {
    // The default is the identity rotation, so w must start at 1; four zeros would be no rotation
    // at all.
    float x = 0, y = 0, z = 0, w = 1;
    static Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    float EulerZ() const;
};

struct Color {
    // A default colour is opaque white, not transparent black.
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    // Blends alpha like the other channels and leaves t unclamped, so results can leave 0..1.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
};

// An axis-aligned rectangle given by its minimum corner and size.
struct Rect {
    // The maximum edges are computed from these, so changing x moves the rectangle rather than
    // resizing it.
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        // The minimum edges are inside and the maximum edges outside, so two rectangles that share
        // an edge do not both claim a point on it. A 10 by 10 rectangle at the origin contains (0,
        // 0) but not (10, 10), and one of zero width contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.f;
constexpr float Rad2Deg = 180.f / PI;
constexpr float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
// Expects lo <= hi; the lower bound is tested first.
constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Lerp(float a, float b, float t) {
    // Clamping t keeps the result between the ends: Lerp(0, 10, 1.5) gives 10.
    return a + (b - a) * Clamp01(t);
}
inline bool Approximately(float a, float b) {
    // The tolerance is absolute. Near 1000 neighbouring floats are already about 6e-5 apart, so
    // there it amounts to exact equality.
    return std::fabs(a - b) < 1e-5f;
}
// A colour channel from 0..1 to the nearest of 0..255 (out-of-range values clamp).
inline uint8_t ChannelByte(float v) {
    // Clamping comes first so that the rounded value fits a byte; 0.5 gives 127.5, which rounds to
    // 128.
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f));
}
}  // namespace Mathf

}  // namespace pp
