// Asks the background raster worker for every SVG picture under an object (active or not) at
// the size it is laid out to be drawn at now, so that the frames that first show them (a level,
// a panel opened later) take ready rasters instead of rasterising. Pictures whose size changes
// before they are drawn are simply rasterised again then.
#pragma once

namespace pp {

class GameObject;
class World;

void PrefetchRasters(const World& world, const GameObject& root);

}  // namespace pp
