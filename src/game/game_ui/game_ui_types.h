// Registers the in-game screen's types with the content registry.
#pragma once

namespace pp {
void RegisterGameUiTypes();
}
