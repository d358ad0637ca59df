#include "engine/ui/prefetch_rasters.h"

#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render/raster_prefetch.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace pp {
namespace {

void prefetch(const World& world, const GameObject& root, bool forShow) {
    const float scale = Camera::CanvasScale(world);
    std::vector<RasterPrefetch::Job> jobs;
    for (Image* img : root.GetComponentsInChildren<Image>(true)) {
        if (!img->sprite || !img->sprite.isVector()) continue;
        // The size Image::OnDraw asks for.
        Rect r = img->drawRect();
        const int w = static_cast<int>(std::lround(r.width * scale));
        const int h = static_cast<int>(std::lround(r.height * scale));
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

}  // namespace pp
