/*
 * Tells the type registry the names of three drawing components and ties each field name to the
 * member that holds its value.
 */
#include "game/level/drawing_types.h"

#include "engine/audio/audio_source.h"
#include "engine/fx/particle_system.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"
#include "game/level/hint_element.h"
#include "game/level/pencil_draw_particle.h"
#include "game/level/pencil_draw_sound.h"

namespace pp {

void RegisterDrawingTypes() {
    auto& reg = TypeRegistry::Get();
    // The names are plain strings: renaming a class or member in C++ leaves them unchanged, and
    // whatever looks them up has to use the same text.
    reg.Component<HintElement>("HintElement").Field("animationRing", &HintElement::animationRing);
    reg.Component<PencilDrawParticle>("PencilDrawParticle")
        .Field("drawParticle", &PencilDrawParticle::drawParticle)
        .Field("nonActiveTimer", &PencilDrawParticle::nonActiveTimer);
    reg.Component<PencilDrawSound>("PencilDrawSound")
        .Field("pensilImage", &PencilDrawSound::pensilImage)
        .Field("source", &PencilDrawSound::source)
        .Field("minimalMoveTime", &PencilDrawSound::minimalMoveTime);
}

}  // namespace pp
