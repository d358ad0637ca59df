#include "engine/render/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_tree.h"
#include "engine/world.h"

namespace pp {
namespace {
RenderDevice* g_attached = nullptr;

Uint8 toByte(float v) {
    return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.f));
}
}  // namespace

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
    d->presentFrames = false;
    return d;
}

std::unique_ptr<RenderDevice> RenderDevice::CreateForWindow(SDL_Window* window) {
    std::unique_ptr<RenderDevice> d(new RenderDevice());
    d->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!d->_renderer) d->_renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!d->_renderer) {
        Log::Error(std::string("cannot create a renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    return d;
}

RenderDevice::~RenderDevice() {
    Detach();
    for (auto& [id, t] : _textures) SDL_DestroyTexture(t.texture);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

RenderDevice* RenderDevice::Current() {
    return g_attached;
}

void RenderDevice::Attach(World& world) {
    Detach();
    _world = &world;
    g_attached = this;
    world.screenSize = outputSize();
    EventSystem::Install(world);
    world.renderHook = [this] {
        if (_world) RenderFrame(*_world);
    };
}

void RenderDevice::Detach() {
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

void RenderDevice::RenderFrame(World& world) {
    Vector2 size = outputSize();
    world.screenSize = size;
    float k = Camera::CanvasScale(world);
    _painter._scale = k;
    _painter._origin = size / 2;
    _painter._alpha.clear();
    _painter._clip.clear();
    _lastScale = k;
    _lastOrigin = size / 2;
    _lastSize = size;

    SDL_RenderSetClipRect(_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    Rect canvas = world.canvasRect();
    _painter.PushClip(canvas);
    const Painter::PixelRect& c = _painter._clip.back();
    if (c.x0 > 0 || c.y0 > 0 || c.x1 < size.x || c.y1 < size.y) {  // bars to fill
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, toByte(letterboxColor.r), toByte(letterboxColor.g),
                               toByte(letterboxColor.b), 255);
        SDL_RenderClear(_renderer);
        _painter.applyClip();
    }
    Color bg = backgroundColor;
    bg.a = 1;
    SDL_SetRenderDrawColor(_renderer, toByte(bg.r), toByte(bg.g), toByte(bg.b), 255);
    SDL_RenderFillRect(_renderer, nullptr);

    DrawInterface(world, _painter);

    _painter._clip.clear();
    SDL_RenderSetClipRect(_renderer, nullptr);
    if (!_screenshot.empty()) {
        SaveFrame(_screenshot);
        _screenshot.clear();
    }
    if (presentFrames)
        SDL_RenderPresent(_renderer);
    else
        SDL_RenderFlush(_renderer);
    purgeTextures();
}

SDL_Texture* RenderDevice::TextureFor(const Bitmap& bitmap) {
    auto it = _textures.find(bitmap.id());
    if (it != _textures.end()) return it->second.texture;
    SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, bitmap.surface());
    if (!t) {
        Log::Error(std::string("cannot upload a bitmap: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    _textures[bitmap.id()] = {bitmap.weak_from_this(), t};
    return t;
}

void RenderDevice::purgeTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second.bitmap.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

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

std::shared_ptr<Bitmap> RenderDevice::CaptureFrame() {
    Vector2 s = outputSize();
    return CaptureRect(
        {-s.x / 2 / _lastScale, -s.y / 2 / _lastScale, s.x / _lastScale, s.y / _lastScale});
}

std::shared_ptr<Bitmap> RenderDevice::CaptureRect(const Rect& world) {
    int x, y, w, h;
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

Color32 RenderDevice::PixelAtWorld(Vector2 world) {
    float px = world.x * _lastScale + _lastOrigin.x;
    float py = _lastOrigin.y - world.y * _lastScale;
    int x = static_cast<int>(std::floor(px)), y = static_cast<int>(std::floor(py));
    if (x < 0 || y < 0 || x >= _lastSize.x || y >= _lastSize.y) return {};
    Uint32 v = 0;
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(_renderer, &r, SDL_PIXELFORMAT_ARGB8888, &v, 4) != 0) return {};
    return {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v),
            static_cast<uint8_t>(v >> 24)};
}

bool RenderDevice::SavePng(const Bitmap& bitmap, const std::string& file) {
    if (IMG_SavePNG(bitmap.surface(), file.c_str()) != 0) {
        Log::Error(file + ": cannot write PNG: " + IMG_GetError());
        return false;
    }
    return true;
}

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

bool RenderDevice::SaveObject(const std::string& file, const GameObject& object) {
    return SaveRect(file, object.transform().worldRect());
}

// ---------------------------------------------------------------- painter

bool Painter::IsVisible(const Rect& w) const {
    if (_clip.empty()) return true;
    const PixelRect& c = _clip.back();
    Vector2 a = WorldToPixel(w.min()), b = WorldToPixel(w.max());
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return x1 > c.x0 && x0 < c.x1 && y1 > c.y0 && y0 < c.y1;
}

void Painter::PushClip(const Rect& world) {
    Vector2 a = WorldToPixel({world.xMin(), world.yMax()});
    Vector2 b = WorldToPixel({world.xMax(), world.yMin()});
    PixelRect r{std::round(a.x), std::round(a.y), std::round(b.x), std::round(b.y)};
    if (!_clip.empty()) {
        const PixelRect& p = _clip.back();
        r = {std::max(r.x0, p.x0), std::max(r.y0, p.y0), std::min(r.x1, p.x1),
             std::min(r.y1, p.y1)};
    }
    _clip.push_back(r);
    applyClip();
}

void Painter::PopClip() {
    if (!_clip.empty()) _clip.pop_back();
    applyClip();
}

void Painter::applyClip() {
    SDL_Renderer* r = _device.renderer();
    if (_clip.empty()) {
        SDL_RenderSetClipRect(r, nullptr);
        return;
    }
    const PixelRect& c = _clip.back();
    SDL_Rect rc{static_cast<int>(c.x0), static_cast<int>(c.y0),
                std::max(0, static_cast<int>(c.x1 - c.x0)),
                std::max(0, static_cast<int>(c.y1 - c.y0))};
    SDL_RenderSetClipRect(r, &rc);
}

void Painter::FillRect(const Rect& world, Color color) {
    float a = color.a * alpha();
    if (a <= 0 || clipEmpty() || !IsVisible(world)) return;
    SDL_Renderer* r = _device.renderer();
    Vector2 p0 = WorldToPixel({world.xMin(), world.yMax()});
    SDL_FRect rc{p0.x, p0.y, world.width * _scale, world.height * _scale};
    SDL_SetRenderDrawBlendMode(r, a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(r, toByte(color.r), toByte(color.g), toByte(color.b), toByte(a));
    SDL_RenderFillRectF(r, &rc);
}

void Painter::DrawBitmap(const Bitmap& bitmap, const Rect& world, Color tint, const Rect& uv,
                         float angleDeg, Vector2 pivot) {
    float a = tint.a * alpha();
    if (a <= 0 || clipEmpty() || world.width <= 0 || world.height <= 0) return;
    if (angleDeg == 0 && !IsVisible(world)) return;
    SDL_Texture* t = _device.TextureFor(bitmap);
    if (!t) return;
    SDL_SetTextureColorMod(t, toByte(tint.r), toByte(tint.g), toByte(tint.b));
    SDL_SetTextureAlphaMod(t, toByte(a));
    // Opaque pictures at full alpha are plain copies (several times cheaper in software).
    SDL_SetTextureBlendMode(t,
                            a >= 1 && bitmap.isOpaque() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_Rect src{static_cast<int>(std::lround(uv.x * bitmap.width())),
                 static_cast<int>(std::lround((1 - uv.yMax()) * bitmap.height())),
                 static_cast<int>(std::lround(uv.width * bitmap.width())),
                 static_cast<int>(std::lround(uv.height * bitmap.height()))};
    if (src.w <= 0 || src.h <= 0) return;
    Vector2 p0 = WorldToPixel({world.xMin(), world.yMax()});
    SDL_FRect dst{p0.x, p0.y, world.width * _scale, world.height * _scale};
    bool whole = src.x == 0 && src.y == 0 && src.w == bitmap.width() && src.h == bitmap.height();
    if (angleDeg == 0) {
        // Within a pixel of 1:1 (a raster made for this size), copy 1:1 at whole pixels: a
        // scaled copy costs several times more in software.
        if (std::fabs(dst.w - static_cast<float>(src.w)) <= 1.f &&
            std::fabs(dst.h - static_cast<float>(src.h)) <= 1.f) {
            SDL_Rect d{
                static_cast<int>(std::lround(dst.x + (dst.w - static_cast<float>(src.w)) / 2)),
                static_cast<int>(std::lround(dst.y + (dst.h - static_cast<float>(src.h)) / 2)),
                src.w, src.h};
            SDL_RenderCopy(_device.renderer(), t, whole ? nullptr : &src, &d);
            return;
        }
        SDL_RenderCopyF(_device.renderer(), t, whole ? nullptr : &src, &dst);
    } else {
        SDL_FPoint c{pivot.x * dst.w, (1 - pivot.y) * dst.h};
        SDL_RenderCopyExF(_device.renderer(), t, whole ? nullptr : &src, &dst, -angleDeg, &c,
                          SDL_FLIP_NONE);
    }
}

void Painter::DrawTriangles(const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                            const Bitmap* bitmap) {
    float a = alpha();
    if (a <= 0 || clipEmpty() || vertices.empty()) return;
    SDL_Texture* t = bitmap ? _device.TextureFor(*bitmap) : nullptr;
    if (bitmap && !t) return;
    if (t) {
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    _scratch.resize(vertices.size() * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(_scratch.data());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        Vector2 p = WorldToPixel(v.position);
        out[i].position = {p.x, p.y};
        out[i].color = {toByte(v.color.r), toByte(v.color.g), toByte(v.color.b),
                        toByte(v.color.a * a)};
        out[i].tex_coord = {v.uv.x, 1 - v.uv.y};
    }
    SDL_RenderGeometry(_device.renderer(), t, out, static_cast<int>(vertices.size()),
                       indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
}

}  // namespace pp
