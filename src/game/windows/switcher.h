// A sliding two-position toggle: off on the left, on on the right. A tap flips the state,
// raises onChangeState and plays the swipe sound; the knob slides to its side at switchSpeed
// (or jumps there when instantStateChange is set) and, with useColor, the background blends
// from leftColor to rightColor as the knob travels.
#pragma once

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "engine/object.h"

namespace pp {

class Image;

class Switcher : public Behaviour {
  public:
    Ref<GameObject> leftTransform;
    Ref<GameObject> rightTransform;
    Ref<GameObject> buttonTransform;  // the knob
    Ref<Image> leftImage;             // the knob's picture when off
    Ref<Image> rightImage;            // the knob's picture when on
    Ref<Image> buttonImage;
    float switchSpeed = 500;  // units per second
    bool notUseDefaultState = false;
    bool useColor = false;
    Color leftColor = Color::white();
    Color rightColor = Color::white();

    bool state = false;
    bool instantStateChange = false;
    BoolAction onChangeState;

    // Optional drag target the knob follows instead of its side.
    Ref<GameObject> externalTransform;
    Ref<Image> externalImage;

    void SwapState();
    void SetExternal(GameObject* rectTransform, Image* image);
    void UpdateButton();
    // The per-frame step: moves the knob and tints the background.
    void Step(float dt);

    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    float _distance = 0;
    float _distanceToLeft = 0;
    Ref<Image> _backgroundImage;
    float _size = 0;
};

}  // namespace pp
