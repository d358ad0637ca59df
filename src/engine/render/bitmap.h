// A picture in memory (32-bit RGBA pixels), the unit every drawing call takes: sprites, text
// runs and raw images all end up as bitmaps. A bitmap is immutable once made; the render
// device uploads it lazily and keeps the upload until the bitmap is freed, so sharing one
// bitmap between many graphics costs one upload.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;

namespace pp {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
};

// How many pictures a cache holds and their pixel bytes.
struct HeldPixels {
    size_t count = 0, bytes = 0;
    void Add(size_t n) { ++count, bytes += n; }
};

class Bitmap : public std::enable_shared_from_this<Bitmap> {
  public:
    // Takes ownership of an SDL surface (converted to the engine's pixel format).
    static std::shared_ptr<Bitmap> FromSurface(SDL_Surface* surface);
    // A bitmap filled with one colour.
    static std::shared_ptr<Bitmap> Solid(int width, int height, Color32 color);
    // Loads a PNG (or any raster format SDL_image reads); null on failure, with the reason in
    // `error` when given (safe on any thread then), else logged.
    static std::shared_ptr<Bitmap> LoadFile(const std::string& file, std::string* error = nullptr);
    // Rasterises an SVG file at the given pixel size (0, 0 = its own size); failures as above.
    static std::shared_ptr<Bitmap> LoadSvg(const std::string& file, int width, int height,
                                           std::string* error = nullptr);
    // The size an SVG file declares on its root element, read without rasterising it: true
    // with whole-pixel width and height given as plain numbers (or in px), false otherwise.
    static bool ReadSvgSize(const std::string& file, int& width, int& height);
    // The bitmaps alive now, and their pixel bytes (what the process holds in pictures).
    static size_t LiveCount();
    static size_t LiveBytes();
    size_t bytes() const { return static_cast<size_t>(_width) * static_cast<size_t>(_height) * 4; }

    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    uint64_t id() const { return _id; }
    Color32 PixelAt(int x, int y) const;  // (0, 0) is the top left
    // True when every pixel is fully opaque (such bitmaps are copied without blending).
    bool isOpaque() const;
    SDL_Surface* surface() const { return _surface; }

  private:
    explicit Bitmap(SDL_Surface* s);
    SDL_Surface* _surface;
    int _width, _height;
    uint64_t _id;
    mutable std::atomic<int> _opaque{-1};  // unknown until asked (on any thread)
};

}  // namespace pp
