// One day of the daily reward panel: the day's number and reward, and one of three marks: the
// day to claim (or, in the menu's view, the day claimed last), a claimed day, a locked day.
// Only the day to claim is interactable. In the menu's view of the cycle (after the day's
// claim) the highlight is on the day claimed last.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace pp {

class Button;
class Text;

class DailyButton : public Behaviour {
  public:
    std::vector<Ref<Text>> dayText;
    std::vector<Ref<Text>> rewardText;
    Ref<GameObject> active;
    Ref<GameObject> passive;
    Ref<GameObject> locked;
    Ref<Button> button;

    void Init(int day, bool fromMenu);
    int day() const { return _day; }

  private:
    int _day = 0;
};

}  // namespace pp
