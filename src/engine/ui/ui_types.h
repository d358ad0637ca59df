// Registers the interface component types (and their enums) with the content registry.
#pragma once

namespace pp {
void RegisterUiTypes();
}
