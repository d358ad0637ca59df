// The IQ rank popup and the small rank badge it refreshes. ChangeResultData puts the player's
// rank into both: its picture, its number ("IQ level {0}"), its name and how many levels are
// still missing to the next rank. ShowPopup opens the popup with its particles, hides the badge
// meanwhile and waits until the close control (DisablePopup) is pressed. It leaves the
// completion panel below it free to use, and the next level's loading closes it. A rating
// dialog that the game window's completion sequence has open, or is about to open, goes first:
// the popup opens once it has closed, so the two never stack.
#pragma once

#include "engine/component.h"
#include "engine/object.h"
#include "engine/sequence.h"

namespace pp {

class IQLevelPresenter;
struct IQLevelData;
class Image;
class ParticleSystem;
class Text;

class IQLevelPopup : public Behaviour {
  public:
    Ref<Image> iqLevelImage;  // the badge's picture (optional)
    Ref<Text> iqLevelNumber;  // the badge's number (optional)
    Ref<GameObject> popUp;
    Ref<Image> popUpImage;
    Ref<Text> popUpLevelText;
    Ref<Text> popUpNewLevelNumber;
    Ref<Text> nextLevelRequired;
    Ref<ParticleSystem> winnerParticleSystem;  // optional
    Ref<GameObject> buttonClose;

    void ChangeResultData(IQLevelPresenter& presenter);
    // Puts the player's rank into the closed popup and gets its pictures and texts ready to
    // draw, for a popup that opens a moment later (the badge keeps its rank until then).
    void PrepareShow(IQLevelPresenter& presenter);
    Sequence ShowPopup();
    // Starts ShowPopup on this behaviour.
    void StartPopup();
    void DisablePopup();

    bool popUpEnabled() const { return _popUpEnabled; }
    int currentLevelIdx() const { return _currentLevelIdx; }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    // The rank the popup shows (its picture and texts); null when there is none.
    const IQLevelData* fillPopup(IQLevelPresenter& presenter);
    void showBadge(bool value);
    void close();
    // Whether the game window hosting the popup has a rating dialog open or due.
    bool ratingDialogAhead() const;

    bool _popUpDue = false;  // started, waiting for a rating dialog to close
    bool _popUpEnabled = false;
    int _currentLevelIdx = 0;
};

}  // namespace pp
