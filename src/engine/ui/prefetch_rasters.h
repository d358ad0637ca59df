// Asks the background raster worker for every SVG picture under an object (active or not) at
// the size it is laid out to be drawn at now, so that the frames that first show them (a level,
// a panel opened later) take ready rasters instead of rasterising. Pictures whose size changes
// before they are drawn are simply rasterised again then.
//
// PrepareToShow is for a panel that will be shown within the next few seconds (a popup due
// after a delay): its pictures are also made ready to draw by the render device in the frames
// before (textures, and the stretch of a picture drawn at another aspect than its own). Its
// texts can be made ready with Text::PrepareRasters.
//
// A hidden panel that can be opened at any moment (a list behind a button) is made ready in
// steps over frames, for what it shows once opened (the parts that are active under it):
// PrefetchShownRasters asks the worker for its pictures' rasters, KeepShownRasters has their
// sprites keep them once made (the worker's store lets untaken rasters go after a while), and
// HoldReadyToShow has the render device make them, and the raw images' pictures, ready to draw,
// and keep that while `hold` lives.
#pragma once

#include <memory>

namespace pp {

class Graphic;
class GameObject;
class World;

void PrefetchRasters(const World& world, const GameObject& root);
void PrepareToShow(const World& world, const GameObject& root);

// A graphic under `root` that draws once `root` is active: enabled, and every object from its
// own up to (not including) `root` active.
bool DrawsOnceShown(const Graphic& graphic, const GameObject& root);
void PrefetchShownRasters(const World& world, const GameObject& root);
// True when every picture shown has its raster kept (none is still being made).
bool KeepShownRasters(const World& world, const GameObject& root);
void HoldReadyToShow(const World& world, const GameObject& root,
                     const std::shared_ptr<const void>& hold);

}  // namespace pp
