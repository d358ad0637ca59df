/*
 * Resamples bitmaps on the CPU in two ways: ScaleBitmap averages the source texels under each
 * output pixel itself, while StretchAsDrawn leaves the filtering to SDL. Both write into a fresh
 * surface that FromSurface then takes over, and neither changes the source.
 */
#include "engine/render/bitmap_scale.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace pp {

std::shared_ptr<Bitmap> ScaleBitmap(const Bitmap& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.width() <= 0 || source.height() <= 0) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    // Box filter when shrinking, so thin lines of a large frame survive in a small icon.
    float sx = static_cast<float>(source.width()) / width,
          sy = static_cast<float>(source.height()) / height;
    auto* dst = static_cast<uint8_t*>(out->pixels);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The texels under an output pixel run from x0 up to but not including x1, and at
            // least one is asked for even when enlarging. From 10 wide to 4, sx is 2.5 and x = 1
            // covers columns 2 to 4; column 2 also counts for x = 0.
            int x0 = static_cast<int>(x * sx),
                x1 = std::max(x0 + 1, static_cast<int>(std::ceil((x + 1) * sx)));
            int y0 = static_cast<int>(y * sy),
                y1 = std::max(y0 + 1, static_cast<int>(std::ceil((y + 1) * sy)));
            x1 = std::min(x1, source.width());
            y1 = std::min(y1, source.height());
            unsigned r = 0, g = 0, b = 0, a = 0, n = 0;
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx) {
                    Color32 c = source.PixelAt(xx, yy);
                    r += c.r;
                    g += c.g;
                    b += c.b;
                    a += c.a;
                    ++n;
                }
            // RGBA32 means bytes in the order R, G, B, A on either endianness, so plain indexing
            // works; FromSurface converts the result to ARGB8888.
            uint8_t* p = dst + y * out->pitch + x * 4;
            p[0] = static_cast<uint8_t>(r / n);
            p[1] = static_cast<uint8_t>(g / n);
            p[2] = static_cast<uint8_t>(b / n);
            p[3] = static_cast<uint8_t>(a / n);
        }
    }
    return Bitmap::FromSurface(out);
}

std::shared_ptr<Bitmap> StretchAsDrawn(const Bitmap& source, int sx, int sy, int sw, int sh,
                                       int width, int height) {
    SDL_Surface* in = source.surface();
    if (!in || in->format->format != SDL_PIXELFORMAT_ARGB8888 || width <= 0 || height <= 0)
        return nullptr;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_Rect src{sx, sy, sw, sh};
    // No Bitmap owns the output yet, so a failed stretch must free it here.
    if (SDL_SoftStretchLinear(in, &src, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        return nullptr;
    }
    return Bitmap::FromSurface(out);
}

}  // namespace pp
