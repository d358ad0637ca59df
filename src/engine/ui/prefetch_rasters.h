// Asks the background raster worker for every SVG picture under an object (active or not) at
// the size it is laid out to be drawn at now, so that the frames that first show them (a level,
// a panel opened later) take ready rasters instead of rasterising. Pictures whose size changes
// before they are drawn are simply rasterised again then.
//
// PrepareToShow is for a panel that will be shown within the next few seconds (a popup due
// after a delay): its pictures are also made ready to draw by the render device in the frames
// before (textures, and the stretch of a picture drawn at another aspect than its own). Its
// texts can be made ready with Text::PrepareRasters.
#pragma once

namespace pp {

class GameObject;
class World;

void PrefetchRasters(const World& world, const GameObject& root);
void PrepareToShow(const World& world, const GameObject& root);

}  // namespace pp
