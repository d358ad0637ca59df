// The flying key: a key image that flies from where it sits in the layout to the key counter
// before rewarded keys are credited. Each flight lasts flyTime seconds; its progress p runs from
// 0 to 1, the key moves along the straight line from its start to the target's current
// position by flyKeyMoveToTarget(p) (clamped to 0..1), and its scale and alpha follow
// flyKeyScale(p) and flyKeyAlpha(p). When p reaches 1 the tap sound plays and the end callback
// receives the count, so the counter changes only when the key lands.
//
// Flights run on the window manager's behaviour: they finish (and pay) even when the game
// window is left meanwhile. Several may run at once; each pays its own count. A flight whose
// key object is gone still pays: the player earned the reward.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/fx/animation_curve.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class CanvasGroup;

class GameWindowAnimation : public Behaviour {
  public:
    Ref<CanvasGroup> flyKey;
    AnimationCurve flyKeyMoveToTarget = AnimationCurve::EaseInOut(0, 0, 1, 1);
    AnimationCurve flyKeyScale = AnimationCurve::Linear(0, 1, 1, 1);
    AnimationCurve flyKeyAlpha = AnimationCurve::Linear(0, 1, 1, 1);
    float flyTime = 1;  // seconds
    Ref<GameObject> flyKeyTarget;

    void LaunchFlyKey(int count, std::function<void(int)> onEndAction);
    static Sequence FlyKeyUpdate(Ref<GameWindowAnimation> self, int count,
                                 std::function<void(int)> onEndAction);

    // The number of flights under way (the playtest dump reads it).
    static int flightsInProgress();

    void Start() override;

  private:
    void takeStartPoint();
    void applyFlight(float progress);

    Vector3 _flyKeyStartPoint;
    bool _hasStartPoint = false;
};

}  // namespace pp
