#include "engine/engine_types.h"

#include "engine/audio/audio_types.h"
#include "engine/ui/ui_types.h"

namespace pp {

void RegisterEngineTypes() {
    RegisterAudioTypes();
    RegisterUiTypes();
}

}  // namespace pp
