// Registers the effect types (curves, gradients, particle systems, animation clips and the
// clip player) with the content registry.
#pragma once

namespace pp {
void RegisterFxTypes();
}
