/*
 * Draws a picture or a plain tint, whole or partly filled. OnDraw takes the rectangle from
 * drawRect and fetches a bitmap sized for it; upright shapes and whole turned pictures then go
 * straight to the painter, while radial cuts and other turned shapes become triangles. Radial cuts
 * are fans built from radialSetup and rayExit, with angles in degrees counterclockwise from the x
 * axis. Turning about the pivot comes last, after texture coordinates are set.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pp {
namespace {

// The point where a ray from p (inside r) at angle `deg` leaves the rectangle.
Vector2 rayExit(const Rect& r, Vector2 p, float deg) {
    float a = deg * Mathf::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float t = 1e9f;
    // The tolerance keeps rounding noise in cos and sin from counting as movement. For a centre
    // lying on a side, a tiny outward component would give t = 0 and collapse the rim point onto
    // the centre.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - p.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - p.y) / d.y);
    if (t > 1e8f) t = 0;
    return p + d * t;
}

float wrap360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

// Centre (normalised), clockwise start angle and sweep of a radial fill.
void radialSetup(Image::FillMethod m, int origin, Vector2& centre, float& cwStart, float& sweep) {
    // Wraps any origin into 0..3: 5 becomes 1 and -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    switch (m) {
        case Image::FillMethod::Radial90: {
            static const Vector2 c[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            // A clockwise sweep lowers the angle: from the bottom left corner it runs from 90 (up)
            // to 0 (right). Each start must match the centre at the same index.
            static const float s[4] = {90, 0, -90, 180};
            centre = c[origin];
            cwStart = s[origin];
            sweep = 90;
            break;
        }
        case Image::FillMethod::Radial180: {
            static const Vector2 c[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float s[4] = {180, 90, 0, -90};
            centre = c[origin];
            cwStart = s[origin];
            sweep = 180;
            break;
        }
        default: {
            static const float s[4] = {-90, 0, 90, 180};
            centre = {0.5f, 0.5f};
            cwStart = s[origin];
            sweep = 360;
            break;
        }
    }
}

}  // namespace

void Image::SetNativeSize() {
    if (sprite) transform().SetSize(sprite.size());
}

Rect Image::drawRect() const {
    Rect r = worldRect();
    if (!preserveAspect || !sprite || r.width <= 0 || r.height <= 0) return r;
    Vector2 s = sprite.size();
    if (s.x <= 0 || s.y <= 0) return r;
    // The smaller ratio fits both sides: a 50x50 sprite in 200x100 gets k = 2 and size 100x100,
    // and pivot 0.5 then leaves 50 of the spare width on the left.
    float k = std::min(r.width / s.x, r.height / s.y);
    Vector2 size = s * k;
    Vector2 pivot = transform().pivot();
    return {r.x + (r.width - size.x) * pivot.x, r.y + (r.height - size.y) * pivot.y, size.x,
            size.y};
}

void Image::OnDraw(Painter& painter) {
    Rect r = drawRect();
    if (r.width <= 0 || r.height <= 0) return;
    float amount = type == Type::Filled ? Mathf::Clamp01(fillAmount) : 1.f;
    if (amount <= 0 || color.a <= 0) return;
    std::shared_ptr<const Bitmap> bmp;
    if (sprite) {
        // Sized for the whole picture, not the filled part, so a changing fillAmount keeps asking
        // for the same bitmap size.
        Vector2 px = painter.PixelSize(r);
        bmp = sprite.BitmapForSize(static_cast<int>(std::lround(px.x)),
                                   static_cast<int>(std::lround(px.y)));
    }
    float angle = worldAngle();
    bool radial = type == Type::Filled && fillMethod != FillMethod::Horizontal &&
                  fillMethod != FillMethod::Vertical && amount < 1;

    if (!radial) {
        Rect part = r, uv{0, 0, 1, 1};
        if (type == Type::Filled && amount < 1) {
            bool far = fillOrigin == 1;
            if (fillMethod == FillMethod::Horizontal) {
                part.width = r.width * amount;
                uv.width = amount;
                // Rectangle and texture lose the same share, so the picture is cut, not squeezed:
                // at amount 0.25 from the far side, uv.x is 0.75.
                if (far) part.x = r.xMax() - part.width, uv.x = 1 - amount;
            } else {
                part.height = r.height * amount;
                uv.height = amount;
                if (far) part.y = r.yMax() - part.height, uv.y = 1 - amount;
            }
        }
        if (angle == 0) {
            if (bmp)
                painter.DrawBitmap(*bmp, part, color, uv);
            else
                painter.FillRect(part, color);
            return;
        }
        if (bmp && part == r) {
            Vector2 pv = transform().pivot();
            painter.DrawBitmap(*bmp, part, color, uv, angle, pv);
            return;
        }
    }

    // Geometry: a fan about the fill centre (radial) or a quad, turned about the pivot.
    std::vector<Vertex> v;
    std::vector<int> idx;
    auto add = [&](Vector2 p) {
        // Measured against the whole r, so a cut shape shows only its own part of the picture. The
        // early return on empty rectangles rules out division by zero.
        Vector2 uvp{(p.x - r.x) / r.width, (p.y - r.y) / r.height};
        v.push_back({p, color, uvp});
    };
    if (radial) {
        Vector2 cn;
        float cwStart, sweep;
        radialSetup(fillMethod, fillOrigin, cn, cwStart, sweep);
        Vector2 c{r.x + cn.x * r.width, r.y + cn.y * r.height};
        float dir = fillClockwise ? -1.f : 1.f;
        // Counterclockwise fills begin where the clockwise sweep would end: 90 - 90 = 0 for a
        // bottom left Radial90.
        float start = fillClockwise ? cwStart : cwStart - sweep;
        float span = amount * sweep;
        // Angles (as distance along the sweep) where the boundary turns a corner.
        std::vector<float> us{0.f, span};
        const Vector2 corners[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        for (const Vector2& k : corners) {
            Vector2 d = k - c;
            if (d.sqrMagnitude() < 1e-6f) continue;
            float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
            float u = wrap360((a - start) * dir);
            // Without the corners inside the span, the fan would slice straight across them. Half
            // a square filled clockwise from the top has start 90 and span 180: the top right
            // corner at 45 gives u = 45 and is kept, the bottom left at -135 gives 225 and is
            // dropped.
            if (u > 0 && u < span) us.push_back(u);
        }
        std::sort(us.begin(), us.end());
        add(c);
        for (float u : us) add(rayExit(r, c, start + dir * u));
        for (size_t i = 1; i + 1 < v.size(); ++i) {
            idx.push_back(0);
            idx.push_back(static_cast<int>(i));
            idx.push_back(static_cast<int>(i + 1));
        }
    } else {
        Rect part = r;
        // Only positions are cut here; add derives the matching texture part from them.
        if (type == Type::Filled && amount < 1) {
            bool far = fillOrigin == 1;
            if (fillMethod == FillMethod::Horizontal) {
                part.width = r.width * amount;
                if (far) part.x = r.xMax() - part.width;
            } else {
                part.height = r.height * amount;
                if (far) part.y = r.yMax() - part.height;
            }
        }
        add(part.min());
        add({part.xMin(), part.yMax()});
        add(part.max());
        add({part.xMax(), part.yMin()});
        idx = {0, 1, 2, 0, 2, 3};
    }
    if (angle != 0) {
        // The pivot point comes from the full rectangle. It is the same point in an aspect-kept
        // one, since drawRect shares out the spare space by pivot.
        Rect wr = worldRect();
        Vector2 pv = transform().pivot();
        Vector2 o{wr.x + pv.x * wr.width, wr.y + pv.y * wr.height};
        float a = angle * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
        for (auto& p : v) {
            Vector2 d = p.position - o;
            p.position = o + Vector2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
        }
    }
    painter.DrawTriangles(v, idx, bmp.get());
}

}  // namespace pp
