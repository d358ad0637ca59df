/*
 * Reads the font settings into a list of named faces with resolved file paths and hands them out
 * through one shared library. A lookup loads the settings first if nothing has, then searches the
 * list by name, and Font wraps the face it finds. Load fills the list before it resolves the
 * default and the fallbacks, because both are names looked up in that list. Problems with single
 * entries are logged and loading goes on, while an unreadable asset or a missing fonts table ends
 * it early.
 */
#include "engine/render/font.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "engine/type_registry.h"

namespace fs = std::filesystem;

namespace pp {
namespace {
constexpr const char* kFontsAsset = "Settings/Fonts";

// Only a leading "~/" is replaced, and its slash is kept: with HOME set to /home/me, "~/fonts"
// becomes /home/me/fonts. Without HOME the path comes back unchanged.
std::string expandHome(const std::string& p) {
    if (p.rfind("~/", 0) != 0) return p;
    const char* home = std::getenv("HOME");
    return home ? std::string(home) + p.substr(1) : p;
}

// Finds a font file by its name (or relative path) under the search paths.
class FileFinder {
  public:
    explicit FileFinder(std::vector<std::string> dirs) : _dirs(std::move(dirs)) {}
    std::string Find(const std::string& file) {
        // The error_code overloads make an absent or unreadable folder count as no match instead
        // of throwing.
        std::error_code ec;
        for (auto& d : _dirs) {
            fs::path p = fs::path(d) / file;
            if (fs::is_regular_file(p, ec)) return p.string();
        }
        // The index is keyed by bare file name, so a name with a folder in it could never match
        // there.
        if (file.find('/') != std::string::npos) return {};
        if (!_indexed) index();
        auto it = _byName.find(file);
        return it == _byName.end() ? std::string{} : it->second;
    }

  private:
    // Runs once, for the first bare name that is not directly inside a search path, since walking
    // whole folder trees is slow.
    void index() {
        _indexed = true;
        for (auto& d : _dirs) {
            std::error_code ec;
            if (!fs::is_directory(d, ec)) continue;
            for (fs::recursive_directory_iterator
                     it(d, fs::directory_options::skip_permission_denied, ec),
                 end;
                 it != end; it.increment(ec)) {
                if (ec) break;
                // emplace keeps the first path seen for a name, so folders earlier in the search
                // list win over later ones.
                if (it->is_regular_file(ec))
                    _byName.emplace(it->path().filename().string(), it->path().string());
            }
        }
    }
    std::vector<std::string> _dirs;
    bool _indexed = false;
    std::map<std::string, std::string> _byName;
};
}  // namespace

FontLibrary& FontLibrary::Get() {
    static FontLibrary lib;
    return lib;
}

void FontLibrary::Load() {
    // Set before any work: Find below would otherwise call Load again without end, and a load that
    // fails is not repeated at each lookup.
    _loaded = true;
    // Fonts already handed out keep their old faces alive, but they no longer equal fonts found
    // after a second Load, as equality compares face pointers.
    _faces.clear();
    _fallbacks.clear();
    // The asset comes from the resources root; when the root has none (tests that point the
    // root at their own data), the game's shipped asset is used.
    std::string file = Resources::FindFile(kFontsAsset, {".json"});
    std::string assetsDir = Resources::Root();
    if (file.empty()) {
        fs::path shipped = fs::path(PP_ASSETS_DIR) / (std::string(kFontsAsset) + ".json");
        std::error_code ec;
        if (fs::is_regular_file(shipped, ec)) {
            file = shipped.string();
            assetsDir = PP_ASSETS_DIR;
        }
    }
    if (file.empty()) {
        Log::Error(std::string("no font settings: ") + kFontsAsset +
                   " is missing; texts cannot draw");
        return;
    }
    std::optional<json> j;
    try {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        j = Resources::ParseJson(ss.str(), file);
    } catch (const ContentError& e) {
        Log::Error(e.what());
        return;
    }
    auto fail = [&](const std::string& field, const std::string& problem) {
        Log::Error(file + ": " + field + ": " + problem);
    };
    std::vector<std::string> dirs;
    if (j->contains("searchPaths") && (*j)["searchPaths"].is_array()) {
        for (auto& d : (*j)["searchPaths"]) {
            if (!d.is_string()) continue;
            std::string s = expandHome(d.get<std::string>());
            // Relative folders are taken from the assets folder the settings came from, which is
            // PP_ASSETS_DIR when the shipped asset stepped in.
            if (!s.empty() && s.front() != '/') s = (fs::path(assetsDir) / s).string();
            dirs.push_back(s);
        }
    } else {
        fail("searchPaths", "expected a list of folders");
    }
    FileFinder finder(dirs);
    if (!j->contains("fonts") || !(*j)["fonts"].is_object()) {
        fail("fonts", "expected an object mapping font names to files");
        return;
    }
    // Collected in a pass of its own, because a bold face may be listed before the face that names
    // it.
    std::set<std::string> boldFaces;  // the faces some other face names as its bold
    for (auto& [name, entry] : (*j)["fonts"].items())
        if (entry.is_object() && entry.contains("bold") && entry["bold"].is_string())
            boldFaces.insert(entry["bold"].get<std::string>());
    for (auto& [name, entry] : (*j)["fonts"].items()) {
        auto face = std::make_shared<FontFace>();
        face->name = name;
        face->isBold = boldFaces.count(name) > 0;
        if (!entry.is_object() || !entry.contains("file") || !entry["file"].is_string()) {
            fail("fonts." + name + ".file", "expected the font's file name");
            continue;
        }
        std::string want = entry["file"].get<std::string>();
        if (entry.contains("index"))
            if (auto index = JsonWholeNumber<int>(entry["index"])) face->index = *index;
        if (entry.contains("bold") && entry["bold"].is_string())
            face->bold = entry["bold"].get<std::string>();
        // A face whose file is missing still joins the list with an empty path: Find knows its
        // name, but opening it gives no font.
        face->file = finder.Find(want);
        if (face->file.empty())
            fail("fonts." + name + ".file",
                 "'" + want + "' was not found in the font search paths");
        _faces.push_back(face);
    }
    _default = j->value("defaultFont", std::string{});
    if (!Find(_default)) fail("defaultFont", "'" + _default + "' is not one of the fonts");
    if (j->contains("fallbacks") && (*j)["fallbacks"].is_array())
        for (auto& f : (*j)["fallbacks"]) {
            auto face = f.is_string() ? Find(f.get<std::string>()) : nullptr;
            if (face)
                _fallbacks.push_back(face);
            else
                fail("fallbacks", "'" + f.dump() + "' is not one of the fonts");
        }
}

std::shared_ptr<const FontFace> FontLibrary::Find(const std::string& name) {
    if (!_loaded) Load();
    for (auto& f : _faces)
        if (f->name == name) return f;
    return nullptr;
}

std::shared_ptr<const FontFace> FontLibrary::DefaultFace() {
    if (!_loaded) Load();
    return Find(_default);
}

const std::vector<std::shared_ptr<const FontFace>>& FontLibrary::Fallbacks() {
    if (!_loaded) Load();
    return _fallbacks;
}

std::vector<std::string> FontLibrary::Names() {
    if (!_loaded) Load();
    std::vector<std::string> out;
    for (auto& f : _faces) out.push_back(f->name);
    return out;
}

Font Font::Named(const std::string& name) {
    auto f = FontLibrary::Get().Find(name);
    if (!f) Log::Error("unknown font '" + name + "' (fonts are named in Settings/Fonts)");
    return Font(f);
}

Font Font::FromResource(const std::string& name, ReadContext& ctx) {
    auto f = FontLibrary::Get().Find(name);
    if (!f) ctx.Fail("unknown font '" + name + "' (fonts are named in Settings/Fonts)");
    return Font(f);
}

Font Font::Default() {
    return Font(FontLibrary::Get().DefaultFace());
}

const std::string& Font::resourcePath() const {
    // Static, so that an empty font can also return a reference that stays valid.
    static const std::string empty;
    return _face ? _face->name : empty;
}

}  // namespace pp
