// An error mark: a short mark at the place where the player made a mistake. Init shows it,
// plays its clip (if it has one) and starts its life on the window manager's behaviour: over
// showTime seconds, with playProgramAnimation, its alpha and its scale follow sin(p * pi) for p
// from 0 to 1 (it grows and fades in, then shrinks and fades out); then it is hidden. A mark
// reused while its previous life still runs gets a second life; the earlier one hides the mark
// when it ends.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class Animation;
class CanvasGroup;

class ErrorWidget : public Behaviour {
  public:
    Ref<Animation> anima;  // optional
    Ref<CanvasGroup> canvasGroup;
    float showTime = 1;  // seconds
    bool playProgramAnimation = true;

    void Init();
    static Sequence UpdateError(Ref<ErrorWidget> self);
};

}  // namespace pp
