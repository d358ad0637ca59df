// Registers the boot subsystem's settings assets and records with the content registry.
#pragma once

namespace pp {
void RegisterBootTypes();
}
