// Resampling a bitmap to another size (for icons and thumbnails).
#pragma once

#include <memory>

#include "engine/render/bitmap.h"

namespace pp {

// A copy of `source` stretched to width x height with linear filtering; null on failure.
std::shared_ptr<Bitmap> ScaleBitmap(const Bitmap& source, int width, int height);

}  // namespace pp
