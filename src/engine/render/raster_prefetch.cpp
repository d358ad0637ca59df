#include "engine/render/raster_prefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/render/bitmap.h"
#include "engine/render/bitmap_scale.h"
#include "engine/resources.h"

namespace pp {
namespace {

constexpr size_t kKeptBytes = 48u << 20;
// A raster nobody took within this long was made for a picture drawn at another size, or
// not drawn: it is let go. Counted in shown frames too (ten seconds of them at 60 a second),
// whichever ends first, so a game run faster than real time (headless) holds no more.
constexpr auto kKeptFor = std::chrono::seconds(10);
constexpr uint64_t kKeptFrames = 600;
constexpr size_t kShowReadyKept = 64;

using Key = std::tuple<std::string, int, int>;
using Clock = std::chrono::steady_clock;

struct Raster {
    Key key;
    std::shared_ptr<Bitmap> bitmap;
    Clock::time_point made;
    uint64_t madeFrame;
};

std::atomic<uint64_t> g_framesShown{0};

size_t bytesOf(const Bitmap& b) {
    return b.bytes();
}

struct Store {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Raster> rasters;  // oldest first
    size_t bytes = 0;
    std::deque<Key> queue;  // background jobs not started
    std::set<Key> running;  // being made now (by any thread)
    std::set<Key> forShow;  // to be handed to the render device once made
    // Rasters made already, to be made ready for a show on the worker.
    struct ShowOf {
        std::shared_ptr<const Bitmap> raster;
        int width, height;
        std::weak_ptr<const void> heldBy;
    };
    std::deque<ShowOf> showOf;
    std::deque<RasterPrefetch::ShowReady> showReady;  // for the render device
    int readying = 0;                                 // readyForShow calls under way
    std::thread worker;
    bool stopping = false;

    ~Store() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            stopping = true;
            queue.clear();
        }
        changed.notify_all();
        if (worker.joinable()) worker.join();
    }
    const Raster* storedLocked(const Key& k) const {
        for (const Raster& r : rasters)
            if (r.key == k) return &r;
        return nullptr;
    }
    bool hasLocked(const Key& k) const { return storedLocked(k) || running.count(k) > 0; }
    // The stored raster of `k`, out of the store; null when none is stored.
    std::shared_ptr<Bitmap> takeLocked(const Key& k) {
        for (auto it = rasters.begin(); it != rasters.end(); ++it)
            if (it->key == k) {
                std::shared_ptr<Bitmap> b = std::move(it->bitmap);
                bytes -= bytesOf(*b);
                rasters.erase(it);
                return b;
            }
        return nullptr;
    }
    void dropLocked() {
        Clock::time_point old = Clock::now() - kKeptFor;
        const uint64_t frame = g_framesShown.load(std::memory_order_relaxed);
        while (!rasters.empty() && (bytes > kKeptBytes || rasters.front().made < old ||
                                    rasters.front().madeFrame + kKeptFrames < frame)) {
            bytes -= bytesOf(*rasters.front().bitmap);
            rasters.pop_front();
        }
    }
};
Store& store() {
    static Store s;
    return s;
}

std::shared_ptr<Bitmap> rasterise(const std::string& file, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return nullptr;
    std::shared_ptr<Bitmap> b = Bitmap::FromSurface(IMG_LoadSizedSVG_RW(rw, w, h));
    SDL_RWclose(rw);
    return b;  // null: the main thread reports it when the picture is drawn
}

// Hands a raster to the render device for a show at width x height, with the stretch it will
// be drawn with: beyond a pixel of 1:1 (the painter copies 1:1 within one) the device
// stretches it. Not under the store's lock; the caller counted it in `readying`.
void readyForShow(std::shared_ptr<const Bitmap> raster, int width, int height,
                  std::weak_ptr<const void> heldBy = {}) {
    RasterPrefetch::ShowReady r;
    r.raster = raster;
    r.width = width;
    r.height = height;
    r.heldBy = std::move(heldBy);
    raster->isOpaque();  // found out here, off the frame (the device asks)
    if (width > 0 && height > 0 &&
        (std::abs(raster->width() - width) > 1 || std::abs(raster->height() - height) > 1))
        r.stretched =
            StretchAsDrawn(*raster, 0, 0, raster->width(), raster->height(), width, height);
    Store& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.showReady.push_back(std::move(r));
        // Without a render device to take them (tests), the oldest are let go.
        if (s.showReady.size() > kShowReadyKept) s.showReady.pop_front();
        --s.readying;
    }
    s.changed.notify_all();
}

// Makes the raster of `k`, which the caller has marked running.
void make(const Key& k) {
    std::shared_ptr<Bitmap> b = rasterise(std::get<0>(k), std::get<1>(k), std::get<2>(k));
    Store& s = store();
    bool show = false;
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.running.erase(k);
        show = s.forShow.erase(k) > 0 && b;
        if (show) ++s.readying;
        if (b) {
            s.bytes += bytesOf(*b);
            s.rasters.push_back(
                {k, b, Clock::now(), g_framesShown.load(std::memory_order_relaxed)});
            s.dropLocked();
        }
    }
    if (show) readyForShow(b, std::get<1>(k), std::get<2>(k));
    s.changed.notify_all();
}

void workerLoop() {
    Store& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        // Wakes now and then to let go of rasters nobody took.
        s.changed.wait_for(lock, std::chrono::seconds(1),
                           [&] { return s.stopping || !s.queue.empty() || !s.showOf.empty(); });
        if (s.stopping) return;
        s.dropLocked();
        // What a show is waiting for comes first.
        if (!s.showOf.empty()) {
            Store::ShowOf job = std::move(s.showOf.front());
            s.showOf.pop_front();
            ++s.readying;
            lock.unlock();
            readyForShow(std::move(job.raster), job.width, job.height, std::move(job.heldBy));
            lock.lock();
            continue;
        }
        if (s.queue.empty()) continue;
        Key k = std::move(s.queue.front());
        s.queue.pop_front();
        if (const Raster* made = s.storedLocked(k)) {
            // Made before it was asked for a show: ready it now.
            if (s.forShow.erase(k))
                s.showOf.push_front({made->bitmap, std::get<1>(k), std::get<2>(k), {}});
            continue;
        }
        if (s.running.count(k)) continue;
        s.running.insert(k);
        lock.unlock();
        make(k);
        lock.lock();
    }
}

// An object of a prefab that is built hidden (and so are its children).
bool hiddenObject(const json& j) {
    if (!j.is_object() || !(j.contains("components") || j.contains("children"))) return false;
    auto it = j.find("active");
    return it != j.end() && it->is_boolean() && !it->get<bool>();
}

void collect(const json& j, bool shownOnly, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.find('/') != std::string::npos && s.size() < 256) out.insert(s);
    } else if (j.is_structured()) {
        if (shownOnly && hiddenObject(j)) return;
        for (const auto& v : j) collect(v, shownOnly, out);
    }
}

}  // namespace

void RasterPrefetch::PrepareFor(const json& content, bool shownOnly, bool forShow) {
    std::set<std::string> paths;
    collect(content, shownOnly, paths);
    for (const std::string& p : paths) {
        std::string file = Resources::FindFile(p, {".svg"});
        if (file.empty()) continue;
        if (forShow) {
            Store& s = store();
            std::lock_guard<std::mutex> lock(s.mutex);
            if (!s.hasLocked({file, 0, 0})) s.forShow.insert({file, 0, 0});
        }
        Prepare(file);
    }
}

bool RasterPrefetch::Prepare(const std::string& file, int width, int height) {
    Key k{file, width, height};
    Store& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        if (s.hasLocked(k)) return true;
        s.running.insert(k);
    }
    make(k);
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.hasLocked(k);
}

void RasterPrefetch::PrepareInBackground(std::vector<Job> jobs) {
    Store& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        for (auto it = jobs.rbegin(); it != jobs.rend(); ++it) {
            Key k{std::move(it->file), it->width, it->height};
            if (it->forShow) s.forShow.insert(k);
            s.queue.push_front(std::move(k));
        }
        if (!s.worker.joinable()) s.worker = std::thread(workerLoop);
    }
    s.changed.notify_all();
}

std::shared_ptr<Bitmap> RasterPrefetch::Take(const std::string& file, int width, int height) {
    Key k{file, width, height};
    Store& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.changed.wait(lock, [&] { return s.running.count(k) == 0; });
    for (auto it = s.queue.begin(); it != s.queue.end();) it = *it == k ? s.queue.erase(it) : ++it;
    return s.takeLocked(k);
}

std::shared_ptr<Bitmap> RasterPrefetch::TakeIfMade(const std::string& file, int width, int height) {
    Key k{file, width, height};
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.running.count(k)) return nullptr;
    if (std::find(s.queue.begin(), s.queue.end(), k) != s.queue.end()) return nullptr;
    return s.takeLocked(k);
}

void RasterPrefetch::PrepareShowOf(std::shared_ptr<const Bitmap> raster, int width, int height,
                                   std::weak_ptr<const void> heldBy) {
    if (!raster) return;
    Store& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.showOf.push_back({std::move(raster), width, height, std::move(heldBy)});
        if (!s.worker.joinable()) s.worker = std::thread(workerLoop);
    }
    s.changed.notify_all();
}

bool RasterPrefetch::TakeShowReady(ShowReady& out) {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (s.showReady.empty()) return false;
    out = std::move(s.showReady.front());
    s.showReady.pop_front();
    return true;
}

void RasterPrefetch::FrameShown() {
    g_framesShown.fetch_add(1, std::memory_order_relaxed);
}

HeldPixels RasterPrefetch::Held() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    HeldPixels held;
    for (const Raster& r : s.rasters) held.Add(r.bitmap->bytes());
    for (const ShowReady& r : s.showReady)
        if (r.stretched) held.Add(r.stretched->bytes());
    return held;
}

void RasterPrefetch::WaitForBackground() {
    Store& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.changed.wait(lock, [&] {
        return s.queue.empty() && s.running.empty() && s.showOf.empty() && s.readying == 0;
    });
}

void RasterPrefetch::Clear() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.rasters.clear();
    s.bytes = 0;
    s.showReady.clear();
}

}  // namespace pp
