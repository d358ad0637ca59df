// A game widget that will be shown in a moment (a popup due after a delay) is made ready to
// draw ahead, so that the frame that opens it costs what a frame with it open costs: its
// localized texts take their text now, its pictures are made off the main thread
// (PrepareToShow), and the sequence lays out and rasterises one of its texts a frame. It can
// wait `framesFirst` frames before it begins (to leave a level's first frames alone).
#pragma once

#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class GameObject;

Sequence PrepareWidgetToShow(Ref<GameObject> widget, int framesFirst = 0);

}  // namespace pp
