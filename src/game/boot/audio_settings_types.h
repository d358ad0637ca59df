// Registers the sound player's asset and records with the content registry.
#pragma once

namespace pp {
void RegisterAudioSettingsTypes();
}
