#include "engine/engine_types.h"

#include "engine/audio/audio_types.h"

namespace pp {

void RegisterEngineTypes() {
    RegisterAudioTypes();
}

}  // namespace pp
