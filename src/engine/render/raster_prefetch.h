// Rasters made ahead of need, off the main thread. Rasterising the SVG pictures of a level
// when they are first drawn costs tens of milliseconds in the frame that shows the level; the
// prefab preload (Resources::LoadPrefabAsync) instead rasterises, on its worker, every SVG the
// prefab names at the picture's own size, and the sprite takes that raster when it is first
// drawn at that size. Thread-safe; the store keeps a bounded number of rasters.
#pragma once

#include <memory>
#include <string>

#include "engine/type_registry.h"

namespace pp {

class Bitmap;

class RasterPrefetch {
  public:
    // Rasterises every SVG picture named by a string anywhere in `content` (any thread).
    static void PrepareFor(const json& content);
    // Rasterises one SVG file at its own size (any thread); false when it cannot.
    static bool Prepare(const std::string& file);
    // The prepared raster of `file`, handed over once; null when there is none.
    static std::shared_ptr<Bitmap> Take(const std::string& file);
    static void Clear();
};

}  // namespace pp
