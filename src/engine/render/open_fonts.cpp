/*
 * Opens SDL_ttf fonts on demand and keeps them in one static store, together with the file
 * mappings they read from. Requests go through opened, which starts SDL_ttf, maps the file and
 * opens the font the first time a face needs it. UseFont switches that single font between sizes,
 * styles and scripts, so a pointer returned earlier changes along with the next call for the same
 * face. FaceMetrics asks TextMeasures first and touches the font only on a miss.
 */
#include "engine/render/open_fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/render/font.h"

namespace pp {
namespace {

// size, style and script record what the font was last set to, so UseFont can skip setters that
// would change nothing. failed stops later calls from trying, and logging, the same open again.
struct OpenFont {
    TTF_Font* font = nullptr;
    int size = 0;
    int style = 0;
    std::string script;
    bool failed = false;
};

// A font file mapped read-only (nullptr when it could not be).
struct MappedFile {
    void* data = nullptr;
    size_t size = 0;
};

// The fonts stay open for the whole run; they are closed, and their files unmapped, at exit.
struct OpenFonts {
    std::map<const FontFace*, OpenFont> fonts;
    std::map<std::string, MappedFile> files;
    // Keeps the faces in use alive for as long as their fonts stay open.
    std::vector<std::shared_ptr<const FontFace>> faces;
    // The order matters: fonts read straight from the mapped bytes, so they are closed before the
    // files are unmapped, and SDL_ttf shuts down after the last font is closed.
    ~OpenFonts() {
        for (auto& [face, f] : fonts)
            if (f.font) TTF_CloseFont(f.font);
        fonts.clear();
        for (auto& [path, file] : files)
            if (file.data) munmap(file.data, file.size);
        if (TTF_WasInit()) TTF_Quit();
    }
};

OpenFonts& openFonts() {
    static OpenFonts open;
    return open;
}

bool ensureTtf() {
    static bool ok = [] {
        if (TTF_WasInit() || TTF_Init() == 0) return true;
        Log::Error(std::string("cannot start the font renderer: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

const MappedFile& mapped(const std::string& path) {
    // A file that cannot be mapped keeps its empty entry, so mapping is tried once per path. The
    // reference survives later additions, because map nodes do not move.
    auto [it, added] = openFonts().files.try_emplace(path);
    MappedFile& file = it->second;
    if (!added) return file;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return file;
    struct stat st {};
    // mmap refuses a length of zero, and SDL_RWFromConstMem takes the size as an int.
    if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size <= INT32_MAX) {
        void* data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (data != MAP_FAILED) {
            file.data = data;
            file.size = static_cast<size_t>(st.st_size);
        }
    }
    ::close(fd);
    return file;
}

TTF_Font* openFile(const FontFace& face, int size) {
    const MappedFile& file = mapped(face.file);
    if (!file.data) return TTF_OpenFontIndex(face.file.c_str(), size, face.index);
    SDL_RWops* rw = SDL_RWFromConstMem(file.data, static_cast<int>(file.size));
    // The 1 hands rw to SDL_ttf to close; the mapped bytes are not freed with it.
    return rw ? TTF_OpenFontIndexRW(rw, 1, size, face.index) : nullptr;
}

OpenFont* opened(const std::shared_ptr<const FontFace>& face, int size) {
    if (!face || face->file.empty() || !ensureTtf()) return nullptr;
    OpenFont& f = openFonts().fonts[face.get()];
    if (f.failed) return nullptr;
    if (!f.font) {
        f.size = std::max(1, size);
        f.font = openFile(*face, f.size);
        if (!f.font) {
            f.failed = true;
            Log::Error(face->file + ": cannot open font '" + face->name + "': " + TTF_GetError());
            return nullptr;
        }
        // The store is keyed by address, so holding the face keeps that address from being reused
        // by another one.
        openFonts().faces.push_back(face);
    }
    return &f;
}

}  // namespace

TTF_Font* UseFont(const std::shared_ptr<const FontFace>& face, int size, int style,
                  const char* script) {
    size = std::max(1, size);
    OpenFont* f = opened(face, size);
    if (!f) return nullptr;
    if (f->size != size) {
        TTF_SetFontSize(f->font, size);
        f->size = size;
    }
    if (f->style != style) {
        TTF_SetFontStyle(f->font, style);
        f->style = style;
    }
    if (script && f->script != script) {
        TTF_SetFontScriptName(f->font, script);
        f->script = script;
    }
    return f->font;
}

bool FontOpens(const std::shared_ptr<const FontFace>& face, int size) {
    return opened(face, size) != nullptr;
}

bool FaceProvides(const std::shared_ptr<const FontFace>& face, char32_t cp, int size) {
    OpenFont* f = opened(face, size);
    return f && TTF_GlyphIsProvided32(f->font, cp);
}

FontMetrics FaceMetrics(const std::shared_ptr<const FontFace>& face, int size, int style) {
    FontMeasureKey key{face.get(), std::max(1, size), style};
    TextMeasures& kept = TextMeasures::Get();
    if (const FontMetrics* m = kept.FindMetrics(key)) return *m;
    TTF_Font* f = UseFont(face, size, style);
    // Zeros for a font that did not open are returned but not kept.
    if (!f) return {};
    FontMetrics m{static_cast<float>(TTF_FontAscent(f)), static_cast<float>(TTF_FontHeight(f)),
                  static_cast<float>(TTF_FontLineSkip(f))};
    kept.KeepMetrics(key, m);
    return m;
}

}  // namespace pp
