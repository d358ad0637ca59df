/*
 * Turns the recorded list of a Painter into pixels through SDL, for a window or an offscreen
 * surface, and reads frames back for captures and PNG files. Attach hooks the device into a world;
 * each RenderFrame then records the interface, leaves the target alone when the hash matches the
 * last frame's, and otherwise lets playFrame draw the list. On a software target playFrame can
 * also write pixels directly, reuse stretched pictures and restore a kept copy of the part that
 * stays still. SDL queues its drawing, so the queue is flushed before target pixels are touched
 * directly. Textures and stretches are cached by bitmap id and purged at the end of a frame;
 * captures use the scale, origin and size the last RenderFrame left.
 */
#include "engine/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/bitmap_scale.h"
#include "engine/render/blend_copy.h"
#include "engine/render/blend_fill.h"
#include "engine/render/raster_prefetch.h"
#include "engine/render/triangle_blit.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_tree.h"
#include "engine/whole_file.h"
#include "engine/world.h"

namespace pp {
namespace {
// The device last attached, shared by all devices: attaching a second one replaces the pointer
// without detaching the first.
RenderDevice* g_attached = nullptr;
}  // namespace

// Null on failure, after logging; whatever was already created is released by the destructor as
// the unique_ptr goes. Sizes below 1 are raised to 1, so 0 x 0 gives a 1 x 1 surface.
std::unique_ptr<RenderDevice> RenderDevice::CreateHeadless(int width, int height) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->_surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                 SDL_PIXELFORMAT_ARGB8888);
    if (!d->_surface) {
        Log::Error(std::string("cannot create the offscreen surface: ") + SDL_GetError());
        return nullptr;
    }
    d->_renderer = SDL_CreateSoftwareRenderer(d->_surface);
    if (!d->_renderer) {
        Log::Error(std::string("cannot create the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    // Nothing is there to present to, so RenderFrame flushes instead, which puts the queued
    // drawing into the surface.
    d->presentFrames = false;
    return d;
}

// Tries an accelerated renderer first and falls back to SDL's software one. Which of the two it
// got decides later, in cpuTarget, whether pixels can be written directly.
std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->_window = window;
    d->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!d->_renderer) d->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->_renderer) {
        Log::Error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return d;
}

// The order matters: textures belong to the renderer and become invalid with it, and a software
// renderer draws into the surface, so the surface goes last.
RenderDevice::~RenderDevice() {
    Detach();
    for (auto& [id, t] : _textures) SDL_DestroyTexture(t.texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

RenderDevice* RenderDevice::Current() {
    return g_attached;
}

// Makes this the current device and has the world call RenderFrame through its hook. The hook
// captures this device by pointer, which is why the destructor detaches.
void RenderDevice::Attach(World& world) {
    Detach();
    _world = &world;
    g_attached = this;
    // Set at once, so that the world has a size before its first frame; RenderFrame sets it again
    // every time, which follows a resized window.
    world.screenSize = outputSize();
    EventSystem::Install(world);
    world.renderHook = [this] {
        if (_world) RenderFrame(*_world);
    };
}

void RenderDevice::Detach() {
    // Another device may have been attached since; its registration is left alone.
    if (g_attached == this) g_attached = nullptr;
    // The world may already be gone (it is torn down before the device in most tests).
    if (_world && World::Current() == _world) _world->renderHook = nullptr;
    _world = nullptr;
}

Vector2 RenderDevice::outputSize() const {
    int w = 0, h = 0;
    if (_surface) {
        w = _surface->w;
        h = _surface->h;
    } else {
        SDL_GetRendererOutputSize(_renderer, &w, &h);
    }
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Records the frame, then plays it or skips it. The hash needs the whole list, so the interface is
// walked even for a frame that turns out unchanged; what is saved is the drawing. Purging, uploads
// for shows and the frame count run in both cases.
void RenderDevice::RenderFrame(World& world) {
    // What the frame has cost so far: from the world's step when drawn within one.
    const auto began =
        World::Current() == &world ? world.frameBegan() : std::chrono::steady_clock::now();
    Vector2 size = outputSize();
    world.screenSize = size;
    // Scale, origin and size are kept because captures and PixelAtWorld map world positions with
    // them after the frame is over.
    float k = Camera::CanvasScale(world);
    _lastScale = k;
    _lastOrigin = size / 2;
    _lastSize = size;

    _painter.Begin(size, k);
    _painter.PushClip(world.canvasRect());
    // Copied, not referenced: this is the canvas in target pixels, and the clip stack it comes
    // from changes during the walk and is cleared after it.
    const Painter::PixelRect canvas = _painter._clip.back();
    DrawInterface(world, _painter);
    _painter._clip.clear();
    uint8_t colours[6] = {
        Mathf::ChannelByte(letterboxColor.r),  Mathf::ChannelByte(letterboxColor.g),
        Mathf::ChannelByte(letterboxColor.b),  Mathf::ChannelByte(backgroundColor.r),
        Mathf::ChannelByte(backgroundColor.g), Mathf::ChannelByte(backgroundColor.b)};
    // Bars and background are drawn by playFrame and are no commands in the list, so a change of
    // colour alone would go unnoticed if it were not hashed here.
    _painter.hashBytes(colours, sizeof colours);

    // The target still holds the last frame; when this one would be the same, leave it.
    bool unchanged = _hasFrame && !_invalid && _painter._hash == _lastHash;
    // An invalid frame has to be drawn from its start, so the kept pixels may not stand in for its
    // first part.
    if (_invalid) _kept.Forget();
    _keptUsed = false;
    if (unchanged) {
        ++_framesSkipped;
    } else {
        playFrame(canvas, size);
        _hasFrame = true;
        _invalid = false;
        _lastHash = _painter._hash;
        ++_framesDrawn;
    }
    // Read before presenting: SDL leaves the content of the back buffer undefined after
    // SDL_RenderPresent.
    if (!_screenshot.empty()) {
        SaveFrame(_screenshot);
        _screenshot.clear();
    }
    if (!unchanged) {
        if (presentFrames)
            SDL_RenderPresent(_renderer);
        else
            SDL_RenderFlush(_renderer);
    }
    // A kept part unused for two seconds of frames lets its memory go.
    _kept.EndFrame(_keptUsed, 120);
    purgeTextures();
    readyForShows(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began)
            .count());
    RasterPrefetch::FrameShown();
}

// Takes in all the pictures made ready for a show, then uploads at most one texture, and that when
// the frame has cost less than kUploadWithinMs so far. msSpent is measured once by the caller, so
// the upload itself is not counted in it.
void RenderDevice::readyForShows(double msSpent) {
    RasterPrefetch::ShowReady r;
    while (RasterPrefetch::TakeShowReady(r)) {
        // The hand-over does not keep the raster alive; when its owners have let go of it there is
        // nothing left to prepare.
        std::shared_ptr<const Bitmap> raster = r.raster.lock();
        if (!raster) continue;
        SDL_Surface* cpu = cpuTarget();
        // On a software target a translucent picture (or its kept stretch) is blended from
        // its own pixels by drawOwnCopy: a texture, a second copy of them, would go unused.
        // An opaque one is copied by SDL, from its texture.
        const bool blendedFromPixels = cpu && ownCopies && !raster->isOpaque();
        // The key has to be built as stretchedFor builds it for a whole bitmap (source 0, 0, full
        // width, full height), or the stretch would not be found when the picture is drawn.
        // Without a software target the stretch is ignored and the raster itself is queued for
        // upload.
        if (r.stretched && cpu) {
            // As stretchedFor keeps a stretch seen in two frames, but from the first frame.
            Stretched& e = _stretched[{raster->id(), 0, 0, raster->width(), raster->height(),
                                       r.width, r.height}];
            // Kept for the show's holder while it asks, else for a while.
            if (!r.heldBy.expired())
                e.heldBy = r.heldBy;
            else
                e.keepUntil = _framesDrawn + kShowReadyFrames;
            if (e.bitmap) continue;  // kept since an earlier show
            e.source = raster;
            e.bitmap = r.stretched;
            // Counts as drawn now, so purgeTextures measures the idle time from here and not from
            // frame 0.
            e.lastFrame = _framesDrawn;
            if (!blendedFromPixels) _toUpload.push_back(r.stretched);
        } else if (!blendedFromPixels) {
            _toUpload.push_back(raster);
        }
    }
    // One upload a frame, in a frame that left time to spare.
    while (!_toUpload.empty() && msSpent < kUploadWithinMs) {
        std::shared_ptr<const Bitmap> b = _toUpload.front().lock();
        _toUpload.pop_front();
        // A bitmap that is gone or already has a texture is passed over without using up this
        // frame's one upload.
        if (!b || _textures.count(b->id())) continue;
        TextureFor(*b);
        break;
    }
}

namespace {
bool covers(const DrawCommand& c, const Painter::PixelRect& r) {
    return c.x <= r.x0 && c.y <= r.y0 && c.x + c.w >= r.x1 && c.y + c.h >= r.y1;
}
// The casts cut towards zero: x 10.7 with width 20.6 becomes 10 and 20, so the right edge is at
// 30, not at 31.
SDL_Rect pixelRect(const DrawCommand& c) {
    // As SDL's software renderer places a float rectangle.
    return {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w),
            static_cast<int>(c.h)};
}
}  // namespace

// Plays the recorded list in three steps: find the first command that matters, decide whether a
// kept copy can replace the beginning, then draw the rest in order. The bitmap pointers in the
// commands are valid here because the painter holds the bitmaps until the next frame begins.
void RenderDevice::playFrame(const Painter::PixelRect& canvas, Vector2 size) {
    const std::vector<DrawCommand>& list = _painter._commands;
    // Everything before the last opaque command that fills the whole canvas would be drawn
    // over: start there (and skip the canvas's own background).
    size_t start = 0, startClip = 0;
    bool covered = false;
    const DrawCommand* clip = nullptr;
    size_t clipIndex = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& c = list[i];
        if (c.kind == DrawCommand::Kind::Clip) {
            clip = &c;
            clipIndex = i;
            continue;
        }
        // An opaque command hides everything below it only when its clip is the whole canvas.
        // Exact float comparison works because that clip is the same rectangle RenderFrame pushed
        // first. A negative width means no clip and does not count.
        bool fullClip = clip && clip->w >= 0 && clip->x == canvas.x0 && clip->y == canvas.y0 &&
                        clip->x + clip->w == canvas.x1 && clip->y + clip->h == canvas.y1;
        // Turned copies and triangles are left out, as their rectangle does not tell which pixels
        // they fill.
        bool opaque =
            !c.blend && (c.kind == DrawCommand::Kind::Fill || c.kind == DrawCommand::Kind::Copy ||
                         c.kind == DrawCommand::Kind::CopyExact);
        // The search goes on after a match, so the last such command wins: with full opaque fills
        // at 3 and 12, drawing starts at 12.
        if (fullClip && opaque && covers(c, canvas)) {
            start = i;
            startClip = clipIndex;
            covered = true;
        }
    }

    SDL_Surface* cpu = cpuTarget();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // When this frame begins with the still part kept from the frames before, put it back
    // and draw from its end; else draw from the start and, when a still part worth keeping
    // ends somewhere, keep it on the way.
    size_t from = start, keepAt = 0;
    if (cpu && keepUnchangedPart) {
        size_t end = _kept.end();
        // The end must lie after the start and within the list, since partKey reads the hash of
        // the command before it. With a list of 60, start 0 and a kept end of 40, a matching key
        // means commands 0 to 39 need not be drawn.
        if (end > start && end <= list.size() && _kept.Fits(partKey(end, start), *cpu)) {
            // Drawing still queued would otherwise land on top of the restored pixels.
            SDL_RenderFlush(_renderer);
            _kept.Restore(*cpu);
            from = end;
            _keptUsed = true;
            ++_framesFromKept;
        } else {
            _kept.Forget();
        }
        // Called even when a copy was just restored, because it also records where the frames
        // diverge. It must run before _lastHashAfter is replaced below, or the frame would be
        // compared with itself.
        keepAt = stillPartEnd(start, size);
        // A still part no longer than the one restored is not copied again. Restored up to 40 and
        // still up to 40 gives 0; still up to 50 gives 50, and a longer part is kept on the way.
        if (keepAt <= from) keepAt = 0;
        // A frame drawn in full may begin an animation whose next frame keeps a copy.
        if (from == start && !keepAt) _kept.Prepare(cpu->w, cpu->h);
    }
    _lastHashAfter = _painter._hashAfter;
    _lastStart = start;

    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    // A restored copy was taken after bars and background were drawn, so they are needed only when
    // drawing from the start.
    if (from == start) {
        // Bars outside the canvas, each pixel filled once.
        SDL_SetRenderDrawColor(_renderer, Mathf::ChannelByte(letterboxColor.r),
                               Mathf::ChannelByte(letterboxColor.g),
                               Mathf::ChannelByte(letterboxColor.b), 255);
        int cx0 = static_cast<int>(canvas.x0), cy0 = static_cast<int>(canvas.y0);
        int cx1 = static_cast<int>(canvas.x1), cy1 = static_cast<int>(canvas.y1);
        // Top and bottom bars span the full width, the side bars the height between them. For a
        // target of 800 x 600 with the canvas from y 75 to 525, that is two bars 75 high and two
        // side bars of width 0, which are skipped.
        SDL_Rect bars[4] = {{0, 0, w, cy0},
                            {0, cy1, w, h - cy1},
                            {0, cy0, cx0, cy1 - cy0},
                            {cx1, cy0, w - cx1, cy1 - cy0}};
        for (const SDL_Rect& b : bars)
            if (b.w > 0 && b.h > 0) SDL_RenderFillRect(_renderer, &b);

        if (!covered) {
            SDL_Rect rc{cx0, cy0, std::max(0, cx1 - cx0), std::max(0, cy1 - cy0)};
            SDL_SetRenderDrawColor(_renderer, Mathf::ChannelByte(backgroundColor.r),
                                   Mathf::ChannelByte(backgroundColor.g),
                                   Mathf::ChannelByte(backgroundColor.b), 255);
            SDL_RenderFillRect(_renderer, &rc);
        }
    }
    // A copy of SDL's clip in force, kept in step by setClip: the direct pixel routes do not pass
    // through SDL's clipping and must apply it themselves.
    SDL_Rect clipRect{0, 0, w, h};
    auto setClip = [&](const DrawCommand& c) {
        if (c.w < 0) {
            clipRect = {0, 0, w, h};
            SDL_RenderSetClipRect(_renderer, nullptr);
        } else {
            clipRect = {static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.w),
                        static_cast<int>(c.h)};
            SDL_RenderSetClipRect(_renderer, &clipRect);
        }
    };
    // The clip in force where drawing begins: the last one set before it.
    if (from > start) {
        // The search may go back past the start, as a clip stays in force until the next one.
        // Counting down inside the condition lets the unsigned index stop after 0.
        for (size_t i = from; i-- > 0;)
            if (list[i].kind == DrawCommand::Kind::Clip) {
                setClip(list[i]);
                break;
            }
    } else if (covered) {
        setClip(list[startClip]);
    }
    for (size_t i = from; i < list.size(); ++i) {
        const DrawCommand& c = list[i];
        // Taken just before the first command that changes, so the copy holds exactly the commands
        // before keepAt. Zero means nothing to keep; a nonzero value implies a software target, so
        // cpu is not null.
        if (i == keepAt && keepAt != 0) {
            SDL_RenderFlush(_renderer);
            _kept.Keep(*cpu, keepAt, partKey(keepAt, start));
            _keptUsed = true;
        }
        switch (c.kind) {
            case DrawCommand::Kind::Clip:
                setClip(c);
                break;
            case DrawCommand::Kind::Fill: {
                SDL_Rect rc = pixelRect(c);
                if (c.blend && cpu) {
                    // SDL blends a fill pixel by pixel; four at a time is several times cheaper.
                    SDL_Rect part;
                    if (!SDL_IntersectRect(&rc, &clipRect, &part)) break;
                    // What was queued earlier belongs under this fill; unflushed, SDL would draw
                    // it over the fill later.
                    SDL_RenderFlush(_renderer);
                    BlendFillArgb(cpu->pixels, cpu->pitch, part.x, part.y, part.x + part.w,
                                  part.y + part.h, c.r, c.g, c.b, c.a);
                    break;
                }
                SDL_SetRenderDrawBlendMode(_renderer,
                                           c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
                SDL_FRect f{c.x, c.y, c.w, c.h};
                SDL_RenderFillRectF(_renderer, &f);
                break;
            }
            case DrawCommand::Kind::Copy:
            case DrawCommand::Kind::CopyExact:
            case DrawCommand::Kind::CopyTurned: {
                // Null leaves any scaling to SDL; otherwise a bitmap already at the destination's
                // size, drawn 1:1 in place of the source.
                const Bitmap* stretched = nullptr;
                SDL_Rect d = pixelRect(c);
                if (c.kind == DrawCommand::Kind::Copy && cpu && keepStretchedCopies &&
                    c.angle == 0) {
                    // As SDL's software renderer places it; used only when it lies wholly inside
                    // the clip and the target, where SDL stretches the whole source and blends
                    // the result unclipped (at the edges it stretches a clipped part).
                    SDL_Rect inside;
                    if (d.w > 0 && d.h > 0 && SDL_IntersectRect(&d, &clipRect, &inside) &&
                        SDL_RectEquals(&inside, &d) && d.x + d.w <= w && d.y + d.h <= h &&
                        d.x >= 0 && d.y >= 0)
                        stretched = stretchedFor(c, d.w, d.h);
                }
                // Direct blending needs source and destination of equal size, which a kept stretch
                // or an exact copy offers. When drawOwnCopy declines, the same command goes on to
                // the texture route below.
                if (cpu && ownCopies && c.blend && c.kind != DrawCommand::Kind::CopyTurned &&
                    (stretched || c.kind == DrawCommand::Kind::CopyExact) &&
                    drawOwnCopy(c, stretched, d, *cpu, clipRect)) {
                    if (stretched) ++_keptStretchesDrawn;
                    break;
                }
                SDL_Texture* t = textureToDraw(stretched ? *stretched : *c.bitmap);
                if (!t) break;
                // Colour, alpha and blend mode stay on the texture between draws, and one texture
                // may serve several commands, so they are set every time.
                SDL_SetTextureColorMod(t, c.r, c.g, c.b);
                SDL_SetTextureAlphaMod(t, c.a);
                SDL_SetTextureBlendMode(t, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
                SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
                const SDL_Rect* s = c.sw ? &src : nullptr;
                SDL_FRect dst{c.x, c.y, c.w, c.h};
                if (stretched) {
                    ++_keptStretchesDrawn;
                    // The stretch already contains just the source part, so all of it is copied,
                    // to the whole-pixel rectangle it was made for.
                    SDL_RenderCopy(_renderer, t, nullptr, &d);
                } else if (c.kind == DrawCommand::Kind::CopyExact) {
                    SDL_RenderCopy(_renderer, t, s, &d);
                } else if (c.kind == DrawCommand::Kind::Copy) {
                    SDL_RenderCopyF(_renderer, t, s, &dst);
                } else {
                    SDL_FPoint centre{c.cx, c.cy};
                    SDL_RenderCopyExF(_renderer, t, s, &dst, c.angle, &centre, SDL_FLIP_NONE);
                }
                break;
            }
            case DrawCommand::Kind::Triangles: {
                if (cpu && ownTriangles && c.bitmap && drawOwnTriangles(c, *cpu, clipRect)) break;
                SDL_Texture* t = c.bitmap ? textureToDraw(*c.bitmap) : nullptr;
                // Without its texture the command is dropped, since drawing it untextured would
                // show plain coloured triangles.
                if (c.bitmap && !t) break;
                if (t) {
                    // An earlier copy may have left its tint on this texture; here the colour
                    // comes from the vertices alone.
                    SDL_SetTextureColorMod(t, 255, 255, 255);
                    SDL_SetTextureAlphaMod(t, 255);
                    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
                }
                _vertexScratch.resize(static_cast<size_t>(c.count));
                for (int v = 0; v < c.count; ++v) {
                    const DrawVertex& in = _painter._vertices[static_cast<size_t>(c.first + v)];
                    _vertexScratch[static_cast<size_t>(v)] = {
                        {in.x, in.y}, {in.r, in.g, in.b, in.a}, {in.u, in.v}};
                }
                // The vertices are passed from the command's first one on, so indices count from
                // there and not from the start of the frame's list. Without indices, every three
                // vertices make a triangle.
                SDL_RenderGeometry(_renderer, t, _vertexScratch.data(), c.count,
                                   c.indexCount ? _painter._indices.data() + c.firstIndex : nullptr,
                                   c.indexCount);
                break;
            }
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
}

// Identifies the pixels the target holds after the commands from start up to end. The running hash
// covers the commands; start and the two colours are mixed in because bars and background are in
// the copy but not in the list. Needs end to be at least 1.
uint64_t RenderDevice::partKey(size_t end, size_t start) const {
    uint64_t key = _painter._hashAfter[end - 1];
    const uint64_t more[3] = {start,
                              (uint64_t{Mathf::ChannelByte(letterboxColor.r)} << 16) |
                                  (uint64_t{Mathf::ChannelByte(letterboxColor.g)} << 8) |
                                  Mathf::ChannelByte(letterboxColor.b),
                              (uint64_t{Mathf::ChannelByte(backgroundColor.r)} << 16) |
                                  (uint64_t{Mathf::ChannelByte(backgroundColor.g)} << 8) |
                                  Mathf::ChannelByte(backgroundColor.b)};
    for (uint64_t m : more) key = (key ^ (m + 0x9E3779B97F4A7C15ull)) * 1099511628211ull;
    return key;
}

// Returns the index of the first changed command when the part before it is worth keeping, else 0.
// A list that merely ends early gives 0 as well, as no command would be left at which to take the
// copy.
size_t RenderDevice::stillPartEnd(size_t start, const Vector2& size) {
    // Where this frame first differs from the last one drawn.
    const std::vector<uint64_t>& now = _painter._hashAfter;
    size_t n = std::min(now.size(), _lastHashAfter.size()), diverge = 0;
    while (diverge < n && now[diverge] == _lastHashAfter[diverge]) ++diverge;
    // Kept only when the last frame changed at the same command (an animation going on over
    // a still part), and when drawing the part costs clearly more than copying the target:
    // pixels covered, a blended one counted three times, at least twice the target's.
    bool still = diverge == _lastDivergence && start == _lastStart && diverge > start &&
                 diverge < now.size();
    // Stored before the early return, so that the next frame can confirm it: diverging at 40 once
    // returns 0, diverging at 40 again makes the part still.
    _lastDivergence = diverge;
    if (!still) return 0;
    double weight = 0;
    for (size_t i = start; i < diverge; ++i) {
        const DrawCommand& c = _painter._commands[i];
        // The weight is an estimate: triangles add nothing, and rectangles are cut to the target
        // but not to their clip.
        if (c.kind == DrawCommand::Kind::Clip || c.kind == DrawCommand::Kind::Triangles) continue;
        double x0 = std::max(0.f, c.x), y0 = std::max(0.f, c.y);
        double x1 = std::min(size.x, c.x + c.w), y1 = std::min(size.y, c.y + c.h);
        if (x1 > x0 && y1 > y0) weight += (x1 - x0) * (y1 - y0) * (c.blend ? 3 : 1);
    }
    // On a target of 1000 x 500 the limit is 1,000,000. One opaque full-size picture weighs
    // 500,000 and is not enough; one blended picture of that size weighs 1,500,000 and is.
    return weight >= 2.0 * size.x * size.y ? diverge : 0;
}

// Blends a picture 1:1 into the target's pixels. True means the command is dealt with, also when
// clipping leaves nothing of it; false means nothing was drawn and the caller must use a texture.
bool RenderDevice::drawOwnCopy(const DrawCommand& c, const Bitmap* stretched, const SDL_Rect& dst,
                               SDL_Surface& target, const SDL_Rect& clip) {
    SDL_Surface* picture = stretched ? stretched->surface() : c.bitmap->surface();
    // The blend works on raw 32-bit ARGB memory, so other formats and surfaces that must be locked
    // are left to SDL.
    if (!picture || picture->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(picture) ||
        SDL_MUSTLOCK(&target))
        return false;
    SDL_Rect src{0, 0, picture->w, picture->h};
    if (!stretched && c.sw) src = {c.sx, c.sy, c.sw, c.sh};
    if (src.w != dst.w || src.h != dst.h) return false;  // SDL would scale it
    // Clipped as SDL's blit clips: the source to the picture, then the destination to the
    // clip (which lies inside the target).
    int x = dst.x, y = dst.y, w = src.w, h = src.h;
    if (src.x < 0) w += src.x, x -= src.x, src.x = 0;
    if (src.y < 0) h += src.y, y -= src.y, src.y = 0;
    w = std::min(w, picture->w - src.x);
    h = std::min(h, picture->h - src.y);
    SDL_Rect bounds{0, 0, target.w, target.h}, area;
    if (!SDL_IntersectRect(&clip, &bounds, &area)) return true;  // nothing to draw
    // Cutting the left or top edge moves the source along with the destination. With x -5, width
    // 20 and a clip from 0, dx is 5: width 15, x 0, and the source starts 5 pixels further right.
    // Cuts at the right and bottom just shorten.
    if (int dx = area.x - x; dx > 0) w -= dx, x += dx, src.x += dx;
    if (int dx = x + w - area.x - area.w; dx > 0) w -= dx;
    if (int dy = area.y - y; dy > 0) h -= dy, y += dy, src.y += dy;
    if (int dy = y + h - area.y - area.h; dy > 0) h -= dy;
    if (w <= 0 || h <= 0) return true;
    SDL_RenderFlush(_renderer);
    BlendCopyArgb({target.pixels, target.pitch, target.w, target.h}, x, y,
                  {picture->pixels, picture->pitch, picture->w, picture->h}, src.x, src.y, w, h,
                  c.r, c.g, c.b, c.a);
    return true;
}

// Like drawOwnCopy, false hands the command back to SDL. Triangles without an index list take that
// way too.
bool RenderDevice::drawOwnTriangles(const DrawCommand& c, SDL_Surface& target,
                                    const SDL_Rect& clip) {
    SDL_Surface* texture = c.bitmap->surface();
    if (!texture || texture->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(texture) ||
        SDL_MUSTLOCK(&target) || !c.indexCount)
        return false;
    // What SDL has queued lands first.
    SDL_RenderFlush(_renderer);
    return BlitTexturedTrianglesArgb({target.pixels, target.pitch, target.w, target.h}, clip.x,
                                     clip.y, clip.x + clip.w, clip.y + clip.h,
                                     {texture->pixels, texture->pitch, texture->w, texture->h},
                                     _painter._vertices.data() + c.first, c.count,
                                     _painter._indices.data() + c.firstIndex, c.indexCount);
}

// The surface whose pixels the renderer draws into, or null when they cannot be reached directly,
// as with an accelerated renderer. Ask for it anew each frame: SDL replaces a window's surface
// when the window is resized.
SDL_Surface* RenderDevice::cpuTarget() const {
    if (_surface) return _surface;
    if (!_window) return nullptr;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(_renderer, &info) != 0 || !(info.flags & SDL_RENDERER_SOFTWARE))
        return nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(_window);
    return s && s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : nullptr;
}

// Finds or makes the texture without marking it drawn, which suits uploads made ahead;
// textureToDraw is the one that marks it, and heldMemory reports the difference.
SDL_Texture* RenderDevice::TextureFor(const Bitmap& bitmap) {
    auto it = _textures.find(bitmap.id());
    if (it != _textures.end()) return it->second.texture;
    return makeTexture(bitmap);
}

SDL_Texture* RenderDevice::makeTexture(const Bitmap& bitmap) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, bitmap.surface());
    if (!t) {
        Log::Error(std::string("cannot upload a bitmap: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // The entry does not keep the bitmap alive, so purgeTextures can tell when it is gone. The
    // bitmap has to be owned by a shared_ptr; otherwise the weak pointer is empty and the texture
    // is destroyed at the next purge.
    _textures[bitmap.id()] = {bitmap.weak_from_this(), t, bitmap.bytes(), false};
    return t;
}

SDL_Texture* RenderDevice::textureToDraw(const Bitmap& bitmap) {
    auto it = _textures.find(bitmap.id());
    if (it == _textures.end()) {
        if (!makeTexture(bitmap)) return nullptr;
        it = _textures.find(bitmap.id());
    }
    it->second.drawn = true;
    return it->second.texture;
}

RenderDevice::HeldMemory RenderDevice::heldMemory() const {
    HeldMemory m;
    if (_surface)
        m.target.Add(static_cast<size_t>(_surface->pitch) * static_cast<size_t>(_surface->h));
    for (const auto& [id, t] : _textures) {
        m.textures.Add(t.bytes);
        if (!t.drawn) m.texturesNeverDrawn.Add(t.bytes);
    }
    for (const auto& [key, e] : _stretched)
        if (e.bitmap) m.stretches.Add(e.bitmap->bytes());
    if (_kept.holdsMemory()) m.keptPart.Add(_kept.bytes());
    return m;
}

size_t RenderDevice::StretchKeyHash::operator()(const StretchKey& k) const {
    size_t h = std::hash<uint64_t>()(k.bitmap);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ std::hash<int>()(v);
    return h;
}

// Returns the picture stretched to w x h, or null when SDL should draw it. A size is stretched
// here once it is drawn in two consecutive drawn frames: seen first in frame 5 it gets only an
// entry, in frame 6 the bitmap is made, and from then on it is reused.
const Bitmap* RenderDevice::stretchedFor(const DrawCommand& c, int w, int h) {
    const Bitmap& source = *c.bitmap;
    StretchKey key{source.id(), c.sx, c.sy, c.sw, c.sh, w, h};
    // A whole-bitmap command is written out in full, so it shares its entry with a command naming
    // that same rectangle and with the ones readyForShows makes.
    if (!c.sw) key.sw = source.width(), key.sh = source.height();
    if (key.sw == w && key.sh == h) return nullptr;
    Stretched& e = _stretched[key];
    // A size not drawn in the frame before (a picture being scaled by an animation) is left
    // to SDL. Frames count from 1; lastFrame 0 is never.
    const uint64_t now = _framesDrawn + 1;
    bool repeated = e.bitmap || (e.lastFrame != 0 && e.lastFrame + 1 == now);
    e.lastFrame = now;
    e.source = source.weak_from_this();
    if (!e.bitmap && repeated) {
        // The same stretch SDL makes into its scratch surface for a blended linear copy.
        e.bitmap = StretchAsDrawn(source, key.sx, key.sy, key.sw, key.sh, w, h);
    }
    return e.bitmap.get();
}

// Ages are counted in drawn frames, so a picture standing still through skipped frames loses
// nothing. A stretch last drawn in frame 100 goes once 161 frames are drawn, unless keepUntil or a
// living holder still protects it.
void RenderDevice::purgeTextures() {
    // Stretched copies not drawn for a second (and not made for a show still to come or held
    // for one), or of a bitmap gone, are let go.
    for (auto it = _stretched.begin(); it != _stretched.end();) {
        const Stretched& e = it->second;
        // A bitmap that is gone ends the entry whatever the holder says, since its id will not be
        // asked for again.
        if (e.source.expired() ||
            (e.lastFrame + 60 < _framesDrawn && e.keepUntil < _framesDrawn && e.heldBy.expired()))
            it = _stretched.erase(it);
        else
            ++it;
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.bitmap.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

// Maps a world rectangle to whole target pixels, each edge rounded to the nearest (10.4 to 10,
// 10.5 to 11) and cut to the last frame's size. As y points up in the world, yMax gives the top
// edge. False when nothing is left; the outputs are then written but may be zero or negative.
bool RenderDevice::pixelRectOf(const Rect& world, int& x, int& y, int& w, int& h) const {
    float x0 = world.xMin() * _lastScale + _lastOrigin.x;
    float x1 = world.xMax() * _lastScale + _lastOrigin.x;
    float y0 = _lastOrigin.y - world.yMax() * _lastScale;
    float y1 = _lastOrigin.y - world.yMin() * _lastScale;
    int ix0 = std::max(0, static_cast<int>(std::floor(x0 + 0.5f)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0 + 0.5f)));
    int ix1 = std::min(static_cast<int>(_lastSize.x), static_cast<int>(std::floor(x1 + 0.5f)));
    int iy1 = std::min(static_cast<int>(_lastSize.y), static_cast<int>(std::floor(y1 + 0.5f)));
    x = ix0;
    y = iy0;
    w = ix1 - ix0;
    h = iy1 - iy0;
    return w > 0 && h > 0;
}

// Undoes the world-to-pixel mapping: a target of 800 x 600 at scale 2 is the world rectangle from
// (-200, -150) with size 400 x 300, which CaptureRect maps back to all the pixels.
std::shared_ptr<Bitmap> RenderDevice::CaptureFrame() {
    Vector2 s = outputSize();
    return CaptureRect(
        {-s.x / 2 / _lastScale, -s.y / 2 / _lastScale, s.x / _lastScale, s.y / _lastScale});
}

// Null when the rectangle misses the frame or the pixels cannot be read. A rectangle partly
// outside gives a smaller bitmap holding just the visible part.
std::shared_ptr<Bitmap> RenderDevice::CaptureRect(const Rect& world) {
    int x, y, w, h;
    // Before the first frame there is no stored size, and every rectangle would be cut to nothing.
    if (_lastSize.x <= 0) _lastSize = outputSize(), _lastOrigin = _lastSize / 2;
    if (!pixelRectOf(world, x, y, w, h)) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_Rect r{x, y, w, h};
    if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) != 0) {
        Log::Error(std::string("cannot read the frame back: ") + SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    return Bitmap::FromSurface(s);
}

// The pixel that contains the point, hence floor without rounding: 10.9 is in pixel 10. A point
// outside the frame or a failed read gives a default Color32, which looks the same as a pixel of
// that value.
Color32 RenderDevice::PixelAtWorld(Vector2 world) {
    float px = world.x * _lastScale + _lastOrigin.x;
    float py = _lastOrigin.y - world.y * _lastScale;
    int x = static_cast<int>(std::floor(px)), y = static_cast<int>(std::floor(py));
    if (x < 0 || y < 0 || x >= _lastSize.x || y >= _lastSize.y) return {};
    Uint32 v = 0;
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4) != 0) return {};
    // ARGB8888 holds alpha in the top byte, then red, green and blue: 0x80FF0000 comes out as red
    // 255, green 0, blue 0, alpha 128.
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 24)};
}

namespace {
// An SDL stream that collects what is written into a string.
size_t appendToString(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(rw->hidden.unknown.data1);
    out->append(static_cast<const char*>(data), size * count);
    // SDL expects the number of items written, not bytes; a smaller number would be taken as a
    // failed write.
    return count;
}
Sint64 stringSize(SDL_RWops* rw) {
    // The stream can only append, so its size is also its current position, which is what
    // stringSeek relies on.
    return static_cast<Sint64>(static_cast<std::string*>(rw->hidden.unknown.data1)->size());
}
Sint64 stringSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // The PNG writer only asks where it is.
    if (offset == 0 && whence == RW_SEEK_CUR) return stringSize(rw);
    return -1;
}
int closeStringStream(SDL_RWops* rw) {
    // Frees the stream alone; the string belongs to SavePng, which reads it after the stream is
    // closed.
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

// Encodes into memory first and writes the file in one go afterwards, so a failed encoding leaves
// the file on disk untouched.
bool RenderDevice::SavePng(const Bitmap& bitmap, const std::string& file) {
    std::string bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        Log::Error(file + ": cannot write PNG: " + SDL_GetError());
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->write = appendToString;
    rw->size = stringSize;
    rw->seek = stringSeek;
    rw->read = nullptr;
    rw->close = closeStringStream;
    // The final 1 makes SDL_image close the stream, on failure too, so rw must not be used or
    // freed after this call.
    if (IMG_SavePNG_RW(bitmap.surface(), rw, 1) != 0) {
        Log::Error(file + ": cannot write PNG: " + IMG_GetError());
        return false;
    }
    std::string problem;
    if (!WriteWholeFile(file, bytes, problem)) {
        Log::Error(file + ": cannot write PNG: " + problem);
        return false;
    }
    return true;
}

// Called from RenderFrame for a requested screenshot, before the frame is presented. False when
// the capture or the write fails.
bool RenderDevice::SaveFrame(const std::string& file) {
    auto b = CaptureFrame();
    return b && SavePng(*b, file);
}

bool RenderDevice::SaveRect(const std::string& file, const Rect& world) {
    auto b = CaptureRect(world);
    if (!b) {
        Log::Error(file + ": the rectangle to save lies outside the frame");
        return false;
    }
    return SavePng(*b, file);
}

// Saves the object's rectangle as it appears in the frame, together with whatever is drawn over or
// behind it there.
bool RenderDevice::SaveObject(const std::string& file, const GameObject& object) {
    return SaveRect(file, object.transform().worldRect());
}

}  // namespace pp
