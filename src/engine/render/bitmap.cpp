/*
 * Makes bitmaps from SDL surfaces, image files, SVG files or a plain colour, and answers questions
 * about their pixels. Each maker ends in FromSurface, which brings the surface to ARGB8888 before
 * a Bitmap takes it over; the pixel readers rely on that one layout. Construction and destruction
 * keep process-wide atomic totals in step. Load failures go through one helper that either fills
 * the caller's string or logs.
 */
#include "engine/render/bitmap.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <string>
#include <utility>

#include "engine/log.h"

namespace pp {
namespace {
std::atomic<uint64_t> g_nextBitmapId{1};
std::atomic<size_t> g_liveBitmaps{0}, g_liveBitmapBytes{0};
constexpr Uint32 kFormat = SDL_PIXELFORMAT_ARGB8888;
}  // namespace

Bitmap::Bitmap(SDL_Surface* s) : _surface(s), _width(s->w), _height(s->h), _id(g_nextBitmapId++) {
    ++g_liveBitmaps;
    // bytes() works from the width and height, which the initialiser list has already set; they
    // stay fixed, so the destructor subtracts the same amount.
    g_liveBitmapBytes += bytes();
}

Bitmap::~Bitmap() {
    --g_liveBitmaps;
    g_liveBitmapBytes -= bytes();
    SDL_FreeSurface(_surface);
}

size_t Bitmap::LiveCount() {
    return g_liveBitmaps.load();
}

size_t Bitmap::LiveBytes() {
    return g_liveBitmapBytes.load();
}

std::shared_ptr<Bitmap> Bitmap::FromSurface(SDL_Surface* s) {
    if (!s) return nullptr;
    // Ownership passes in with the call: a surface that needs converting is freed whether or not
    // the conversion worked, so the caller must not touch or free it afterwards, even on null.
    if (s->format->format != kFormat) {
        SDL_Surface* c = SDL_ConvertSurfaceFormat(s, kFormat, 0);
        SDL_FreeSurface(s);
        if (!c) return nullptr;
        s = c;
    }
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
    return std::shared_ptr<Bitmap>(new Bitmap(s));
}

std::shared_ptr<Bitmap> Bitmap::Solid(int w, int h, Color32 c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFormat);
    if (!s) return nullptr;
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return FromSurface(s);
}

namespace {
std::shared_ptr<Bitmap> failed(std::string message, std::string* error) {
    if (error)
        *error = std::move(message);
    else
        Log::Error(message);
    return nullptr;
}
}  // namespace

std::shared_ptr<Bitmap> Bitmap::LoadFile(const std::string& file, std::string* error) {
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) return failed(file + ": cannot read image: " + IMG_GetError(), error);
    return FromSurface(s);
}

std::shared_ptr<Bitmap> Bitmap::LoadSvg(const std::string& file, int w, int h, std::string* error) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return failed(file + ": cannot open SVG: " + SDL_GetError(), error);
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    // The SVG loader leaves the stream open, so it is closed here, before the result is checked,
    // on success and failure alike.
    SDL_RWclose(rw);
    if (!s) return failed(file + ": cannot rasterise SVG: " + IMG_GetError(), error);
    return FromSurface(s);
}

bool Bitmap::ReadSvgSize(const std::string& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    // Cut to what was really read: a file that cannot be opened leaves an empty string, which ends
    // in false below. The root tag must close within these first 4096 bytes to be found.
    head.resize(static_cast<size_t>(in.gcount()));
    size_t start = head.find("<svg");
    size_t end = start == std::string::npos ? start : head.find('>', start);
    if (end == std::string::npos) return false;
    const std::string tag = head.substr(start, end - start);
    // name = "N" or 'N', N a whole number of pixels, optionally followed by "px". Scanned by
    // hand: a regular expression costs more to build than the whole start-up reads of files.
    auto attribute = [&](const std::string& name, int& out) {
        auto space = [&](size_t i) { return i < tag.size() && std::isspace(uint8_t(tag[i])); };
        auto quote = [&](size_t i) { return i < tag.size() && (tag[i] == '"' || tag[i] == '\''); };
        for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
            // Only a name that follows white space counts, so stroke-width is not taken for width.
            if (at == 0 || !std::isspace(uint8_t(tag[at - 1]))) continue;
            size_t i = at + name.size();
            while (space(i)) ++i;
            if (i >= tag.size() || tag[i] != '=') continue;
            ++i;
            while (space(i)) ++i;
            if (!quote(i)) continue;
            ++i;
            while (space(i)) ++i;
            size_t digits = i;
            while (i < tag.size() && std::isdigit(uint8_t(tag[i]))) ++i;
            if (i == digits) continue;
            if (i < tag.size() && tag[i] == '.') {
                size_t frac = ++i;
                while (i < tag.size() && std::isdigit(uint8_t(tag[i]))) ++i;
                if (i == frac) continue;
            }
            double v = std::strtod(tag.c_str() + digits, nullptr);
            if (tag.compare(i, 2, "px") == 0) i += 2;
            while (space(i)) ++i;
            // A unit such as % or em leaves something other than the closing quote here, and the
            // search moves on to the next match. A well-formed number that is out of range or not
            // whole ends it instead: 24.0 gives 24, 24.5 gives false.
            if (!quote(i)) continue;
            if (v < 1 || v > 16384 || v != std::floor(v)) return false;
            out = static_cast<int>(v);
            return true;
        }
        return false;
    };
    int w = 0, h = 0;
    if (!attribute("width", w) || !attribute("height", h)) return false;
    width = w, height = h;
    return true;
}

bool Bitmap::isOpaque() const {
    // Scanned on the first call and remembered. Two threads may both scan, but they store the same
    // answer, and relaxed order is enough because no other data is published through the flag.
    if (_opaque.load(std::memory_order_relaxed) < 0) {
        int opaque = 1;
        for (int y = 0; y < _height && opaque; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch);
            for (int x = 0; x < _width; ++x)
                if ((row[x] >> 24) != 0xFF) {
                    opaque = 0;
                    break;
                }
        }
        _opaque.store(opaque, std::memory_order_relaxed);
    }
    return _opaque.load(std::memory_order_relaxed) == 1;
}

Color32 Bitmap::PixelAt(int x, int y) const {
    // Outside the picture the answer is clear black, all four channels 0.
    if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
    const auto* row = static_cast<const uint8_t*>(_surface->pixels) + y * _surface->pitch;
    Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
    Color32 c;
    SDL_GetRGBA(px, _surface->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace pp
