// Pencil particles: the effect plays while the pencil moves and for nonActiveTimer seconds
// after it stops; one frame of movement starts it again.
#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace pp {

class ParticleSystem;

class PencilDrawParticle : public Behaviour {
  public:
    Ref<ParticleSystem> drawParticle;
    float nonActiveTimer = 0.25f;

    Vector2 currentPosition;
    Vector2 previousPosition;
    float activeTime = 0;

    void Start() override;
    void LateUpdate() override;
};

}  // namespace pp
