/*
 * Describes the sound settings to the type registry from the inside out: the SoundTypes enum and
 * the SoundSetting record come first, and AudioSettings with its soundSettings field comes last.
 */
#include "game/boot/audio_settings_types.h"

#include "engine/type_registry.h"
#include "game/boot/audio_settings.h"

namespace pp {

void RegisterAudioSettingsTypes() {
    auto& reg = TypeRegistry::Get();
    reg.Enum<SoundTypes>("SoundTypes", SoundTypesNames());
    reg.Record<SoundSetting>("SoundSetting")
        .Field("soundTypes", &SoundSetting::soundTypes)
        .Field("clips", &SoundSetting::clips)
        .Field("volume", &SoundSetting::volume);
    reg.Record<AudioSettings>("AudioSettings")
        .Field("soundSettings", &AudioSettings::soundSettings);
}

}  // namespace pp
