// Blended 1:1 copies of a 32-bit picture straight into 32-bit pixels, for targets the CPU
// draws on: the same pixels SDL's software renderer makes for a blended SDL_RenderCopy at the
// picture's own size, four pixels at a time. SDL blends such a copy two ways, and so does
// this: without colour or alpha modulation as its vector blitter does (products shifted
// right by 8, clear texels skipped, opaque ones copied), with modulation as its generic
// blitter does (modulated, premultiplied and blended with truncating divisions by 255).
#pragma once

#include <cstdint>

#include "engine/render/triangle_blit.h"

namespace pp {

// Blends the w x h texels at (sx, sy) of `picture`, tinted by (r, g, b) and faded by `a`,
// onto `target` with their top left at (x, y). The rectangle must lie inside both.
void BlendCopyArgb(const ArgbPixels& target, int x, int y, const ArgbTexture& picture, int sx,
                   int sy, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace pp
