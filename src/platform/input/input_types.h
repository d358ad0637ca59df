// Registers the finger-input behaviour with the content registry.
#pragma once

namespace pp {
void RegisterInputTypes();
}
