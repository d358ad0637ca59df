/*
 * Builds a line as triangles on each draw: a quad for each segment and, with roundJoins, a disc at
 * the points to fill the corners and round the ends. Points are first converted to world space, so
 * thickness is measured there too. The vertex and index buffers are members and are cleared, not
 * freed, between draws.
 */
#include "engine/ui/ui_line_renderer.h"

#include <algorithm>
#include <cmath>

namespace pp {

Vector2 UILineRenderer::PointToWorld(Vector2 p) const {
    if (relativeSize) {
        Rect r = worldRect();
        return {r.x + p.x * r.width, r.y + p.y * r.height};
    }
    Vector3 s = transform().lossyScale();
    Vector3 o = transform().position();
    return {o.x + p.x * s.x, o.y + p.y * s.y};
}

void UILineRenderer::OnDraw(Painter& painter) {
    if (points.empty() || lineThickness <= 0 || color.a <= 0) return;
    _vertices.clear();
    _indices.clear();
    // Thickness follows the horizontal scale alone; the absolute value keeps a mirrored object's
    // line from getting a negative width.
    float half = lineThickness * std::fabs(transform().lossyScale().x) / 2;
    float radiusPx = half * painter.pixelsPerUnit();
    if (radiusPx <= 0) return;
    // About one side per pixel of radius, within limits: a radius of 3.7 pixels gets 6 sides, 15.2
    // gets 15 and 40 gets 24.
    int discSides = std::clamp(static_cast<int>(radiusPx), 6, 24);

    auto disc = [&](Vector2 c) {
        int base = static_cast<int>(_vertices.size());
        _vertices.push_back({c, color, {}});
        for (int i = 0; i < discSides; ++i) {
            float a = 2 * Mathf::PI * static_cast<float>(i) / static_cast<float>(discSides);
            _vertices.push_back({c + Vector2{std::cos(a), std::sin(a)} * half, color, {}});
        }
        for (int i = 0; i < discSides; ++i) {
            _indices.push_back(base);
            _indices.push_back(base + 1 + i);
            // The modulo joins the last rim vertex back to the first, closing the fan.
            _indices.push_back(base + 1 + (i + 1) % discSides);
        }
    };
    auto segment = [&](Vector2 a, Vector2 b) {
        Vector2 d = b - a;
        float len = d.magnitude();
        // Coinciding points have no direction, and dividing by their distance would give unusable
        // normals.
        if (len < 1e-5f) return;
        Vector2 n = Vector2{-d.y, d.x} * (half / len);
        int base = static_cast<int>(_vertices.size());
        _vertices.push_back({a + n, color, {}});
        _vertices.push_back({b + n, color, {}});
        _vertices.push_back({b - n, color, {}});
        _vertices.push_back({a - n, color, {}});
        for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + k);
    };

    std::vector<Vector2> w(points.size());
    for (size_t i = 0; i < points.size(); ++i) w[i] = PointToWorld(points[i]);
    if (lineList) {
        // An odd point at the end has no partner and is not drawn.
        for (size_t i = 0; i + 1 < w.size(); i += 2) {
            segment(w[i], w[i + 1]);
            if (roundJoins) disc(w[i]), disc(w[i + 1]);
        }
    } else {
        for (size_t i = 0; i + 1 < w.size(); ++i) segment(w[i], w[i + 1]);
        if (roundJoins) {
            // Points closer than a pixel to the last disc add nothing visible.
            float minStep = 1.f / painter.pixelsPerUnit();
            Vector2 last = w[0];
            disc(w[0]);
            // The final point gets its disc however close it is, so the line's end stays round.
            for (size_t i = 1; i < w.size(); ++i)
                if (i + 1 == w.size() || Vector2::Distance(w[i], last) >= minStep) {
                    disc(w[i]);
                    last = w[i];
                }
        }
    }
    if (!_vertices.empty()) painter.DrawTriangles(_vertices, _indices);
}

}  // namespace pp
