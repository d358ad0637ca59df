// Registers the engine's own component types with the content registry. Safe to call twice.
#pragma once

namespace pp {
void RegisterEngineTypes();
}
