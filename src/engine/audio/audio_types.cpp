/*
 * Enters AudioSource in the type registry under the name content uses for it, and ties the field
 * names content may set to its members.
 */
#include "engine/audio/audio_types.h"

#include "engine/audio/audio_source.h"
#include "engine/type_registry.h"

namespace pp {

void RegisterAudioTypes() {
    TypeRegistry::Get()
        .Component<AudioSource>("AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mute", &AudioSource::mute)
        .Field("music", &AudioSource::music);
}

}  // namespace pp
