// The pencil's drawing sound: plays while the visible pencil moves and for minimalMoveTime
// seconds after it stops. It is muted while the player's sound setting is off and follows the
// settings window's sound switch at once.
//
// The settings window reports its sound switch through onSoundSwitch (raised with the new
// state); a static event never dangles, whichever of the window and the pencil goes first.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace pp {

class AudioSource;
class Image;

class PencilDrawSound : public Behaviour {
  public:
    // Raised by the settings window when its sound switch changes.
    static BoolAction onSoundSwitch;

    Ref<Image> pensilImage;
    Ref<AudioSource> source;
    float minimalMoveTime = 0.1f;

    Vector2 currentPosition;
    Vector2 previousPosition;
    float movingTime = 0;

    // Mutes the drawing sound when state is false, unmutes it when true.
    void OnSoundStateChange(bool state);

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    bool pencilVisible() const;
    void stopSound();
    bool _subscribed = false;
};

}  // namespace pp
