// Lets the pointer reach the graphics under its object. The nearest raycaster above a graphic
// decides: while it is disabled (or its object inactive) those graphics ignore the pointer but
// still draw. Graphics with no raycaster above them receive the pointer.
#pragma once

#include "engine/component.h"

namespace pp {

class GraphicRaycaster : public Behaviour {};

}  // namespace pp
