// Registers the main menu's types with the content registry.
#pragma once

namespace pp {
void RegisterMenuTypes();
}
