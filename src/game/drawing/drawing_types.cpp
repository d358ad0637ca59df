/*
 * Describes the drawing components to the type registry, pairing each type and field name with its
 * class or member pointer. The same call installs, once per process, a world reset hook that
 * empties two static events shared by all instances of their classes.
 */
#include "game/drawing/drawing_types.h"

#include "engine/audio/audio_source.h"
#include "engine/fx/particle_system.h"
#include "engine/type_registry.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_line_renderer.h"
#include "engine/world.h"
#include "game/drawing/gesture_trigger.h"
#include "game/drawing/hint_element.h"
#include "game/drawing/line_draw.h"
#include "game/drawing/pencil_draw_particle.h"
#include "game/drawing/pencil_draw_sound.h"

namespace pp {

// Runs after the level types: a gesture trigger takes the fields of the drawn trigger.
void RegisterDrawingTypes() {
    // The flag outlives the call, so registering again adds no second copy of the hook.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // The static events outlive a world; listeners left by one must not reach the next.
        World::AddResetHook([] {
            LineDraw::setPensilState.Clear();
            PencilDrawSound::onSoundSwitch.Clear();
        });
    }
    auto& reg = TypeRegistry::Get();
    reg.Component<GestureTrigger>("GestureTrigger")
        .Base<DrawnTrigger>()
        .Field("idGesture", &GestureTrigger::idGesture)
        .Field("showObjects", &GestureTrigger::showObjects)
        .Field("hideObjects", &GestureTrigger::hideObjects)
        .Field("similarShapes", &GestureTrigger::similarShapes);
    reg.Component<HintElement>("HintElement").Field("animationRing", &HintElement::animationRing);
    reg.Component<LineDraw>("LineDraw").Field("line", &LineDraw::line);
    reg.Component<PencilDrawParticle>("PencilDrawParticle")
        .Field("drawParticle", &PencilDrawParticle::drawParticle)
        .Field("nonActiveTimer", &PencilDrawParticle::nonActiveTimer);
    // The strings are the names the registry knows, independent of the C++ identifiers beside
    // them. "pensilImage" keeps its spelling here, and correcting it would register the field
    // under a different name.
    reg.Component<PencilDrawSound>("PencilDrawSound")
        .Field("pensilImage", &PencilDrawSound::pensilImage)
        .Field("source", &PencilDrawSound::source)
        .Field("minimalMoveTime", &PencilDrawSound::minimalMoveTime);
}

}  // namespace pp
