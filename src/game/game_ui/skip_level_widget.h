// The dialog that asks whether to skip the level for keys. Show writes the cost into every
// cost text, stores what the skip button does and opens the dialog; the skip button closes it
// and runs that action; the close button only closes it.
#pragma once

#include <functional>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace pp {

class Text;

class SkipLevelWidget : public Behaviour {
  public:
    std::vector<Ref<Text>> costTexts;
    Ref<GameObject> buttonSkip;
    Ref<GameObject> buttonClose;

    void Show(int cost, std::function<void()> onSkipAction);
    void OnButtonSkipClicked();
    void OnButtonCloseClicked();

    void Awake() override;

  private:
    std::function<void()> _onSkipAction;
};

}  // namespace pp
