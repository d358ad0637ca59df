// The IQ bar of the game window: one segment per completed level, in blocks of as many levels
// as it has segments; the texts at its ends show the completion counts where the block begins
// and ends. On a win with a new distinct completion the next segment fills over fillTime; when
// that completes the block, the end circle pulses and the bar redraws empty, with the next
// block's numbers, at the pulse's peak. A replay (the count did not change) only redraws.
//
// The step runs on the window manager's behaviour, so it finishes while the window is left. When
// it ends and the completion reached a new rank, the rank popup opens (when there is one).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class Image;
class IQLevelPopup;
class IQLevelPresenter;
class Text;

class IQBar : public Behaviour {
  public:
    Ref<Text> beginText;
    Ref<Text> endText;
    Ref<GameObject> endCircleTransform;
    std::vector<Ref<Image>> fillImages;
    float fillTime = 0.5f;  // seconds per segment
    float animateScale = 1.5f;
    float animateTime = 0.5f;         // seconds, the whole pulse
    Ref<IQLevelPresenter> presenter;  // found on this object when unset
    Ref<IQLevelPopup> popup;          // optional: opened on a new rank

    void UpdateBeginEnd();
    void OnLevelComplete();
    static Sequence CompleteCurrentLevel(Ref<IQBar> self);

    int currentLevelIndex() const { return _currentLevelIndex; }
    int lastCompleteCount() const { return _lastCompleteCount; }

    void Start() override;

  private:
    void setFill(int segment, float amount);
    void setCircleScale(float scale);
    void openPopupOnNewRank();

    int _currentLevelIndex = 0;
    int _lastCompleteCount = 0;
};

}  // namespace pp
