// Textured triangles straight into 32-bit pixels, for targets the CPU draws on: the same pixels
// SDL's software renderer makes for a blended, textured SDL_RenderGeometry (its half-pixel
// fixed point, top-left fill rule, nearest texel by barycentric weights and truncating blend),
// at a fraction of its cost: a row's covered span and its texels are stepped, not tested and
// divided pixel by pixel, and nothing goes through an intermediate surface.
//
// Only triangles of one colour each, with texture coordinates inside the bitmap, on ARGB8888
// pixels; anything else is left to SDL (the call draws nothing and returns false).
#pragma once

#include <cstdint>

namespace pp {

struct DrawVertex;

struct ArgbPixels {
    void* pixels;
    int pitch;  // bytes between rows
    int width, height;
};

struct ArgbTexture {
    const void* pixels;
    int pitch;
    int width, height;
};

// Draws the triangles of `vertices` (three indices each, or every three vertices when
// `indices` is null) textured with `texture` and blended over `target`, inside the clip
// [clipX0, clipX1) x [clipY0, clipY1). Returns false, having drawn nothing, when one of the
// triangles is not of the kind above.
bool BlitTexturedTrianglesArgb(const ArgbPixels& target, int clipX0, int clipY0, int clipX1,
                               int clipY1, const ArgbTexture& texture, const DrawVertex* vertices,
                               int vertexCount, const int* indices, int indexCount);

}  // namespace pp
