// Registers the audio components with the content registry.
#pragma once

namespace pp {
void RegisterAudioTypes();
}
