/*
 * Maps resource paths to files under one root folder and reads them as text, JSON or parsed
 * prefabs. Both ways of loading a prefab end in one cache keyed by resource path, so later loads
 * of a path share a const object. The cache and the root have no lock: worker lambdas touch
 * neither, working from copies taken in the request's constructor, and the thread that takes the
 * result stores it. Loads, SetRoot and ClearCache therefore belong on one thread.
 */
#include "engine/resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/json_text.h"
#include "engine/log.h"
#include "engine/render/raster_prefetch.h"
#include "engine/world.h"

namespace fs = std::filesystem;

namespace pp {
namespace {
std::string& root() {
    static std::string r = PP_ASSETS_DIR;
    return r;
}
std::map<std::string, std::shared_ptr<const Prefab>>& prefabCache() {
    static std::map<std::string, std::shared_ptr<const Prefab>> c;
    return c;
}
bool g_hookAdded = false;
// The flag keeps this to one registration, however many prefabs are loaded.
void ensureHook() {
    if (g_hookAdded) return;
    g_hookAdded = true;
    World::AddResetHook([] { Resources::ClearCache(); });
}
std::optional<std::string> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
// Reads and parses a prefab file; safe to run on a worker thread.
std::shared_ptr<Prefab> readPrefab(const std::string& path, const std::string& file) {
    auto text = readFile(file);
    if (!text) return nullptr;
    auto p = std::make_shared<Prefab>();
    p->path = path;
    p->file = file;
    p->root = Resources::ParseJson(*text, file);
    if (!p->root.is_object()) throw ContentError(file + ": a prefab must be a JSON object");
    return p;
}
// A prefab's pictures, those shown once it is built first (ready to draw when it is).
void prepareRasters(const json& root, bool shownOnly) {
    RasterPrefetch::PrepareFor(root, true, true);
    if (!shownOnly) RasterPrefetch::PrepareFor(root);
}
}  // namespace

void Resources::SetRoot(std::string dir) {
    root() = std::move(dir);
    // Entries are keyed by resource path alone, so prefabs read from the previous folder would
    // otherwise still be served.
    ClearCache();
}
const std::string& Resources::Root() {
    return root();
}

std::string Resources::FindFile(const std::string& path, const std::vector<std::string>& exts) {
    // Any ".." is refused, even inside a name such as "a..b".
    if (path.empty() || path.find("..") != std::string::npos || path.front() == '/') return {};
    for (auto& e : exts) {
        // The extension is appended, not swapped, and the first match in the order of exts wins:
        // with a.json and a.txt both present, LoadText("a") reads a.json.
        fs::path f = fs::path(root()) / (path + e);
        // With an error code, a file system failure counts as no file instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(f, ec)) return f.string();
    }
    return {};
}

bool Resources::Exists(const std::string& path) {
    return !FindFile(path, {".json", ".txt", ".png", ".svg", ".wav", ".ogg"}).empty();
}

json Resources::ParseJson(const std::string& text, const std::string& file) {
    try {
        return ParseJsonText(text, file);
    } catch (const JsonTextError& e) {
        throw ContentError(e.what());
    }
}

std::shared_ptr<const Prefab> Resources::LoadPrefab(const std::string& path) {
    ensureHook();
    auto& cache = prefabCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = FindFile(path, {".json"});
    // A miss is not cached, so a file added later is found by the next call.
    if (file.empty()) return nullptr;
    std::shared_ptr<const Prefab> p = readPrefab(path, file);
    cache[path] = p;
    return p;
}

std::shared_ptr<PrefabLoadRequest> Resources::LoadPrefabAsync(const std::string& path,
                                                              bool shownPicturesOnly) {
    ensureHook();
    return std::make_shared<PrefabLoadRequest>(path, shownPicturesOnly);
}

PrefabLoadRequest::PrefabLoadRequest(std::string path, bool shownOnly) : _path(std::move(path)) {
    // The worker also rasterises the prefab's SVG pictures, so that the frame that builds it
    // does not (they are freed with the objects that show them, so a prefab read before still
    // needs them made again).
    auto& cache = prefabCache();
    if (auto it = cache.find(_path); it != cache.end()) {
        std::shared_ptr<const Prefab> cached = it->second;
        _result = cached;
        _cached = true;
        // The captured pointer keeps the prefab alive for the worker even if the cache is cleared
        // meanwhile. The null returned is not used: prefab() answers with _result.
        _future = std::async(std::launch::async, [cached, shownOnly]() -> std::shared_ptr<Prefab> {
                      prepareRasters(cached->root, shownOnly);
                      return nullptr;
                  }).share();
        return;
    }
    std::string file = Resources::FindFile(_path, {".json"});
    std::string p = _path;
    // A deferred task would never report ready to isDone(), hence launch::async. It also makes
    // releasing the last future wait for the worker, so dropping an unfinished request blocks.
    _future = std::async(std::launch::async, [p, file, shownOnly]() -> std::shared_ptr<Prefab> {
                  if (file.empty()) return nullptr;
                  std::shared_ptr<Prefab> prefab = readPrefab(p, file);
                  if (prefab) prepareRasters(prefab->root, shownOnly);
                  return prefab;
              }).share();
}

bool PrefabLoadRequest::isDone() const {
    return _taken || _future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool PrefabLoadRequest::WaitDone(std::chrono::milliseconds limit) const {
    return _taken || _future.wait_for(limit) == std::future_status::ready;
}

std::shared_ptr<const Prefab> PrefabLoadRequest::prefab() {
    if (_taken) return _result;
    // Set before get(), so a failed load is logged once and later calls return null.
    _taken = true;
    if (_cached) {
        // wait() does not rethrow, so a failure while preparing pictures still returns the cached
        // prefab.
        _future.wait();
        return _result;
    }
    try {
        // Rethrows what the worker threw. A missing file gives null instead, which is not cached
        // and leaves _error empty.
        std::shared_ptr<const Prefab> p = _future.get();
        if (p) prefabCache()[_path] = p;
        _result = p;
    } catch (const std::exception& e) {
        _error = e.what();
        Log::Error(_error);
    }
    return _result;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    std::string file = FindFile(path, {".json", ".txt"});
    if (file.empty()) return std::nullopt;
    return readFile(file);
}

std::optional<json> Resources::LoadJson(const std::string& path) {
    std::string file = FindFile(path, {".json"});
    if (file.empty()) return std::nullopt;
    auto text = readFile(file);
    if (!text) return std::nullopt;
    return ParseJson(*text, file);
}

void Resources::ClearCache() {
    prefabCache().clear();
}

PrefabRef PrefabRef::FromResource(const std::string& path, ReadContext& ctx) {
    PrefabRef r;
    r.path = path;
    // A malformed file throws from here; a missing one reaches the Fail below.
    r.prefab = Resources::LoadPrefab(path);
    if (!r.prefab) ctx.Fail("no prefab resource '" + path + "'");
    return r;
}

}  // namespace pp
