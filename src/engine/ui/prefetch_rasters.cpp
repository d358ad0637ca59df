#include "engine/ui/prefetch_rasters.h"

#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/render/raster_prefetch.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace pp {

void PrefetchRasters(const World& world, const GameObject& root) {
    const float scale = Camera::CanvasScale(world);
    std::vector<RasterPrefetch::Job> jobs;
    for (Image* img : root.GetComponentsInChildren<Image>(true)) {
        if (!img->sprite || !img->sprite.isVector()) continue;
        // The size Image::OnDraw asks for.
        Rect r = img->drawRect();
        RasterPrefetch::Job job;
        if (img->sprite.RasterJobForSize(static_cast<int>(std::lround(r.width * scale)),
                                         static_cast<int>(std::lround(r.height * scale)), job))
            jobs.push_back(std::move(job));
    }
    if (!jobs.empty()) RasterPrefetch::PrepareInBackground(std::move(jobs));
}

}  // namespace pp
