#include "engine/render/sprite.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/log.h"
#include "engine/render/raster_prefetch.h"
#include "engine/resources.h"
#include "engine/type_registry.h"

namespace pp {

struct SpriteData {
    std::string path;  // resource path ("" for sprites made in memory)
    std::string name;
    std::string file;
    bool vector = false;
    Vector2 size;
    // Raster sprites: the decoded picture. SVGs: the raster at their own size, made when first
    // asked for (most SVGs are only ever drawn at other sizes, or not at all yet).
    std::shared_ptr<Bitmap> decoded;
    bool decodeFailed = false;
    const std::shared_ptr<Bitmap>& native() {
        if (!decoded && !decodeFailed) {
            decoded = RasterPrefetch::Take(file);
            if (!decoded) decoded = Bitmap::LoadSvg(file, 0, 0);
            decodeFailed = !decoded;
        }
        return decoded;
    }
    // Recently used rasters of an SVG, most recent last.
    struct Raster {
        int w, h;  // the size asked for (SVG rasters keep their aspect, so may differ)
        std::shared_ptr<Bitmap> bitmap;
    };
    std::vector<Raster> rasters;
};

namespace {
constexpr size_t kRastersKept = 4;

// A request BitmapForSize answers with the raster at the SVG's own size.
bool isNativeSize(const SpriteData& d, int w, int h) {
    return w <= 0 || h <= 0 || (w == static_cast<int>(d.size.x) && h == static_cast<int>(d.size.y));
}

std::map<std::string, std::weak_ptr<SpriteData>>& cache() {
    static std::map<std::string, std::weak_ptr<SpriteData>> c;
    return c;
}

// Loads the sprite behind a resource path, or returns null with the reason.
std::shared_ptr<SpriteData> loadData(const std::string& path, std::string& error) {
    auto& c = cache();
    if (auto it = c.find(path); it != c.end())
        if (auto d = it->second.lock()) return d;
    std::string file = Resources::FindFile(path, {".svg", ".png", ".jpg"});
    if (file.empty()) {
        error = "no picture resource '" + path + "' (looked for .svg and .png)";
        return nullptr;
    }
    auto d = std::make_shared<SpriteData>();
    d->path = path;
    d->name = path.substr(path.find_last_of('/') + 1);
    d->file = file;
    d->vector = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    int w = 0, h = 0;
    if (d->vector && Bitmap::ReadSvgSize(file, w, h)) {
        d->size = {static_cast<float>(w), static_cast<float>(h)};
    } else {
        d->decoded = d->vector ? Bitmap::LoadSvg(file, 0, 0) : Bitmap::LoadFile(file);
        if (!d->decoded) {
            error = file + ": the picture cannot be read";
            return nullptr;
        }
        d->size = {static_cast<float>(d->decoded->width()),
                   static_cast<float>(d->decoded->height())};
    }
    c[path] = d;
    return d;
}
}  // namespace

Sprite Sprite::Load(const std::string& path) {
    Sprite s;
    std::string error;
    s._data = loadData(path, error);
    if (!s._data) Log::Error(error);
    return s;
}

Sprite Sprite::FromBitmap(std::shared_ptr<Bitmap> bitmap, std::string name) {
    Sprite s;
    if (!bitmap) return s;
    s._data = std::make_shared<SpriteData>();
    s._data->name = std::move(name);
    s._data->size = {static_cast<float>(bitmap->width()), static_cast<float>(bitmap->height())};
    s._data->decoded = std::move(bitmap);
    return s;
}

Sprite Sprite::FromResource(const std::string& path, ReadContext& ctx) {
    Sprite s;
    std::string error;
    s._data = loadData(path, error);
    if (!s._data) ctx.Fail(error);
    return s;
}

const std::string& Sprite::resourcePath() const {
    static const std::string empty;
    return _data ? _data->path : empty;
}

const std::string& Sprite::name() const {
    static const std::string empty;
    return _data ? _data->name : empty;
}

Vector2 Sprite::size() const {
    return _data ? _data->size : Vector2{};
}
bool Sprite::isVector() const {
    return _data && _data->vector;
}

std::shared_ptr<const Bitmap> Sprite::BitmapForSize(int w, int h) const {
    if (!_data) return nullptr;
    SpriteData& d = *_data;
    if (!d.vector) return d.decoded;
    if (isNativeSize(d, w, h)) return d.native();
    // Very large requests are capped: beyond 4096 pixels a scaled copy is drawn.
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    for (size_t i = 0; i < d.rasters.size(); ++i) {
        if (d.rasters[i].w == w && d.rasters[i].h == h) {
            auto r = d.rasters[i];
            d.rasters.erase(d.rasters.begin() + static_cast<long>(i));
            d.rasters.push_back(r);
            return r.bitmap;
        }
    }
    std::shared_ptr<Bitmap> b = RasterPrefetch::Take(d.file, w, h);
    if (!b) b = Bitmap::LoadSvg(d.file, w, h);
    if (!b) return d.native();
    if (d.rasters.size() >= kRastersKept) d.rasters.erase(d.rasters.begin());
    d.rasters.push_back({w, h, b});
    return b;
}

bool Sprite::RasterJobForSize(int w, int h, RasterPrefetch::Job& job) const {
    if (!_data || !_data->vector) return false;
    SpriteData& d = *_data;
    if (isNativeSize(d, w, h)) {
        job = {d.file, 0, 0};
        return !d.decoded && !d.decodeFailed;
    }
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    for (const SpriteData::Raster& r : d.rasters)
        if (r.w == w && r.h == h) return false;
    job = {d.file, w, h};
    return true;
}

Texture Texture::Load(const std::string& path) {
    Texture t;
    t._sprite = Sprite::Load(path);
    return t;
}

Texture Texture::FromResource(const std::string& path, ReadContext& ctx) {
    Texture t;
    t._sprite = Sprite::FromResource(path, ctx);
    return t;
}

}  // namespace pp
