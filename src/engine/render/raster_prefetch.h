// Rasters made ahead of need, off the main thread. Rasterising the SVG pictures of a level or
// a large panel when they are first drawn costs tens of milliseconds in the frame that shows
// them. The prefab preload (Resources::LoadPrefabAsync) rasterises, on its worker, every SVG
// the prefab names at the picture's own size; when a scene or a level is built,
// PrefetchRasters (engine/ui) asks for every picture under it at the size it will be drawn, on
// a background worker. The sprite takes such a raster when it is first drawn at that size; a
// raster still being made is waited for rather than made twice. Pictures of a panel about to
// be shown are also handed to the render device, which makes them ready to draw ahead
// (textures, stretches) in the frames before the show. Thread-safe; the store keeps a bounded
// number of bytes (the oldest rasters go first).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/bitmap.h"
#include "engine/type_registry.h"

namespace pp {

class RasterPrefetch {
  public:
    // One raster to make: an SVG file at a pixel size (0 x 0: its own size).
    struct Job {
        std::string file;
        int width = 0, height = 0;
        // For a picture about to be shown: also handed to the render device (TakeShowReady),
        // with the stretch it is drawn with, to be made ready to draw before the show.
        bool forShow = false;
    };
    // A picture made ready for a show. A raster keeps its picture's aspect, so one asked for at
    // another aspect (a panel drawn taller than its picture) is drawn stretched to the asked
    // size; `stretched` is that stretch, made as the software renderer makes it (null when
    // the raster is drawn 1:1).
    struct ShowReady {
        std::weak_ptr<const Bitmap> raster;
        std::shared_ptr<const Bitmap> stretched;
        int width = 0, height = 0;
        // While this lives the device keeps the stretch even when it is not drawn for a long
        // time (a panel that can be opened at any moment); empty: the device's own time.
        std::weak_ptr<const void> heldBy;
    };

    // Rasterises every SVG picture named by a string anywhere in `content` (any thread).
    // shownOnly: only those outside objects marked "active": false (what shows once built).
    // forShow: each raster made is also handed to the render device like a Job made forShow
    // (its texture is made in a frame with time to spare, before the frame that shows it).
    static void PrepareFor(const json& content, bool shownOnly = false, bool forShow = false);
    // Rasterises one SVG file (any thread); false when it cannot.
    static bool Prepare(const std::string& file, int width = 0, int height = 0);
    // Starts making the rasters on the background worker, in order, before the jobs asked for
    // earlier (what was built last is shown first).
    static void PrepareInBackground(std::vector<Job> jobs);
    // The prepared raster of `file` at that size, handed over once; null when there is none.
    // A raster the worker is making now is waited for; one still queued is dropped from the
    // queue (the caller makes it).
    static std::shared_ptr<Bitmap> Take(const std::string& file, int width = 0, int height = 0);
    // As Take, but only a raster made already: null, without waiting, while it is still
    // queued or being made (it stays asked for).
    static std::shared_ptr<Bitmap> TakeIfMade(const std::string& file, int width = 0,
                                              int height = 0);
    // A raster already made (a sprite keeps it) that is about to be shown at width x height:
    // handed to the render device like a Job made forShow. `heldBy`: see ShowReady.
    static void PrepareShowOf(std::shared_ptr<const Bitmap> raster, int width, int height,
                              std::weak_ptr<const void> heldBy = {});
    // The next picture made ready for a show (main thread, the render device); false when
    // there is none.
    static bool TakeShowReady(ShowReady& out);
    // Counts a frame shown (the render device, once a frame): rasters nobody takes are let go
    // after a number of frames as well as after a time.
    static void FrameShown();
    // The rasters made and not yet taken, and the stretches made for shows that the render
    // device has not taken yet.
    static HeldPixels Held();
    // Waits until the background worker has nothing left to do (tests).
    static void WaitForBackground();
    static void Clear();
};

}  // namespace pp
