// Registers the shop list's types with the content registry.
#pragma once

namespace pp {
void RegisterShopTypes();
}
