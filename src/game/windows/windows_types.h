// Registers the window types with the content registry.
#pragma once

namespace pp {
void RegisterWindowsTypes();
}
