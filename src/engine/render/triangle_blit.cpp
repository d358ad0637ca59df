#include "engine/render/triangle_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/painter.h"

namespace pp {
namespace {

// Positions are in half pixels (SDL's fixed point with one fractional bit).
struct HalfPixel {
    int x, y;
};
struct Texel {
    int x, y;
};

// Edge functions of pixel centres stay well inside 32 bits below this (SDL computes them in
// int); larger coordinates are left to SDL.
constexpr float kMaxTriangleCoordinate = 8192;

int64_t floorDivide(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0)) --q;
    return q;
}

int64_t edgeCross(HalfPixel a, HalfPixel b, int64_t cx, int64_t cy) {
    return int64_t{b.x - a.x} * (cy - a.y) - int64_t{b.y - a.y} * (cx - a.x);
}

// Which edges own the pixel centres lying exactly on them (the top-left rule).
bool ownsEdge(HalfPixel a, HalfPixel b, bool clockwise) {
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// x / 255, truncated, for x up to 65535 (what SDL's blit computes with a division).
inline uint32_t truncDiv255(uint32_t x) {
    return (x * 0x8081u) >> 23;
}

// floor(n / d) along a row, stepped without dividing: q + r / d with 0 <= r < d.
struct RowQuotient {
    int64_t q, r, stepQ, stepR, d;
    void Start(int64_t n, int64_t step, int64_t divisor) {
        d = divisor;
        q = floorDivide(n, d);
        r = n - q * d;
        stepQ = floorDivide(step, d);
        stepR = step - stepQ * d;
    }
    void Next() {
        q += stepQ;
        r += stepR;
        if (r >= d) {
            r -= d;
            ++q;
        }
    }
};

struct TexturedTriangle {
    HalfPixel d[3];
    Texel s[3];
    uint8_t r, g, b, a;
};

// The triangle as SDL's software renderer queues it (positions and texel coordinates
// truncated), or false when it is not one this blitter draws like SDL.
bool prepareTriangle(const DrawVertex* const v[3], const ArgbTexture& texture,
                     TexturedTriangle& t) {
    for (int k = 0; k < 3; ++k) {
        const DrawVertex& p = *v[k];
        if (!(std::fabs(p.x) < kMaxTriangleCoordinate && std::fabs(p.y) < kMaxTriangleCoordinate))
            return false;
        if (!(p.u >= 0 && p.u <= 1 && p.v >= 0 && p.v <= 1)) return false;
        if (p.r != v[0]->r || p.g != v[0]->g || p.b != v[0]->b || p.a != v[0]->a) return false;
        t.d[k] = {static_cast<int>(p.x) * 2, static_cast<int>(p.y) * 2};
        t.s[k] = {static_cast<int>(p.u * static_cast<float>(texture.width)),
                  static_cast<int>(p.v * static_cast<float>(texture.height))};
    }
    // Texels run to the largest coordinate included: the largest is taken one in.
    auto pullIn = [&](int Texel::*axis, int size) {
        int lo = std::min({t.s[0].*axis, t.s[1].*axis, t.s[2].*axis});
        int hi = std::max({t.s[0].*axis, t.s[1].*axis, t.s[2].*axis});
        if (hi > lo)
            for (Texel& s : t.s)
                if (s.*axis == hi) --(s.*axis);
        return std::max({t.s[0].*axis, t.s[1].*axis, t.s[2].*axis}) < size;
    };
    if (!pullIn(&Texel::x, texture.width) || !pullIn(&Texel::y, texture.height)) return false;
    t.r = v[0]->r;
    t.g = v[0]->g;
    t.b = v[0]->b;
    t.a = v[0]->a;
    return true;
}

// SDL's software renderer draws two consecutive triangles that make an axis-aligned
// rectangle (found by its own corner test) as a scaled copy instead; such lists are left
// to SDL. The test mirrors SDL's: the pair shares exactly two corners, the current
// triangle's top-left and bottom-right corners (by SDL's comparisons) span right angles
// with both third corners.
bool sdlTakesAsRectangle(const int prev[3], const int cur[3], const DrawVertex* v) {
    int shared = 0;
    for (int j = 0; j < 3; ++j)
        shared += prev[j] == cur[0] || prev[j] == cur[1] || prev[j] == cur[2];
    if (shared != 2) return false;
    const DrawVertex &p0 = v[cur[0]], &p1 = v[cur[1]], &p2 = v[cur[2]];
    int a, b;
    if (p0.x <= p1.x && p0.y <= p1.y)
        a = (p0.x <= p2.x && p0.y <= p2.y) ? cur[0] : cur[2];
    else
        a = (p1.x <= p2.x && p1.y <= p2.y) ? cur[1] : cur[2];
    if (p0.x >= p1.x && p0.y >= p1.y)
        b = (p0.x >= p2.x && p0.y >= p2.y) ? cur[0] : cur[2];
    else
        b = (p1.x >= p2.x && p1.y >= p2.y) ? cur[1] : cur[2];
    auto third = [&](const int t[3]) {
        for (int j = 0; j < 3; ++j)
            if (t[j] != a && t[j] != b) return t[j];
        return t[2];
    };
    int c = third(cur), c2 = third(prev);
    auto rightAngle = [&](int k) {
        const DrawVertex &pa = v[a], &pb = v[b], &pc = v[k];
        return (pa.x == pc.x && pb.y == pc.y) || (pa.y == pc.y && pb.x == pc.x);
    };
    return rightAngle(c) && rightAngle(c2);
}

void blitTriangle(const TexturedTriangle& t, const ArgbPixels& target, int clipX0, int clipY0,
                  int clipX1, int clipY1, const ArgbTexture& texture) {
    const HalfPixel &d0 = t.d[0], &d1 = t.d[1], &d2 = t.d[2];
    int64_t area = edgeCross(d0, d1, d2.x, d2.y);
    if (area == 0) return;
    // The bounding box in whole pixels, clipped.
    int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    int x0 = minX >> 1, y0 = minY >> 1;
    int x1 = x0 + ((maxX - minX) >> 1), y1 = y0 + ((maxY - minY) >> 1);
    x0 = std::max({x0, 0, clipX0});
    y0 = std::max({y0, 0, clipY0});
    x1 = std::min({x1, target.width, clipX1});
    y1 = std::min({y1, target.height, clipY1});
    if (x1 <= x0 || y1 <= y0) return;

    const bool clockwise = area > 0;
    const int64_t sign = clockwise ? 1 : -1;
    area = std::llabs(area);
    // Edge k's function at a pixel centre, and its steps per pixel in x and y.
    const HalfPixel* from[3] = {&d1, &d2, &d0};
    const HalfPixel* to[3] = {&d2, &d0, &d1};
    int64_t e[3], dx[3], dy[3], bias[3];
    for (int k = 0; k < 3; ++k) {
        e[k] = sign * edgeCross(*from[k], *to[k], int64_t{x0} * 2 + 1, int64_t{y0} * 2 + 1);
        dx[k] = sign * (int64_t{from[k]->y} - to[k]->y) * 2;
        dy[k] = sign * (int64_t{to[k]->x} - from[k]->x) * 2;
        bias[k] = ownsEdge(*from[k], *to[k], clockwise) ? 0 : -1;
    }
    // Texel = (w0 * s0 + w1 * s1 + w2 * s2) / area, written as SDL writes it.
    const Texel &s0 = t.s[0], &s1 = t.s[1], &s2 = t.s[2];
    const int64_t ux0 = s0.x - s2.x, ux1 = s1.x - s2.x, vy0 = s0.y - s2.y, vy1 = s1.y - s2.y;
    const int64_t uStep = dx[0] * ux0 + dx[1] * ux1, vStep = dx[0] * vy0 + dx[1] * vy1;

    const uint32_t mr = t.r, mg = t.g, mb = t.b, ma = t.a;
    const bool tinted = mr != 255 || mg != 255 || mb != 255, faded = ma != 255;
    const int width = x1 - x0;
    for (int y = y0; y < y1; ++y) {
        // The covered span [lo, hi) of the row: every edge function plus its bias >= 0.
        int64_t lo = 0, hi = width;
        for (int k = 0; k < 3; ++k) {
            int64_t value = e[k] + bias[k];
            if (dx[k] == 0) {
                if (value < 0) hi = lo;
            } else if (dx[k] > 0) {
                lo = std::max(lo, -floorDivide(value, dx[k]));
            } else {
                hi = std::min(hi, floorDivide(value, -dx[k]) + 1);
            }
        }
        if (lo < hi) {
            int64_t w0 = e[0] + dx[0] * lo, w1 = e[1] + dx[1] * lo;
            RowQuotient u, v;
            u.Start(w0 * ux0 + w1 * ux1 + int64_t{s2.x} * area, uStep, area);
            v.Start(w0 * vy0 + w1 * vy1 + int64_t{s2.y} * area, vStep, area);
            auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target.pixels) +
                                                    static_cast<int64_t>(y) * target.pitch) +
                        x0;
            for (int64_t x = lo; x < hi; ++x, u.Next(), v.Next()) {
                const uint32_t texel = reinterpret_cast<const uint32_t*>(
                    static_cast<const uint8_t*>(texture.pixels) + v.q * texture.pitch)[u.q];
                uint32_t sa = texel >> 24;
                if (!tinted && !faded) {
                    if (sa == 0) continue;  // leaves the pixel as it is
                    if (sa == 255) {
                        row[x] = texel;
                        continue;
                    }
                }
                uint32_t sr = (texel >> 16) & 0xFF, sg = (texel >> 8) & 0xFF, sb = texel & 0xFF;
                if (tinted) {
                    sr = truncDiv255(sr * mr);
                    sg = truncDiv255(sg * mg);
                    sb = truncDiv255(sb * mb);
                }
                if (faded) sa = truncDiv255(sa * ma);
                if (sa < 255) {
                    sr = truncDiv255(sr * sa);
                    sg = truncDiv255(sg * sa);
                    sb = truncDiv255(sb * sa);
                }
                const uint32_t keep = 255 - sa, p = row[x];
                const uint32_t da = sa + truncDiv255(keep * (p >> 24));
                const uint32_t dr = sr + truncDiv255(keep * ((p >> 16) & 0xFF));
                const uint32_t dg = sg + truncDiv255(keep * ((p >> 8) & 0xFF));
                const uint32_t db = sb + truncDiv255(keep * (p & 0xFF));
                row[x] = (da << 24) | (dr << 16) | (dg << 8) | db;
            }
        }
        for (int k = 0; k < 3; ++k) e[k] += dy[k];
    }
}

}  // namespace

bool BlitTexturedTrianglesArgb(const ArgbPixels& target, int clipX0, int clipY0, int clipX1,
                               int clipY1, const ArgbTexture& texture, const DrawVertex* vertices,
                               int vertexCount, const int* indices, int indexCount) {
    // Without indices SDL looks for repeated vertices itself; those lists are left to it.
    if (!indices || indexCount <= 0 || indexCount % 3 != 0 || texture.width <= 0 ||
        texture.height <= 0)
        return false;
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] < 0 || indices[i] >= vertexCount) return false;
    // First make sure SDL would draw every triangle as a triangle and this blitter can.
    int prev[3] = {-1, -1, -1};
    for (int i = 0; i < indexCount; i += 3) {
        const int* cur = indices + i;
        if (prev[0] >= 0 && sdlTakesAsRectangle(prev, cur, vertices)) return false;
        const DrawVertex* v[3] = {&vertices[cur[0]], &vertices[cur[1]], &vertices[cur[2]]};
        TexturedTriangle t;
        if (!prepareTriangle(v, texture, t)) return false;
        std::copy(cur, cur + 3, prev);
    }
    for (int i = 0; i < indexCount; i += 3) {
        const DrawVertex* v[3] = {&vertices[indices[i]], &vertices[indices[i + 1]],
                                  &vertices[indices[i + 2]]};
        TexturedTriangle t;
        prepareTriangle(v, texture, t);
        blitTriangle(t, target, clipX0, clipY0, clipX1, clipY1, texture);
    }
    return true;
}

}  // namespace pp
