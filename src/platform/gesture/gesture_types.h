// Registers the gesture types with the content registry: patterns and their lines as records,
// the recogniser and the drawing area as components.
#pragma once

namespace pp {
void RegisterGestureTypes();
}
