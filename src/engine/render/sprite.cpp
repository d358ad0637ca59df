/*
 * Turns resource paths into shared picture data and hands out bitmaps for the size a draw needs.
 * Sprites of one path share a SpriteData through a cache of weak pointers, so the data lives only
 * while something holds it. A raster picture has one decoded bitmap; an SVG is rasterised on
 * demand, taking what RasterPrefetch has before doing the work on the spot. An asynchronous load
 * reads on a worker thread, and its result enters the cache only when the request's texture() is
 * called. The cache and the raster lists have no lock, which is why the worker runs nothing but
 * readData.
 */
#include "engine/render/sprite.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/render/raster_prefetch.h"
#include "engine/resources.h"
#include "engine/type_registry.h"

namespace pp {

namespace {
std::vector<std::string>& rasterisedInFrames() {
    static std::vector<std::string> list;
    return list;
}
// Records a raster that had to be made on demand, such as "ui/star@64x32". Each entry is listed
// once, and after 256 entries nothing more is added, which bounds both the memory and the linear
// search.
void noteRasterisedInFrame(const std::string& path, int w, int h) {
    std::vector<std::string>& list = rasterisedInFrames();
    if (list.size() >= 256) return;
    std::string entry = path + "@" + std::to_string(w) + "x" + std::to_string(h);
    if (std::find(list.begin(), list.end(), entry) == list.end()) list.push_back(std::move(entry));
}
}  // namespace

// The state shared by copies of a sprite. The const methods of Sprite still change it, because
// rasters are made and reordered as they are asked for.
struct SpriteData {
    std::string path;  // resource path ("" for sprites made in memory)
    std::string name;
    std::string file;
    bool vector = false;
    Vector2 size;
    // Raster sprites: the decoded picture. SVGs: the raster at their own size, made when first
    // asked for (most SVGs are only ever drawn at other sizes, or not at all yet).
    std::shared_ptr<Bitmap> decoded;
    // Set after a failed attempt so that a broken SVG is not parsed again on every request.
    bool decodeFailed = false;
    // The bitmap at the picture's own size, made at most once; null when that failed. The
    // reference is to the member, so it is valid only as long as this SpriteData.
    const std::shared_ptr<Bitmap>& native() {
        if (!decoded && !decodeFailed) {
            decoded = RasterPrefetch::Take(file);
            if (!decoded) {
                noteRasterisedInFrame(path, static_cast<int>(size.x), static_cast<int>(size.y));
                decoded = Bitmap::LoadSvg(file, 0, 0);
            }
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
// With four sizes kept, a fifth drops the one used longest ago; whoever still holds that bitmap
// keeps it alive.
constexpr size_t kRastersKept = 4;

// Keeps `b` as the most recent raster of `d` (the oldest of the kept sizes goes).
void keepRaster(SpriteData& d, int w, int h, std::shared_ptr<Bitmap> b) {
    if (d.rasters.size() >= kRastersKept) d.rasters.erase(d.rasters.begin());
    d.rasters.push_back({w, h, std::move(b)});
}

// A request BitmapForSize answers with the raster at the SVG's own size.
bool isNativeSize(const SpriteData& d, int w, int h) {
    // For an SVG of 100 x 50, both (100, 50) and (0, 70) count as native, while (100, 51) does
    // not.
    return w <= 0 || h <= 0 || (w == static_cast<int>(d.size.x) && h == static_cast<int>(d.size.y));
}

// Weak pointers keep the cache from holding pictures in memory. An expired entry stays under its
// path until adopt replaces it.
std::map<std::string, std::weak_ptr<SpriteData>>& cache() {
    static std::map<std::string, std::weak_ptr<SpriteData>> c;
    return c;
}

// Reads the sprite behind a resource path without the cache, so on any thread; null with the
// reason when there is none.
std::shared_ptr<SpriteData> readData(const std::string& path, std::string& error) {
    std::string file = Resources::FindFile(path, {".svg", ".png", ".jpg"});
    if (file.empty()) {
        error = "no picture resource '" + path + "' (looked for .svg and .png)";
        return nullptr;
    }
    auto d = std::make_shared<SpriteData>();
    d->path = path;
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path becomes
    // the name.
    d->name = path.substr(path.find_last_of('/') + 1);
    d->file = file;
    d->vector = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
    int w = 0, h = 0;
    // An SVG whose size can be read is not rasterised here. If the size cannot be read, it is
    // rasterised at once and takes its size from the result.
    if (d->vector && Bitmap::ReadSvgSize(file, w, h)) {
        d->size = {static_cast<float>(w), static_cast<float>(h)};
    } else {
        std::string why;
        d->decoded = d->vector ? Bitmap::LoadSvg(file, 0, 0, &why) : Bitmap::LoadFile(file, &why);
        if (!d->decoded) {
            error = file + ": the picture cannot be read (" + why + ")";
            return nullptr;
        }
        d->size = {static_cast<float>(d->decoded->width()),
                   static_cast<float>(d->decoded->height())};
    }
    return d;
}

std::shared_ptr<SpriteData> cached(const std::string& path) {
    auto& c = cache();
    auto it = c.find(path);
    return it == c.end() ? nullptr : it->second.lock();
}

// The sprite data of a path: the cache's, or `read` made the cache's.
std::shared_ptr<SpriteData> adopt(const std::string& path, std::shared_ptr<SpriteData> read) {
    // Looks again because the same path may have been loaded while `read` was being made; the
    // earlier data wins, so its sprites go on sharing one set of rasters. A null `read` is not
    // stored, so a failed path is tried again next time.
    if (auto d = cached(path)) return d;
    if (read) cache()[path] = read;
    return read;
}

// Loads the sprite behind a resource path, or returns null with the reason.
std::shared_ptr<SpriteData> loadData(const std::string& path, std::string& error) {
    if (auto d = cached(path)) return d;
    return adopt(path, readData(path, error));
}

// One thread that reads and decodes pictures for TextureLoadRequest, in the order asked.
class PictureWorker {
  public:
    static PictureWorker& Get() {
        static PictureWorker w;
        return w;
    }
    void Post(std::function<void()> job) {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _jobs.push_back(std::move(job));
        }
        _wake.notify_one();
    }
    // Lets the job in progress finish and drops those still queued. The flag is set under the
    // mutex so that the worker cannot miss it between testing the condition and going to sleep.
    ~PictureWorker() {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            _stop = true;
        }
        _wake.notify_one();
        _thread.join();
    }

  private:
    PictureWorker() : _thread([this] { run(); }) {}
    void run() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(_mutex);
                _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
                if (_stop) return;
                job = std::move(_jobs.front());
                _jobs.pop_front();
            }
            // Runs outside the lock, so Post does not wait for a picture to be decoded.
            job();
        }
    }
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stop = false;
    std::thread _thread;  // last: it starts once the rest is ready
};
}  // namespace

Sprite Sprite::Load(const std::string& path) {
    Sprite s;
    std::string error;
    s._data = loadData(path, error);
    if (!s._data) Log::Error(error);
    return s;
}

// The data stays out of the cache and is not a vector, so BitmapForSize returns this same bitmap
// for every size.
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

// The native test comes before the cap, so an SVG larger than 4096 can still be had at its own
// size. Each side is capped separately: 8192 x 2048 becomes 4096 x 2048.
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
            // Copied before the erase, which would destroy the entry; pushing it back marks it as
            // the most recent.
            auto r = d.rasters[i];
            d.rasters.erase(d.rasters.begin() + static_cast<long>(i));
            d.rasters.push_back(r);
            return r.bitmap;
        }
    }
    std::shared_ptr<Bitmap> b = RasterPrefetch::Take(d.file, w, h);
    if (!b) {
        noteRasterisedInFrame(d.path, w, h);
        b = Bitmap::LoadSvg(d.file, w, h);
    }
    // The fallback is not kept under the requested size, so the next request tries that size
    // again.
    if (!b) return d.native();
    keepRaster(d, w, h, b);
    return b;
}

// True when a raster is still to be made, with `job` describing it; a size of 0 x 0 stands for the
// SVG's own. It must apply the same native test and cap as BitmapForSize, or the prepared raster
// would not be the one asked for later.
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

// True means there is nothing left to wait for, which includes raster sprites, empty sprites and
// an SVG that failed to decode. False means the raster is not ready, and the caller may ask again.
bool Sprite::KeepPreparedRaster(int w, int h) const {
    if (!_data || !_data->vector) return true;
    if (KeptBitmapForSize(w, h)) return true;
    SpriteData& d = *_data;
    if (isNativeSize(d, w, h)) {
        if (d.decodeFailed) return true;
        d.decoded = RasterPrefetch::TakeIfMade(d.file);
        return d.decoded != nullptr;
    }
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    std::shared_ptr<Bitmap> b = RasterPrefetch::TakeIfMade(d.file, w, h);
    if (!b) return false;
    keepRaster(d, w, h, std::move(b));
    return true;
}

const std::vector<std::string>& Sprite::RasterisedInFrames() {
    return rasterisedInFrames();
}

// Counts only pictures reached through the cache, so sprites made by FromBitmap are left out.
HeldPixels Sprite::HeldRasters() {
    HeldPixels held;
    for (const auto& [path, weak] : cache()) {
        std::shared_ptr<SpriteData> d = weak.lock();
        if (!d) continue;
        if (d->decoded) held.Add(d->decoded->bytes());
        for (const SpriteData::Raster& r : d->rasters) held.Add(r.bitmap->bytes());
    }
    return held;
}

// Only looks: it neither makes a raster nor changes which one is dropped next. Null for a raster
// sprite, even though it has a bitmap.
std::shared_ptr<const Bitmap> Sprite::KeptBitmapForSize(int w, int h) const {
    if (!_data || !_data->vector) return nullptr;
    const SpriteData& d = *_data;
    if (isNativeSize(d, w, h)) return d.decoded;
    w = std::min(w, 4096);
    h = std::min(h, 4096);
    for (const SpriteData::Raster& r : d.rasters)
        if (r.w == w && r.h == h) return r.bitmap;
    return nullptr;
}

Texture Texture::Load(const std::string& path) {
    Texture t;
    t._sprite = Sprite::Load(path);
    return t;
}

std::shared_ptr<TextureLoadRequest> Texture::LoadAsync(const std::string& path) {
    return std::make_shared<TextureLoadRequest>(path);
}

Texture Texture::FromResource(const std::string& path, ReadContext& ctx) {
    Texture t;
    t._sprite = Sprite::FromResource(path, ctx);
    return t;
}

// The worker fills `data` and `error` before storing `done` with release order; a reader that sees
// `done` with acquire order can then use both without a lock.
struct TextureLoadRequest::State {
    std::atomic<bool> done{false};
    std::shared_ptr<SpriteData> data;  // read by the worker, put in the cache when taken
    std::string error;
};

// A path already in the cache is finished at once, without a State or a job.
TextureLoadRequest::TextureLoadRequest(std::string path) : _path(std::move(path)) {
    if (auto d = cached(_path)) {
        _result._sprite._data = std::move(d);
        _taken = true;
        return;
    }
    _state = std::make_shared<State>();
    // The job holds the State weakly, so a request dropped while queued costs no decoding. Once
    // locked, the State outlives the request until the read ends.
    PictureWorker::Get().Post([weak = std::weak_ptr<State>(_state), path = _path] {
        std::shared_ptr<State> s = weak.lock();
        if (!s) return;  // nobody waits for it any more
        s->data = readData(path, s->error);
        s->done.store(true, std::memory_order_release);
    });
}

bool TextureLoadRequest::isDone() const {
    // `_taken` is tested first because a request answered from the cache has a null `_state`.
    return _taken || _state->done.load(std::memory_order_acquire);
}

// Gives an empty texture until the read is done. The first call after that adopts the data and
// logs any failure; later calls return the same result.
Texture TextureLoadRequest::texture() {
    if (_taken || !isDone()) return _result;
    _taken = true;
    _result._sprite._data = adopt(_path, std::move(_state->data));
    if (!_result) Log::Error(_state->error);
    return _result;
}

}  // namespace pp
