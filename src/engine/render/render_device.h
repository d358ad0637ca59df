// The drawing back end: an SDL renderer on a window or, headless, a software renderer on an
// offscreen surface (no display needed). Each frame it records the interface tree through a
// Painter; a frame that records the same as the last one is not drawn again (the target keeps
// it, and nothing is presented). Otherwise it fills the bars round the canvas (the 1080 x 1920
// reference canvas scaled uniformly to fit, centred), fills the canvas's background unless an
// opaque graphic covers it, plays the recorded list and presents. World::screenSize follows
// the target's pixel size, so the camera's conversions always match what is drawn.
//
// Attach(world) installs the device as the world's render phase; frames can then be read
// back as bitmaps or saved as PNG, whole or clipped to a world rectangle (an object's).
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/render/bitmap.h"
#include "engine/render/kept_prefix.h"
#include "engine/render/painter.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace pp {

class GameObject;
class World;

class RenderDevice {
  public:
    // An offscreen software renderer of the given pixel size.
    static std::unique_ptr<RenderDevice> CreateHeadless(int width, int height);
    // A renderer on a window (accelerated when available, software otherwise).
    static std::unique_ptr<RenderDevice> CreateForWindow(SDL_Window* window);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    // The device attached to the current world (null when none).
    static RenderDevice* Current();

    // Makes the device draw `world` in its render phase; Detach (or the destructor) undoes it.
    void Attach(World& world);
    void Detach();

    // Draws one frame of the world now (the render phase calls this).
    void RenderFrame(World& world);

    // The target's pixel size.
    Vector2 outputSize() const;
    Color backgroundColor{0, 0, 0, 1};  // the canvas area
    Color letterboxColor{0, 0, 0, 1};   // outside the canvas
    // Presents each frame (windowed); headless devices never present.
    bool presentFrames = true;

    // The last drawn frame; CaptureRect takes the part under a world rectangle.
    std::shared_ptr<Bitmap> CaptureFrame();
    std::shared_ptr<Bitmap> CaptureRect(const Rect& world);
    // Colour of the last frame at a world position.
    Color32 PixelAtWorld(Vector2 world);
    // PNG files; false with a logged error on failure.
    bool SaveFrame(const std::string& file);
    bool SaveRect(const std::string& file, const Rect& world);
    bool SaveObject(const std::string& file, const GameObject& object);
    static bool SavePng(const Bitmap& bitmap, const std::string& file);
    // Saves the next drawn frame (taken before it is presented).
    void RequestScreenshot(const std::string& file) { _screenshot = file; }
    // Draws the next frame, all of it, even if it is unchanged (a window whose content was
    // lost).
    void Invalidate() { _invalid = true; }
    // Software targets: a picture drawn stretched at the same size in consecutive frames is
    // stretched once and kept (SDL stretches into a scratch surface and blends that on every
    // copy); what is drawn is the same pixels. Off only to compare with SDL's own path.
    bool keepStretchedCopies = true;
    // Software targets: textured triangles are drawn by our own blitter, which makes the
    // pixels SDL's software renderer makes, several times faster. Off only to compare with
    // SDL's own path.
    bool ownTriangles = true;
    // Software targets: blended copies at the picture's own size (and kept stretched
    // pictures) are blended by our own code, which makes the pixels SDL's blitters make,
    // four at a time. Off only to compare with SDL's own path.
    bool ownCopies = true;
    // Software targets: when consecutive frames begin with the same commands and change only
    // after them (an animation over a still screen), the target as it stood after that still
    // part is kept and put back instead of drawing the part again; the pixels are the same.
    // Off only to compare with drawing every frame in full.
    bool keepUnchangedPart = true;
    // Frames drawn, and frames left as they were because nothing changed.
    uint64_t framesDrawn() const { return _framesDrawn; }
    uint64_t framesSkipped() const { return _framesSkipped; }
    // Drawn frames that began from the kept still part of the frame before.
    uint64_t framesFromKeptPart() const { return _framesFromKept; }
    // Copies drawn from a kept (or made ahead) stretch instead of stretched by SDL.
    uint64_t keptStretchesDrawn() const { return _keptStretchesDrawn; }

    // What the device holds in pixels besides its target: textures (a software renderer's
    // texture is a copy of its bitmap's pixels; `texturesNeverDrawn` are those no draw has
    // used yet), the kept stretches it owns and the kept still part.
    struct HeldMemory {
        HeldPixels target, textures, texturesNeverDrawn, stretches, keptPart;
    };
    HeldMemory heldMemory() const;

    // --- for the painter ---
    SDL_Renderer* renderer() const { return _renderer; }
    SDL_Texture* TextureFor(const Bitmap& bitmap);

  private:
    RenderDevice() = default;
    SDL_Texture* makeTexture(const Bitmap& bitmap);
    // The texture a draw takes (made now when there is none), marked as drawn.
    SDL_Texture* textureToDraw(const Bitmap& bitmap);
    void purgeTextures();
    // Takes the pictures made ready for a panel about to be shown (RasterPrefetch): their
    // stretches are kept from now, and their textures are made one a frame, in frames that
    // took under kUploadWithinMs so far (`msSpent`: the game's work and the drawing).
    void readyForShows(double msSpent);
    static constexpr double kUploadWithinMs = 8;
    // A stretch made for a show is kept this many drawn frames even when not drawn yet (one
    // made for a show with a holder: while the holder lives).
    static constexpr uint64_t kShowReadyFrames = 600;
    void playFrame(const Painter::PixelRect& canvas, Vector2 size);
    // The name of a frame's commands [0, end) drawn from `start` (see KeptPrefix).
    uint64_t partKey(size_t end, size_t start) const;
    // Where to keep the still part of this frame (0: not worth it or not still).
    size_t stillPartEnd(size_t start, const Vector2& size);
    // The pixels the CPU draws into (headless, or a window's software renderer), else null.
    SDL_Surface* cpuTarget() const;
    // Pixel rectangle (top left origin) of a world rectangle in the last frame.
    bool pixelRectOf(const Rect& world, int& x, int& y, int& w, int& h) const;

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // headless target
    SDL_Window* _window = nullptr;
    World* _world = nullptr;
    Painter _painter;
    std::vector<SDL_Vertex> _vertexScratch;
    bool _hasFrame = false, _invalid = false;
    uint64_t _lastHash = 0, _framesDrawn = 0, _framesSkipped = 0, _keptStretchesDrawn = 0;
    float _lastScale = 1;
    Vector2 _lastOrigin;
    Vector2 _lastSize;
    std::string _screenshot;
    // The still first part of the frames (see keepUnchangedPart).
    KeptPrefix _kept;
    bool _keptUsed = false;
    std::vector<uint64_t> _lastHashAfter;  // of the last drawn frame
    size_t _lastStart = 0, _lastDivergence = 0;
    uint64_t _framesFromKept = 0;
    struct CachedTexture {
        std::weak_ptr<const Bitmap> bitmap;
        SDL_Texture* texture;
        size_t bytes;
        bool drawn;  // a draw has used it
    };
    std::unordered_map<uint64_t, CachedTexture> _textures;
    // Stretched copies by source bitmap, source rectangle and size.
    struct StretchKey {
        uint64_t bitmap;
        int sx, sy, sw, sh, w, h;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchKeyHash {
        size_t operator()(const StretchKey& k) const;
    };
    struct Stretched {
        std::weak_ptr<const Bitmap> source;
        std::shared_ptr<const Bitmap> bitmap;  // null until seen in two frames
        uint64_t lastFrame = 0;
        uint64_t keepUntil = 0;            // a stretch made for a show is kept until then
        std::weak_ptr<const void> heldBy;  // and while this lives (ShowReady::heldBy)
    };
    std::unordered_map<StretchKey, Stretched, StretchKeyHash> _stretched;
    std::deque<std::weak_ptr<const Bitmap>> _toUpload;  // textures to make ahead of a show
    // The stretched copy for a copy command drawn at `size`, or null (SDL stretches it).
    const Bitmap* stretchedFor(const DrawCommand& c, int w, int h);
    // Draws a textured triangle list with our own blitter; false (nothing drawn) when it is
    // left to SDL.
    bool drawOwnTriangles(const DrawCommand& c, SDL_Surface& target, const SDL_Rect& clip);
    // Blends a copy command (or its kept stretch) at `dst` with our own code; false (nothing
    // drawn) when it is left to SDL.
    bool drawOwnCopy(const DrawCommand& c, const Bitmap* stretched, const SDL_Rect& dst,
                     SDL_Surface& target, const SDL_Rect& clip);
};

}  // namespace pp
