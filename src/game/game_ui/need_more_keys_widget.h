// The dialog that offers a rewarded video when the player has too few keys. Show stores what
// the watch button does (play the video for keys, or for the hint) and opens the dialog; the
// watch button closes it and runs that action; the close button only closes it.
#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/object.h"

namespace pp {

class NeedMoreKeysWidget : public Behaviour {
  public:
    Ref<GameObject> buttonWatchAd;
    Ref<GameObject> buttonClose;

    void Show(std::function<void()> onWatchAdAction);
    void OnButtonWatchAdClicked();
    void OnButtonCloseClicked();

    void Awake() override;

  private:
    std::function<void()> _onWatchAdAction;
};

}  // namespace pp
