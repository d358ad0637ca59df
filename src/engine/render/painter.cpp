/*
 * Turns a frame's draw calls into a list of commands in pixels, with a running hash that
 * identifies the frame and each first part of it. Begin clears the last frame and must come first;
 * drawing calls then drop out when alpha or the clip leaves nothing to show, or convert to pixels
 * and append through push. Clips nest on a stack whose changes are recorded as commands too.
 * Commands point at bitmaps without owning them, so _held shares ownership until the next Begin.
 */
#include "engine/render/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/bitmap.h"

namespace pp {
namespace {

DrawCommand blank(DrawCommand::Kind kind) {
    DrawCommand c;
    std::memset(&c, 0, sizeof c);  // padding too: commands are hashed byte by byte
    c.kind = kind;
    return c;
}

}  // namespace

void Painter::Begin(Vector2 size, float scale) {
    _scale = scale;
    _origin = size / 2;
    _alpha.clear();
    _clip.clear();
    _commands.clear();
    _vertices.clear();
    _indices.clear();
    _hashAfter.clear();
    _held.clear();
    _hash = 1469598103934665603ull;
    // Size and scale seed the hash, so the same commands for another target size or scale hash
    // differently.
    float key[3] = {size.x, size.y, scale};
    hashBytes(key, sizeof key);
}

void Painter::hashBytes(const void* data, size_t size) {
    // FNV-1a over 8-byte words where possible: cheap, and a changed frame differs at once.
    const auto* p = static_cast<const unsigned char*>(data);
    uint64_t h = _hash;
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h = (h ^ w) * 1099511628211ull;
        // Multiplying carries changes only towards the high bits; the shift brings them back into
        // the low ones.
        h ^= h >> 29;
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    _hash = h;
}

void Painter::push(const DrawCommand& c) {
    _commands.push_back(c);
    // The hashed copy carries the bitmap's id in place of its pointer, since an address can be
    // reused for other pixels. No bitmap counts as 0.
    DrawCommand k = c;
    // Bitmaps are immutable: their id names their pixels.
    uint64_t id = c.bitmap ? c.bitmap->id() : 0;
    std::memcpy(&k.bitmap, &id, std::min(sizeof id, sizeof k.bitmap));
    hashBytes(&k, sizeof k);
    _hashAfter.push_back(_hash);
}

bool Painter::IsVisible(const Rect& w) const {
    if (_clip.empty()) return true;
    const PixelRect& c = _clip.back();
    Vector2 a = WorldToPixel(w.min()), b = WorldToPixel(w.max());
    // World y runs up and pixel y down, so the corners are sorted again. A rectangle that only
    // touches the clip's edge counts as outside.
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return x1 > c.x0 && x0 < c.x1 && y1 > c.y0 && y0 < c.y1;
}

void Painter::PushClip(const Rect& world) {
    Vector2 a = WorldToPixel({world.xMin(), world.yMax()});
    Vector2 b = WorldToPixel({world.xMax(), world.yMin()});
    PixelRect r{std::round(a.x), std::round(a.y), std::round(b.x), std::round(b.y)};
    // Intersecting keeps a nested clip inside its parent. Disjoint clips give an inverted
    // rectangle: a parent from x 0 to 100 and a child from 120 to 150 make x0 120 and x1 100,
    // which recordClip turns into width 0.
    if (!_clip.empty()) {
        const PixelRect& p = _clip.back();
        r = {std::max(r.x0, p.x0), std::max(r.y0, p.y0), std::min(r.x1, p.x1),
             std::min(r.y1, p.y1)};
    }
    _clip.push_back(r);
    recordClip();
}

void Painter::PopClip() {
    if (!_clip.empty()) _clip.pop_back();
    recordClip();
}

void Painter::recordClip() {
    DrawCommand c = blank(DrawCommand::Kind::Clip);
    if (_clip.empty()) {
        // Negative marks no clip at all, as 0 already means a clip that lets nothing through.
        c.w = c.h = -1;  // no clip
    } else {
        const PixelRect& r = _clip.back();
        c.x = r.x0;
        c.y = r.y0;
        c.w = std::max(0.f, r.x1 - r.x0);
        c.h = std::max(0.f, r.y1 - r.y0);
    }
    // Consecutive clip changes with nothing drawn between them: only the last one matters.
    if (!_commands.empty() && _commands.back().kind == DrawCommand::Kind::Clip) {
        _commands.back() = c;
        DrawCommand k = c;
        // The hash runs on from the replaced clip rather than stepping back, and the last entry is
        // overwritten so there is still one per command.
        hashBytes(&k, sizeof k);
        _hashAfter.back() = _hash;
        return;
    }
    push(c);
}

void Painter::FillRect(const Rect& world, Color color) {
    float a = color.a * alpha();
    if (a <= 0 || clipEmpty() || !IsVisible(world)) return;
    Vector2 p0 = WorldToPixel({world.xMin(), world.yMax()});
    DrawCommand c = blank(DrawCommand::Kind::Fill);
    c.x = p0.x;
    c.y = p0.y;
    c.w = world.width * _scale;
    c.h = world.height * _scale;
    c.r = Mathf::ChannelByte(color.r);
    c.g = Mathf::ChannelByte(color.g);
    c.b = Mathf::ChannelByte(color.b);
    c.a = Mathf::ChannelByte(a);
    c.blend = a < 1;
    push(c);
}

// A bitmap not owned by a shared_ptr yields no owner here, so its caller must keep it alive while
// the commands are in use. Checking only the last entry avoids repeats in a run of the same
// bitmap; other repeats do no harm.
void Painter::hold(const Bitmap& bitmap) {
    if (_held.empty() || _held.back().get() != &bitmap)
        if (auto owner = bitmap.weak_from_this().lock()) _held.push_back(std::move(owner));
}

void Painter::DrawBitmap(const Bitmap& bitmap, const Rect& world, Color tint, const Rect& uv,
                         float angleDeg, Vector2 pivot) {
    float a = tint.a * alpha();
    if (a <= 0 || clipEmpty() || world.width <= 0 || world.height <= 0) return;
    // A turned picture can reach outside its unturned rectangle, so only straight ones are tested.
    if (angleDeg == 0 && !IsVisible(world)) return;
    DrawCommand c = blank(DrawCommand::Kind::Copy);
    c.bitmap = &bitmap;
    hold(bitmap);
    c.r = Mathf::ChannelByte(tint.r);
    c.g = Mathf::ChannelByte(tint.g);
    c.b = Mathf::ChannelByte(tint.b);
    c.a = Mathf::ChannelByte(a);
    // Opaque pictures at full alpha are plain copies (several times cheaper in software).
    c.blend = !(a >= 1 && bitmap.isOpaque());
    c.sx = static_cast<int>(std::lround(uv.x * bitmap.width()));
    // uv runs up from the bottom, bitmap rows down from the top: with 200 rows, uv y 0.5 and
    // height 0.5 give sy 0 and sh 100, the top half.
    c.sy = static_cast<int>(std::lround((1 - uv.yMax()) * bitmap.height()));
    c.sw = static_cast<int>(std::lround(uv.width * bitmap.width()));
    c.sh = static_cast<int>(std::lround(uv.height * bitmap.height()));
    if (c.sw <= 0 || c.sh <= 0) return;
    if (c.sx == 0 && c.sy == 0 && c.sw == bitmap.width() && c.sh == bitmap.height())
        c.sw = c.sh = 0;  // the whole bitmap
    int srcW = c.sw ? c.sw : bitmap.width(), srcH = c.sh ? c.sh : bitmap.height();
    Vector2 p0 = WorldToPixel({world.xMin(), world.yMax()});
    c.x = p0.x;
    c.y = p0.y;
    c.w = world.width * _scale;
    c.h = world.height * _scale;
    if (angleDeg == 0) {
        // Within a pixel of 1:1 (a raster made for this size), copy 1:1 at whole pixels: a
        // scaled copy costs several times more in software.
        if (std::fabs(c.w - static_cast<float>(srcW)) <= 1.f &&
            std::fabs(c.h - static_cast<float>(srcH)) <= 1.f) {
            c.kind = DrawCommand::Kind::CopyExact;
            // Centres the raster in the rectangle asked for: 100 pixels meant to fill 100.8 from x
            // 10.4 would start at 10.8, rounded to 11.
            c.x = static_cast<float>(std::lround(c.x + (c.w - static_cast<float>(srcW)) / 2));
            c.y = static_cast<float>(std::lround(c.y + (c.h - static_cast<float>(srcH)) / 2));
            c.w = static_cast<float>(srcW);
            c.h = static_cast<float>(srcH);
        }
    } else {
        c.kind = DrawCommand::Kind::CopyTurned;
        // With y running down the turn changes sign, and the pivot is measured from the top: pivot
        // y 0.25 in a height of 80 gives cy 60.
        c.angle = -angleDeg;
        c.cx = pivot.x * c.w;
        c.cy = (1 - pivot.y) * c.h;
    }
    push(c);
}

void Painter::DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                            const Bitmap* bitmap) {
    float a = alpha();
    if (a <= 0 || clipEmpty() || vertices.empty()) return;
    DrawCommand c = blank(DrawCommand::Kind::Triangles);
    c.bitmap = bitmap;
    if (bitmap) hold(*bitmap);
    c.blend = true;
    c.first = static_cast<int>(_vertices.size());
    c.count = static_cast<int>(vertices.size());
    c.firstIndex = static_cast<int>(_indices.size());
    c.indexCount = static_cast<int>(indices.size());
    for (const Vertex& v : vertices) {
        Vector2 p = WorldToPixel(v.position);
        _vertices.push_back({p.x, p.y, Mathf::ChannelByte(v.color.r), Mathf::ChannelByte(v.color.g),
                             Mathf::ChannelByte(v.color.b), Mathf::ChannelByte(v.color.a * a),
                             v.uv.x, 1 - v.uv.y});
    }
    // Indices are stored unshifted and count from this call's first vertex: four vertices added
    // after six have first 6 and still use indices 0 to 3.
    _indices.insert(_indices.end(), indices.begin(), indices.end());
    // The command holds only ranges, so the contents are hashed before push records the hash for
    // this command.
    if (c.count) hashBytes(_vertices.data() + c.first, sizeof(DrawVertex) * vertices.size());
    if (c.indexCount) hashBytes(_indices.data() + c.firstIndex, sizeof(int) * indices.size());
    push(c);
}

}  // namespace pp
