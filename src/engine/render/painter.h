// The drawing API that graphics use. The renderer walks the interface tree and hands each
// graphic a Painter; everything is given in world space (canvas units, origin at the screen
// centre, y up) and the painter maps it to target pixels. The painter also carries what the
// tree imposes: the alpha of the canvas groups above (multiplied into every colour) and the
// clip rectangles of the masks above (nothing is drawn outside them).
//
// The painter draws nothing itself: it records the frame as a list of pixel-space commands
// and keeps a running hash of them. The render device compares the hash with the last frame's
// (an unchanged frame is not drawn again), starts drawing at the last opaque command that
// covers the whole canvas (what lies under it would be overdrawn), then plays the list.
//
// Texture coordinates (uv) run from (0, 0) at the bitmap's bottom left to (1, 1) at its top
// right, matching world space.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math.h"

namespace pp {

class Bitmap;

struct Vertex {
    Vector2 position;  // world space
    Color color;
    Vector2 uv;
};

// One recorded drawing command, in target pixels (origin top left, y down).
struct DrawCommand {
    enum class Kind : uint8_t { Clip, Fill, Copy, CopyExact, CopyTurned, Triangles };
    Kind kind;
    bool blend;            // false: the pixels are replaced (opaque)
    uint8_t r, g, b, a;    // fill colour, or the bitmap's colour and alpha modulation
    float x, y, w, h;      // clip, fill or destination rectangle
    int sx, sy, sw, sh;    // source rectangle in the bitmap (sw 0: the whole bitmap)
    float angle, cx, cy;   // CopyTurned: clockwise degrees about (cx, cy) in the destination
    const Bitmap* bitmap;  // Copy*, Triangles (may be null there)
    int first, count;      // Triangles: vertices; indices follow in the index list
    int firstIndex, indexCount;
};

// One pixel-space vertex as the back end takes it.
struct DrawVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

class Painter {
  public:
    Painter() = default;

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

    // A rectangle in target pixels, by its edges.
    struct PixelRect {
        float x0, y0, x1, y1;
    };

  private:
    friend class RenderDevice;
    // Starts a frame's list for a target of `size` pixels at `scale` pixels per unit.
    void Begin(Vector2 size, float scale);
    void recordClip();
    void push(const DrawCommand& c);
    void hold(const Bitmap& bitmap);
    void hashBytes(const void* data, size_t size);
    bool clipEmpty() const {
        return !_clip.empty() &&
               (_clip.back().x1 <= _clip.back().x0 || _clip.back().y1 <= _clip.back().y0);
    }

    float _scale = 1;
    Vector2 _origin;
    std::vector<float> _alpha;
    std::vector<PixelRect> _clip;  // in pixels
    // The frame being recorded.
    std::vector<DrawCommand> _commands;
    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
    // The running hash after each command: two frames whose hashes agree at a command drew
    // the same up to it.
    std::vector<uint64_t> _hashAfter;
    // The bitmaps the commands name, held until the next frame begins: a graphic may let go
    // of a raster while the frame is recorded (a sprite keeps only its last few sizes).
    std::vector<std::shared_ptr<const Bitmap>> _held;
    uint64_t _hash = 0;
};

}  // namespace pp
