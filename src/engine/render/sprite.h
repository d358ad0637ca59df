// Pictures as content: a Sprite names an image resource ("Sprites/Pencil" is
// assets/Sprites/Pencil.svg or .png) and gives the bitmap to draw at a chosen pixel size.
// SVG sprites are rasterised at the size they are shown (scaled copies cost about three times
// a 1:1 copy in software) and the last few sizes are kept; PNG sprites are decoded once.
// Sprites of the same path share their pixels while any holder of them lives.
//
// A Texture is the same for raw images: a picture by resource path, drawn as decoded.
// Texture::LoadAsync reads and decodes one on a worker thread, so that no frame waits on the
// disk (a list that shows pictures in its rows asks for each as the row comes into view).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/raster_prefetch.h"

namespace pp {

struct ReadContext;
struct SpriteData;

class Sprite {
  public:
    Sprite() = default;
    // The sprite at a resource path; an empty sprite (and a logged error) when there is none.
    static Sprite Load(const std::string& path);
    // A sprite made from pixels in memory (no resource path).
    static Sprite FromBitmap(std::shared_ptr<Bitmap> bitmap, std::string name = {});
    // Content form: the resource path; a missing picture fails the content naming the field.
    static Sprite FromResource(const std::string& path, ReadContext& ctx);
    const std::string& resourcePath() const;
    const std::string& name() const;

    explicit operator bool() const { return _data != nullptr; }
    bool operator==(const Sprite& o) const { return _data == o._data; }

    // The picture's own size in pixels (an SVG's declared size).
    Vector2 size() const;
    bool isVector() const;
    // The bitmap to draw at a pixel size (exact for SVG, the decoded picture for PNG).
    std::shared_ptr<const Bitmap> BitmapForSize(int width, int height) const;
    // The raster BitmapForSize will make at this size, for the background worker to make
    // first; false when there is nothing to make (not an SVG, or made already).
    bool RasterJobForSize(int width, int height, RasterPrefetch::Job& job) const;
    // Keeps the raster the background worker made for that size (a RasterJobForSize job), so
    // that a first draw much later finds it. True when the sprite keeps one now or needs none
    // (not an SVG); false, without waiting, while none is made (still queued or being made,
    // or never asked for). Rasterises nothing.
    bool KeepPreparedRaster(int width, int height) const;
    // The raster an SVG sprite already keeps for that size (made or taken by an earlier draw);
    // null when it has none. Makes nothing.
    std::shared_ptr<const Bitmap> KeptBitmapForSize(int width, int height) const;
    // The SVG pictures that had to be rasterised in a frame, as they were drawn (none was
    // ready), as "resource path@WxH", each once, in order (at most the first 256).
    static const std::vector<std::string>& RasterisedInFrames();
    // The rasters the loaded sprites keep (their own size and their last few drawn sizes).
    static HeldPixels HeldRasters();

  private:
    friend class TextureLoadRequest;
    std::shared_ptr<SpriteData> _data;
};

class TextureLoadRequest;

class Texture {
  public:
    Texture() = default;
    static Texture Load(const std::string& path);
    // The picture read and decoded off the main thread. A picture that something still holds
    // is ready at once; otherwise the request is done a few frames later.
    static std::shared_ptr<TextureLoadRequest> LoadAsync(const std::string& path);
    static Texture FromResource(const std::string& path, ReadContext& ctx);
    const std::string& resourcePath() const { return _sprite.resourcePath(); }
    explicit operator bool() const { return static_cast<bool>(_sprite); }
    bool operator==(const Texture& o) const { return _sprite == o._sprite; }
    Vector2 size() const { return _sprite.size(); }
    std::shared_ptr<const Bitmap> bitmap() const {
        return _sprite.BitmapForSize(static_cast<int>(size().x), static_cast<int>(size().y));
    }

  private:
    friend class TextureLoadRequest;
    Sprite _sprite;
};

// An asynchronous texture load: the main thread polls isDone() frame by frame, then takes
// texture(). Dropping the request does not wait for the worker (a load nobody waits for any
// more is skipped if it has not begun).
class TextureLoadRequest {
  public:
    explicit TextureLoadRequest(std::string path);
    const std::string& path() const { return _path; }
    bool isDone() const;
    // The picture once done (none before; none with a logged error when it cannot be read).
    Texture texture();

    struct State;

  private:
    std::string _path;
    std::shared_ptr<State> _state;
    Texture _result;
    bool _taken = false;
};

}  // namespace pp
