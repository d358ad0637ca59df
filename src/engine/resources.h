// Resources are files under the assets folder, named by path without extension:
// "Levels/Level0001" is assets/Levels/Level0001.json, "Settings/GameSettings" is
// assets/Settings/GameSettings.json. A missing resource loads as none (null / nullopt); a
// malformed one raises ContentError naming the file and what is wrong. Parsed prefabs and
// settings assets are cached until the world is torn down.
#pragma once

#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/type_registry.h"

namespace pp {

struct Prefab {
    std::string path;  // resource path
    std::string file;  // file it came from
    json root;         // the root object
};

// An asynchronous prefab load: the file is read and parsed on a worker thread; the main
// thread polls isDone() frame by frame and then takes prefab().
class PrefabLoadRequest {
  public:
    // The worker rasterises the pictures shown once the prefab is built (none under an object
    // built hidden) first, and hands them to the render device to be made ready to draw, then
    // the others; shownPicturesOnly: only the shown ones, so the request is done sooner.
    explicit PrefabLoadRequest(std::string path, bool shownPicturesOnly = false);
    bool isDone() const;
    // isDone(), waiting up to `limit` for the worker (without using the CPU) when it is not.
    bool WaitDone(std::chrono::milliseconds limit) const;
    // The loaded prefab (null when missing or malformed); only valid once isDone().
    std::shared_ptr<const Prefab> prefab();
    const std::string& path() const { return _path; }
    const std::string& error() const { return _error; }

  private:
    std::string _path;
    mutable std::shared_future<std::shared_ptr<Prefab>> _future;
    std::shared_ptr<const Prefab> _result;
    std::string _error;
    bool _taken = false;
    bool _cached = false;  // the prefab was read before; the worker only prepares rasters
};

class Resources {
  public:
    static void SetRoot(std::string dir);
    static const std::string& Root();
    // The file behind a resource path with one of the extensions ("" when there is none).
    static std::string FindFile(const std::string& path, const std::vector<std::string>& exts);
    static bool Exists(const std::string& path);

    static std::shared_ptr<const Prefab> LoadPrefab(const std::string& path);
    static std::shared_ptr<PrefabLoadRequest> LoadPrefabAsync(const std::string& path,
                                                              bool shownPicturesOnly = false);
    // A text resource (.json or .txt) as it stands in the file.
    static std::optional<std::string> LoadText(const std::string& path);
    // A JSON resource parsed (.json).
    static std::optional<json> LoadJson(const std::string& path);

    // A settings asset or other registered record read from a JSON resource.
    template <class T>
    static std::shared_ptr<T> LoadAsset(const std::string& path) {
        auto j = LoadJson(path);
        if (!j) return nullptr;
        return ReadAsset<T>(*j, FindFile(path, {".json"}));
    }
    // The same from a parsed document; `file` names it in errors.
    template <class T>
    static std::shared_ptr<T> ReadAsset(const json& document, const std::string& file) {
        const TypeInfo* info = TypeRegistry::Get().Find(typeid(T));
        if (!info) throw ContentError(file + ": type is not registered for content");
        auto obj = std::make_shared<T>();
        ReadContext ctx;
        ctx.file = file;
        TypeRegistry::Get().ReadFields(*info, obj.get(), document, ctx);
        if (!ctx.refs.empty()) ctx.Fail("a settings asset cannot reference objects");
        return obj;
    }

    static void ClearCache();

    // Parses JSON text, raising ContentError naming `file` on a syntax error.
    static json ParseJson(const std::string& text, const std::string& file);
};

// A field that names a prefab resource; it is loaded when the content is read.
struct PrefabRef {
    std::string path;
    std::shared_ptr<const Prefab> prefab;
    static PrefabRef FromResource(const std::string& path, ReadContext& ctx);
    const std::string& resourcePath() const { return path; }
    explicit operator bool() const { return prefab != nullptr; }
};

}  // namespace pp
