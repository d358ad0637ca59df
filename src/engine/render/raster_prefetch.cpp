#include "engine/render/raster_prefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>
#include <utility>

#include "engine/render/bitmap.h"
#include "engine/resources.h"

namespace pp {
namespace {

constexpr size_t kKeptBytes = 48u << 20;
// A raster nobody took within this long was made for a picture drawn at another size, or
// not drawn: it is let go.
constexpr auto kKeptFor = std::chrono::seconds(10);

using Key = std::tuple<std::string, int, int>;
using Clock = std::chrono::steady_clock;

struct Raster {
    Key key;
    std::shared_ptr<Bitmap> bitmap;
    Clock::time_point made;
};

size_t bytesOf(const Bitmap& b) {
    return static_cast<size_t>(b.width()) * static_cast<size_t>(b.height()) * 4;
}

struct Store {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<Raster> rasters;  // oldest first
    size_t bytes = 0;
    std::deque<Key> queue;  // background jobs not started
    std::set<Key> running;  // being made now (by any thread)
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
    bool hasLocked(const Key& k) const {
        for (const Raster& r : rasters)
            if (r.key == k) return true;
        return running.count(k) > 0;
    }
    void dropLocked() {
        Clock::time_point old = Clock::now() - kKeptFor;
        while (!rasters.empty() && (bytes > kKeptBytes || rasters.front().made < old)) {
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

// Makes the raster of `k`, which the caller has marked running.
void make(const Key& k) {
    std::shared_ptr<Bitmap> b = rasterise(std::get<0>(k), std::get<1>(k), std::get<2>(k));
    Store& s = store();
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        s.running.erase(k);
        if (b) {
            s.bytes += bytesOf(*b);
            s.rasters.push_back({k, std::move(b), Clock::now()});
            s.dropLocked();
        }
    }
    s.changed.notify_all();
}

void workerLoop() {
    Store& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    for (;;) {
        // Wakes now and then to let go of rasters nobody took.
        s.changed.wait_for(lock, std::chrono::seconds(1),
                           [&] { return s.stopping || !s.queue.empty(); });
        if (s.stopping) return;
        s.dropLocked();
        if (s.queue.empty()) continue;
        Key k = std::move(s.queue.front());
        s.queue.pop_front();
        if (s.hasLocked(k)) continue;
        s.running.insert(k);
        lock.unlock();
        make(k);
        lock.lock();
    }
}

void collect(const json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.find('/') != std::string::npos && s.size() < 256) out.insert(s);
    } else if (j.is_structured()) {
        for (const auto& v : j) collect(v, out);
    }
}

}  // namespace

void RasterPrefetch::PrepareFor(const json& content) {
    std::set<std::string> paths;
    collect(content, paths);
    for (const std::string& p : paths) {
        std::string file = Resources::FindFile(p, {".svg"});
        if (!file.empty()) Prepare(file);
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
        for (auto it = jobs.rbegin(); it != jobs.rend(); ++it)
            s.queue.emplace_front(std::move(it->file), it->width, it->height);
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
    auto& r = s.rasters;
    for (auto it = r.begin(); it != r.end(); ++it)
        if (it->key == k) {
            std::shared_ptr<Bitmap> b = std::move(it->bitmap);
            s.bytes -= bytesOf(*b);
            r.erase(it);
            return b;
        }
    return nullptr;
}

void RasterPrefetch::WaitForBackground() {
    Store& s = store();
    std::unique_lock<std::mutex> lock(s.mutex);
    s.changed.wait(lock, [&] { return s.queue.empty() && s.running.empty(); });
}

void RasterPrefetch::Clear() {
    Store& s = store();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.rasters.clear();
    s.bytes = 0;
}

}  // namespace pp
