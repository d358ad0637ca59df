#include "engine/ui/prefetch_rasters.h"

#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render/raster_prefetch.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/world.h"

namespace pp {
namespace {

// The pixel size a rectangle of the canvas is drawn at (as Painter::PixelSize rounds it).
void pixelSize(const Rect& r, float scale, int& w, int& h) {
    w = static_cast<int>(std::lround(r.width * scale));
    h = static_cast<int>(std::lround(r.height * scale));
}

// The size the render device stretches a picture drawn into that rectangle to (it places a
// copy's rectangle at whole pixels by truncation, as SDL's software renderer does).
void stretchSize(const Rect& r, float scale, int& w, int& h) {
    w = static_cast<int>(r.width * scale);
    h = static_cast<int>(r.height * scale);
}

// The vector pictures under `root` that draw once it is active, with their pixel sizes and
// the canvas scale.
template <class Visit>
void forShownVectorImages(const World& world, const GameObject& root, Visit visit) {
    const float scale = Camera::CanvasScale(world);
    for (Image* img : root.GetComponentsInChildren<Image>(true)) {
        if (!img->sprite || !img->sprite.isVector() || !DrawsOnceShown(*img, root)) continue;
        int w, h;
        pixelSize(img->drawRect(), scale, w, h);
        visit(*img, w, h, scale);
    }
}

void prefetch(const World& world, const GameObject& root, bool forShow) {
    const float scale = Camera::CanvasScale(world);
    std::vector<RasterPrefetch::Job> jobs;
    for (Image* img : root.GetComponentsInChildren<Image>(true)) {
        if (!img->sprite || !img->sprite.isVector()) continue;
        // The size Image::OnDraw asks for.
        int w, h;
        pixelSize(img->drawRect(), scale, w, h);
        RasterPrefetch::Job job;
        if (img->sprite.RasterJobForSize(w, h, job)) {
            job.forShow = forShow;
            jobs.push_back(std::move(job));
        } else if (forShow) {
            RasterPrefetch::PrepareShowOf(img->sprite.KeptBitmapForSize(w, h), w, h);
        }
    }
    if (!jobs.empty()) RasterPrefetch::PrepareInBackground(std::move(jobs));
}

}  // namespace

void PrefetchRasters(const World& world, const GameObject& root) {
    prefetch(world, root, false);
}

void PrepareToShow(const World& world, const GameObject& root) {
    prefetch(world, root, true);
}

bool DrawsOnceShown(const Graphic& graphic, const GameObject& root) {
    if (!graphic.enabled()) return false;
    for (const GameObject* o = graphic.gameObject(); o && o != &root;
         o = o->transform().parentObject())
        if (!o->activeSelf()) return false;
    return true;
}

void PrefetchShownRasters(const World& world, const GameObject& root) {
    // Each raster asked for once (a list's cells share their pictures).
    std::set<std::tuple<std::string, int, int>> asked;
    std::vector<RasterPrefetch::Job> jobs;
    forShownVectorImages(world, root, [&](const Image& img, int w, int h, float) {
        RasterPrefetch::Job job;
        if (img.sprite.RasterJobForSize(w, h, job) &&
            asked.insert({job.file, job.width, job.height}).second)
            jobs.push_back(std::move(job));
    });
    if (!jobs.empty()) RasterPrefetch::PrepareInBackground(std::move(jobs));
}

bool KeepShownRasters(const World& world, const GameObject& root) {
    bool all = true;
    forShownVectorImages(world, root, [&](const Image& img, int w, int h, float) {
        all = img.sprite.KeepPreparedRaster(w, h) && all;
    });
    return all;
}

void HoldReadyToShow(const World& world, const GameObject& root,
                     const std::shared_ptr<const void>& hold) {
    // Each picture handed over once per size (a list's cells share their pictures).
    std::set<std::tuple<const Bitmap*, int, int>> handed;
    auto hand = [&](std::shared_ptr<const Bitmap> bitmap, int w, int h) {
        if (bitmap && handed.insert({bitmap.get(), w, h}).second)
            RasterPrefetch::PrepareShowOf(std::move(bitmap), w, h, hold);
    };
    forShownVectorImages(world, root, [&](const Image& img, int w, int h, float scale) {
        int sw, sh;
        stretchSize(img.drawRect(), scale, sw, sh);
        hand(img.sprite.KeptBitmapForSize(w, h), sw, sh);
    });
    const float scale = Camera::CanvasScale(world);
    for (RawImage* raw : root.GetComponentsInChildren<RawImage>(true)) {
        // Drawn whole and upright, as the device keeps stretches.
        if (!raw->texture || !DrawsOnceShown(*raw, root) || !(raw->uvRect == Rect{0, 0, 1, 1}) ||
            raw->worldAngle() != 0)
            continue;
        int w, h;
        stretchSize(raw->worldRect(), scale, w, h);
        hand(raw->texture.bitmap(), w, h);
    }
}

}  // namespace pp
