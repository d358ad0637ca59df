#include "game/drawing/pencil_draw_particle.h"

#include "engine/fx/particle_system.h"
#include "engine/time.h"
#include "game/drawing/pencil_motion.h"

namespace pp {

void PencilDrawParticle::Start() {
    currentPosition = transform().position();
    previousPosition = currentPosition;
    activeTime = nonActiveTimer;
}

// The whole check runs after every Update, so a pencil moved by another behaviour's Update
// is seen moving in that same frame, and the previous position is the one at the frame's end.
void PencilDrawParticle::LateUpdate() {
    currentPosition = transform().position();
    activeTime = PencilGraceTimer(activeTime, PencilIsStill(currentPosition, previousPosition),
                                  nonActiveTimer, Time::deltaTime());
    if (ParticleSystem* ps = drawParticle.get()) {
        if (activeTime <= 0 && ps->isPlaying())
            ps->Stop();
        else if (activeTime > 0 && !ps->isPlaying())
            ps->Play();
    }
    previousPosition = currentPosition;
}

}  // namespace pp
