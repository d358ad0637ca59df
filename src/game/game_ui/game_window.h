// The in-game window: it hosts every level inside its level container, shows the level caption,
// the key counter and the top panel's buttons, the pencil that follows the finger while the
// player draws, the white shroud that hides level changes, and the dialogs that cover the level.
// It loads and judges nothing itself: it listens to the game controller's events, to the
// player's key count and to the stroke line's pencil event, and forwards button presses.
//
// The first time the window becomes active it subscribes to those events, waits one frame and
// asks the controller to load the current level. When a level is won it runs the completion
// sequence (ShowCompleteWidget): the completion panel with the victory sound and particles,
// after delayToComplete the pre-completion burst and the choice of the next level, the rating
// dialog when it is due (waiting until it closes), then after delayToAds and half a second the
// next-level button.
//
// Dialogs that other screens provide (level list, hint and key dialogs, daily reward, rating,
// pencil skins, notices) are plain objects here and may be absent: every use checks first.
// Buttons are bound by reference when the window starts (their Button's onClick).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence.h"
#include "game/windows/base_window.h"

namespace pp {

class GameController;
class GraphicRaycaster;
class Image;
class ParticleSystem;
class PreCompleteWidget;
class Text;

class GameWindow : public BaseWindow {
  public:
    static constexpr int ErrorWidgetCount = 20;
    static constexpr float WaitAdsBeforeLevelBudget = 3;    // seconds
    static constexpr float DelayNextButtonAfterAds = 0.5f;  // seconds

    // The pointer position in screen pixels, written every frame.
    static Vector3 lastTouchPosition;
    // Opens the settings window (bound by the settings window's subsystem); unset, the
    // settings button only logs.
    static std::function<void()> showSettingsWindow;

    // --- level and completion ---
    Ref<GameObject> levelContainer;  // parent of the level object
    Ref<PreCompleteWidget> preCompleteWidget;
    Ref<GameObject> completeWidget;  // the completion panel
    float delayToComplete = 1;       // seconds
    float delayToAds = 1;            // seconds
    Ref<GameObject> buttonNextLevel;
    Ref<GameObject> buttonWatchAd;        // optional
    Ref<GameObject> leftButtonPosition;   // optional
    Ref<GameObject> rightButtonPosition;  // optional
    Ref<ParticleSystem> winnerParticleSystem;

    // --- top panel ---
    Ref<Text> keyCountText;
    Ref<GraphicRaycaster> topPanelGraphicRaycaster;
    Ref<Text> currentLevelText;
    Ref<Text> currentLongLevelText;
    Ref<Text> currentWinLevelText;
    Ref<GameObject> buttonRestart;
    Ref<GameObject> buttonLevels;
    Ref<GameObject> buttonSettings;
    Ref<GameObject> skipContainer;  // optional
    Ref<GameObject> watchedAdIcon;  // optional

    // --- dialogs and panels over the level (optional) ---
    Ref<GameObject> levelListWidget;
    Ref<GameObject> hintWidget;
    Ref<GameObject> bigPicHintWidget;
    Ref<GameObject> needMoreKeysWidget;
    Ref<GameObject> getMoreKeysWidget;
    Ref<GameObject> dailyRewardWidget;
    Ref<GameObject> rateUsWidget;
    Ref<GameObject> PencilSkinsWIdget;
    Ref<GameObject> adNotReadyWidget;
    Ref<GameObject> noInternetConnectionWidget;
    Ref<GameObject> noInternetConnectionRetryButton;

    // --- error marks (optional) ---
    Ref<GameObject> errorWidget;  // template
    Ref<GameObject> errorContainer;

    // --- shroud, pencil, tutorial ---
    Ref<GameObject> whiteShroud;     // full-screen white cover with a CanvasGroup
    float hideWhiteShroudSpeed = 5;  // alpha per second
    Ref<GameObject> tutorialHand;    // template the level copies
    Ref<GameObject> pensil;
    Ref<Image> pensilImage;
    // Interface areas over which the pencil is hidden.
    std::vector<Ref<GameObject>> deactivateEraseInTransforms;

    // Switches the white shroud on at full alpha.
    void ActivateWhiteShroud();
    // Fades the white shroud out (a timed sequence on this window).
    Sequence HideWhiteShroud();

    void SetPensilState(bool state);
    Sequence WaitForOutUI();
    bool AnyWidgetActive() const;
    bool InsideUI(Vector3 worldPosition) const;

    void ClearLevel();
    void OnLevelBeginLoad();
    void OnLevelLoaded();
    void OnLevelLoadError();
    void SetTopPanelActive(bool value);
    void OnChangeKeyCount();

    void OnButtonResetClicked();
    void OnButtonShowLevelsClicked();
    void OnButtonSettings();

    void OnLevelComplete();
    Sequence ShowCompleteWidget();
    void ShowRateUsWidget();
    void HideRateUsWidget();
    void OnButtonNextLevelClicked();
    // Whether the completion sequence shows the rating dialog now.
    static bool IsRateUsDue();

    void ShowNoInternetConnectionWidget();
    void CloseNoInternetConnectionWidget();

    // --- read access for tests and tools ---
    // The field names of the dialogs and panels that are active ("completeWidget", ...).
    std::vector<std::string> ActiveWidgetNames() const;
    const std::vector<Ref<GameObject>>& errorWidgetBuffer() const { return _errorWidgetBuffer; }
    bool skipIntAdAfterLevel() const { return _skipIntAdAfterLevel; }
    void SetSkipIntAdAfterLevel(bool value) { _skipIntAdAfterLevel = value; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Sequence StartWindow();
    Sequence WaitAdsBeforeLevel();
    void ReloadLevelList();
    void MovePensilToTouch();
    // The reasons a dialog covers the level, in the order AnyWidgetActive tests them.
    std::vector<std::pair<const char*, const Ref<GameObject>*>> coveringWidgets() const;

    std::vector<Ref<GameObject>> _errorWidgetBuffer;
    bool _skipIntAdAfterLevel = false;
    bool _disableWaitAdsBeforeLEvel = false;
    bool _subscribed = false;
    SequenceHandle _hideWhiteShroud;
};

}  // namespace pp
