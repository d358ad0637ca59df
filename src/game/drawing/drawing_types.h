// Registers the drawing types with the content registry: gesture triggers, hint points, the
// pencil's feedback and the stroke line.
#pragma once

namespace pp {
void RegisterDrawingTypes();
}
