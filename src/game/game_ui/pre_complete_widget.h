// The first effect of a won level: a burst over the finished picture that appears with a
// vibration. Init shows it, plays its clip (if it has one) and, with playProgramAnimation,
// grows it in: over showTime seconds its canvas group's alpha and its scale follow
// sin(p * pi / 2) for p from 0 to 1. The growth runs on the window manager's behaviour, so it
// finishes even when the game window is left meanwhile; it checks after each frame that the
// widget still exists.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class Animation;
class CanvasGroup;

class PreCompleteWidget : public Behaviour {
  public:
    Ref<Animation> animation;  // optional
    Ref<CanvasGroup> canvasGroup;
    float showTime = 1;  // seconds
    bool playProgramAnimation = true;

    void Init();
    static Sequence UpdateShowing(Ref<PreCompleteWidget> self);

  private:
    void applyShowing(float progress);
};

}  // namespace pp
