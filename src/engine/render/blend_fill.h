// Translucent solid fills straight into 32-bit pixels, for targets the CPU draws on: the same
// result as SDL's blended fill (colour * alpha + destination * (1 - alpha), alpha likewise)
// at a fraction of its cost, four pixels at a time.
#pragma once

#include <cstdint>

namespace pp {

// Blends (r, g, b) at alpha `a` over the pixels [x0, x1) x [y0, y1) of an ARGB8888 image
// whose rows are `pitch` bytes apart.
void BlendFillArgb(void* pixels, int pitch, int x0, int y0, int x1, int y1, uint8_t r, uint8_t g,
                   uint8_t b, uint8_t a);

}  // namespace pp
