// Resampling a bitmap to another size: icons and thumbnails, and the stretch a software
// renderer draws a picture with.
#pragma once

#include <memory>

#include "engine/render/bitmap.h"

namespace pp {

// A copy of `source` stretched to width x height with linear filtering; null on failure.
std::shared_ptr<Bitmap> ScaleBitmap(const Bitmap& source, int width, int height);

// The part (sx, sy, sw, sh) of `source` stretched to width x height exactly as SDL's software
// renderer stretches a blended copy before blending it (SDL_SoftStretchLinear); any thread.
// Null on failure.
std::shared_ptr<Bitmap> StretchAsDrawn(const Bitmap& source, int sx, int sy, int sw, int sh,
                                       int width, int height);

}  // namespace pp
