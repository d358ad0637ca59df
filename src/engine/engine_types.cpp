/*
 * Registers the engine's component types by running the audio, UI and effects registrations in
 * turn.
 */
#include "engine/engine_types.h"

#include "engine/audio/audio_types.h"
#include "engine/fx/fx_types.h"
#include "engine/ui/ui_types.h"

namespace pp {

void RegisterEngineTypes() {
    RegisterAudioTypes();
    RegisterUiTypes();
    RegisterFxTypes();
}

}  // namespace pp
