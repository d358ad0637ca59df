// Clips the drawing (and the pointer hits) of its object's subtree to the object's rectangle.
#pragma once

#include "engine/component.h"

namespace pp {

class RectMask : public Behaviour {};

}  // namespace pp
