// The drawing API that graphics use. The renderer walks the interface tree and hands each
// graphic a Painter; everything is given in world space (canvas units, origin at the screen
// centre, y up) and the painter maps it to target pixels. The painter also carries what the
// tree imposes: the alpha of the canvas groups above (multiplied into every colour) and the
// clip rectangles of the masks above (nothing is drawn outside them).
//
// Texture coordinates (uv) run from (0, 0) at the bitmap's bottom left to (1, 1) at its top
// right, matching world space.
#pragma once

#include <vector>

#include "engine/math.h"

namespace pp {

class Bitmap;
class RenderDevice;

struct Vertex {
    Vector2 position;  // world space
    Color color;
    Vector2 uv;
};

class Painter {
  public:
    explicit Painter(RenderDevice& device) : _device(device) {}

    // Target pixels per canvas unit.
    float pixelsPerUnit() const { return _scale; }
    // A world position as target pixels (origin top left, y down).
    Vector2 WorldToPixel(Vector2 world) const {
        return {world.x * _scale + _origin.x, _origin.y - world.y * _scale};
    }
    // The size in target pixels a world rectangle is shown at.
    Vector2 PixelSize(const Rect& world) const { return world.size() * _scale; }
    // Alpha of the canvas groups above the graphic being drawn.
    float alpha() const { return _alpha.empty() ? 1.f : _alpha.back(); }
    // False when the rectangle lies wholly outside the current clip.
    bool IsVisible(const Rect& world) const;

    void FillRect(const Rect& world, Color color);
    // Draws the uv part of a bitmap into a world rectangle, tinted (multiplied) by `tint`,
    // turned by angleDeg counter-clockwise about `pivot` (normalised in the rectangle).
    void DrawBitmap(const Bitmap& bitmap, const Rect& world, Color tint,
                    const Rect& uv = {0, 0, 1, 1}, float angleDeg = 0,
                    Vector2 pivot = {0.5f, 0.5f});
    // Triangles with per-vertex colour, optionally textured. `indices` may be empty: then every
    // three vertices make a triangle.
    void DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       const Bitmap* bitmap = nullptr);

    // Used by the tree walk (and by graphics that need a local clip).
    void PushClip(const Rect& world);
    void PopClip();
    void PushAlpha(float a) { _alpha.push_back(alpha() * a); }
    void PopAlpha() {
        if (!_alpha.empty()) _alpha.pop_back();
    }

  private:
    friend class RenderDevice;
    struct PixelRect {
        float x0, y0, x1, y1;
    };
    void applyClip();
    bool clipEmpty() const {
        return !_clip.empty() &&
               (_clip.back().x1 <= _clip.back().x0 || _clip.back().y1 <= _clip.back().y0);
    }

    RenderDevice& _device;
    float _scale = 1;
    Vector2 _origin;
    std::vector<float> _alpha;
    std::vector<PixelRect> _clip;  // in pixels
    std::vector<char> _scratch;    // vertex conversion buffer
    std::vector<int> _indexScratch;
};

}  // namespace pp
