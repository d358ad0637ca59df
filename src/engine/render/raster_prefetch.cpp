#include "engine/render/raster_prefetch.h"

#include <SDL.h>
#include <SDL_image.h>

#include <deque>
#include <mutex>
#include <set>
#include <utility>

#include "engine/render/bitmap.h"
#include "engine/resources.h"

namespace pp {
namespace {

constexpr size_t kKept = 48;

struct Store {
    std::mutex mutex;
    std::deque<std::pair<std::string, std::shared_ptr<Bitmap>>> rasters;  // oldest first
};
Store& store() {
    static Store s;
    return s;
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

bool RasterPrefetch::Prepare(const std::string& file) {
    {
        std::lock_guard<std::mutex> lock(store().mutex);
        for (auto& [f, b] : store().rasters)
            if (f == file) return true;
    }
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    std::shared_ptr<Bitmap> b = Bitmap::FromSurface(IMG_LoadSizedSVG_RW(rw, 0, 0));
    SDL_RWclose(rw);
    if (!b) return false;  // the main thread reports it when the picture is drawn
    std::lock_guard<std::mutex> lock(store().mutex);
    auto& r = store().rasters;
    r.emplace_back(file, std::move(b));
    while (r.size() > kKept) r.pop_front();
    return true;
}

std::shared_ptr<Bitmap> RasterPrefetch::Take(const std::string& file) {
    std::lock_guard<std::mutex> lock(store().mutex);
    auto& r = store().rasters;
    for (auto it = r.begin(); it != r.end(); ++it)
        if (it->first == file) {
            std::shared_ptr<Bitmap> b = std::move(it->second);
            r.erase(it);
            return b;
        }
    return nullptr;
}

void RasterPrefetch::Clear() {
    std::lock_guard<std::mutex> lock(store().mutex);
    store().rasters.clear();
}

}  // namespace pp
