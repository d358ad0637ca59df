// The hint dialog. The first step of a level's hint costs `cost` keys once: a level whose hint
// was already taken (its count in the hint-use table is not 0) opens at no cost. The two-step
// dialog (the one with getHintButton) then offers the second step for hintCostInKeys keys, or
// for a rewarded video when the balance is too low; a level whose count is 2 or more shows both
// steps at once. The second step shows hintText2, or the second picture in `image` when there
// is one. Every opening counts as a hint used by the level.
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/render/sprite.h"

namespace pp {

class Image;
class Text;

class HintWidget : public Behaviour {
  public:
    Ref<Text> costText;
    Ref<Text> hintText;             // optional
    Ref<Text> hintText2;            // optional
    Ref<GameObject> getHintButton;  // optional; present in the two-step dialog
    Ref<Image> image;
    Ref<Image> imageKey;
    Ref<GameObject> number2;  // optional: the marker of the second step
    Ref<GameObject> buttonClose;

    void Show(int cost, const std::string& hint, const std::string& hint2, const Sprite& sprite,
              const Sprite& sprite2);
    void OnButtonGetHint();
    void OpenSecondHint();
    void OnButtonCloseClicked();

    void Awake() override;
};

}  // namespace pp
