// A hint point's reaction to the finger: when the pointer comes within 15 screen pixels and
// then either comes within 5 pixels or starts to move away, the ring animation starts and a
// short vibration is requested. The ring stays on until every finger (and the mouse button)
// is up, so a hint point reacts once per press.
#pragma once

#include "engine/component.h"
#include "engine/object.h"

namespace pp {

class HintElement : public Behaviour {
  public:
    // Squared screen distances (pixels) for getting ready and for reacting at once.
    static constexpr float ReadySqrDist = 225;
    static constexpr float HitSqrDist = 25;

    Ref<GameObject> animationRing;
    bool ready = false;
    float lastSqrDist = 0;

    void Update() override;

  private:
    bool ringActive() const;
    void react();
    bool _reacted = false;
};

}  // namespace pp
