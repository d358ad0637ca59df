// The in-game window: it hosts every level inside its level container, shows the level caption,
// the key counter and the top panel's buttons, the pencil that follows the finger while the
// player draws, the white shroud that hides level changes, and the dialogs that cover the level.
// It loads and judges nothing itself: it listens to the game controller's events, to the
// player's key count and to the stroke line's pencil event, and forwards button presses.
//
// The first time the window becomes active it subscribes to those events (StartWindow), waits
// one frame and asks the controller to load the current level. The level flow (begin-load,
// loaded, load error) lives here; everything else lives in panels.
//
// Panels. Each part of the screen is a panel class of its own file in game_ui/, built with the
// window and reaching the window's fields through it:
//   TopPanel (top_panel.h)              captions, key counter, restart / level list / settings
//   CompletionPanel (completion_panel.h) the completion sequence, rating dialog, next level
//   PencilPanel (pencil_panel.h)        the pencil over the level, the interface-area test
//   ShroudPanel (shroud_panel.h)        the white shroud
//   ErrorPanel (error_panel.h)          the pool of error marks
//   NoticePanel (notice_panel.h)        the advert and connection notices
//   KeysPanel (keys_panel.h)            keys, hints and skips, the rewarded videos that pay them
// A panel's editor fields stay on GameWindow, grouped under the panel's heading, because the
// layout binds them by name (game_ui_types.cpp); its run-time state is the panel's own. Every
// operation other rooms or the layout call stays a GameWindow member that forwards to its
// panel in one line, so callers never reach a panel directly. A panel's timed sequences run on
// the window (`window.StartSequence`), so they stop when the window is deactivated.
//
// Adding a panel: (1) the class in its own file, `explicit XPanel(GameWindow&)`; (2) a member
// in the "panels" block below, declared after the fields; (3) its fields under a heading here
// and in game_ui_types.cpp; (4) its entry points as forwarding members; (5) its buttons bound
// from Start (an XPanel::BindButtons, as TopPanel does), its subscriptions made in StartWindow;
// (6) a dialog that covers the level joins coveringWidgets() in game_window.cpp. Connections to
// other rooms that the window must not include are bound in the composition root
// (game/composition_root.cpp).
//
// Dialogs that other screens provide (level list, hint and key dialogs, daily reward, rating,
// pencil skins, notices) are plain objects here and may be absent: every use checks first.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sequence.h"
#include "game/game_ui/completion_panel.h"
#include "game/game_ui/error_panel.h"
#include "game/game_ui/keys_panel.h"
#include "game/game_ui/notice_panel.h"
#include "game/game_ui/pencil_panel.h"
#include "game/game_ui/shroud_panel.h"
#include "game/game_ui/top_panel.h"
#include "game/level/level_host.h"
#include "game/windows/base_window.h"

namespace pp {

class ErrorWidget;
class GameWindowAnimation;
class GraphicRaycaster;
class Image;
class ParticleSystem;
class PreCompleteWidget;
class Text;

class GameWindow : public BaseWindow, public LevelHost {
  public:
    static constexpr int ErrorWidgetCount = ErrorPanel::ErrorWidgetCount;
    static constexpr float WaitAdsBeforeLevelBudget = 3;  // seconds
    static constexpr float DelayNextButtonAfterAds = CompletionPanel::DelayNextButtonAfterAds;

    // The pointer position in screen pixels, written every frame.
    static Vector3 lastTouchPosition;
    // Opens the settings window (bound by the settings window's subsystem); unset, the
    // settings button only logs.
    static std::function<void()> showSettingsWindow;
    // Shows the main menu (bound by the composition root: the menu sits above this room).
    static std::function<void()> showMenuWindow;

    // --- level ---
    Ref<GameObject> levelContainer;  // parent of the level object
    Ref<GameObject> tutorialHand;    // template the level copies

    // --- completion panel (CompletionPanel) ---
    Ref<PreCompleteWidget> preCompleteWidget;
    Ref<GameObject> completeWidget;  // the completion panel
    float delayToComplete = 1;       // seconds
    float delayToAds = 1;            // seconds
    Ref<GameObject> buttonNextLevel;
    Ref<GameObject> buttonWatchAd;        // optional
    Ref<GameObject> leftButtonPosition;   // optional
    Ref<GameObject> rightButtonPosition;  // optional
    Ref<ParticleSystem> winnerParticleSystem;
    Ref<Text> currentWinLevelText;
    Ref<GameObject> rateUsWidget;

    // --- top panel (TopPanel) ---
    Ref<Text> keyCountText;
    Ref<GraphicRaycaster> topPanelGraphicRaycaster;
    Ref<Text> currentLevelText;
    Ref<Text> currentLongLevelText;
    Ref<GameObject> buttonRestart;
    Ref<GameObject> buttonLevels;
    Ref<GameObject> buttonSettings;
    Ref<GameObject> levelListWidget;

    // --- keys, hints and skips (KeysPanel; all optional) ---
    Ref<GameObject> skipContainer;
    Ref<GameObject> watchedAdIcon;  // the video-hint button: shown while this level's is unused
    Ref<GameObject> hintWidget;     // a HintWidget
    Ref<GameObject> bigPicHintWidget;
    Ref<GameObject> needMoreKeysWidget;            // a NeedMoreKeysWidget, for skips
    Ref<GameObject> getMoreKeysWidget;             // a NeedMoreKeysWidget, for hints
    Ref<GameObject> skipLevelWidget;               // a SkipLevelWidget
    Ref<GameWindowAnimation> gameWindowAnimation;  // the flying key; found on this object
    Ref<GameObject> buttonHint;          // opens the hint dialog (or offers the hint video)
    Ref<GameObject> buttonGetKeys;       // the key counter: a video for keys
    Ref<GameObject> buttonSkip;          // opens the skip dialog
    Ref<GameObject> buttonSkipForVideo;  // the skip dialog's video choice

    // --- dialogs of other screens (optional) ---
    Ref<GameObject> dailyRewardWidget;
    Ref<GameObject> PencilSkinsWIdget;
    Ref<GameObject> buttonMenu;  // the home button that shows the main menu (optional)

    // --- notices (NoticePanel) ---
    Ref<GameObject> adNotReadyWidget;
    Ref<GameObject> noInternetConnectionWidget;
    Ref<GameObject> noInternetConnectionRetryButton;
    Ref<GameObject> adNotReadyCloseButton;

    // --- error marks (ErrorPanel, optional) ---
    Ref<ErrorWidget> errorWidget;  // template
    Ref<GameObject> errorContainer;

    // --- shroud (ShroudPanel) ---
    Ref<GameObject> whiteShroud;     // full-screen white cover with a CanvasGroup
    float hideWhiteShroudSpeed = 5;  // alpha per second

    // --- pencil (PencilPanel) ---
    Ref<GameObject> pensil;
    Ref<Image> pensilImage;
    // Interface areas over which the pencil is hidden.
    std::vector<Ref<GameObject>> deactivateEraseInTransforms;

    // --- panels (after the fields they read) ---
    TopPanel topPanel{*this};
    CompletionPanel completionPanel{*this};
    PencilPanel pencilPanel{*this};
    ShroudPanel shroudPanel{*this};
    ErrorPanel errorPanel{*this};
    NoticePanel noticePanel{*this};
    KeysPanel keysPanel{*this};

    // --- level flow (this file) ---
    GameObject* LevelContainer() const override { return levelContainer.get(); }
    GameObject* TutorialHand() const override { return tutorialHand.get(); }
    void ClearLevel();
    void OnLevelBeginLoad();
    void OnLevelLoaded();
    void OnLevelLoadError();
    // True when a dialog covers the level.
    bool AnyWidgetActive() const;

    // --- entry points forwarded to the panels ---
    void ActivateWhiteShroud() { shroudPanel.ActivateWhiteShroud(); }
    Sequence HideWhiteShroud() { return shroudPanel.HideWhiteShroud(); }

    void SetPensilState(bool state) { pencilPanel.SetPensilState(state); }
    Sequence WaitForOutUI() { return pencilPanel.WaitForOutUI(); }
    bool InsideUI(Vector3 worldPosition) const { return pencilPanel.InsideUI(worldPosition); }

    void SetTopPanelActive(bool value) { topPanel.SetTopPanelActive(value); }
    void OnChangeKeyCount() { topPanel.OnChangeKeyCount(); }
    // The home button: the main menu.
    void OnButtonMenu();
    void OnButtonResetClicked() { topPanel.OnButtonResetClicked(); }
    void OnButtonShowLevelsClicked() { topPanel.OnButtonShowLevelsClicked(); }
    void OnButtonSettings() { topPanel.OnButtonSettings(); }

    void OnLevelComplete() { completionPanel.OnLevelComplete(); }
    Sequence ShowCompleteWidget() { return completionPanel.ShowCompleteWidget(); }
    void ShowRateUsWidget() { completionPanel.ShowRateUsWidget(); }
    void HideRateUsWidget() { completionPanel.HideRateUsWidget(); }
    void OnButtonNextLevelClicked() { completionPanel.OnButtonNextLevelClicked(); }
    static bool IsRateUsDue() { return CompletionPanel::IsRateUsDue(); }
    bool RatingDialogAhead() const { return completionPanel.RatingDialogAhead(); }

    void AddKey(int count) { keysPanel.AddKey(count); }
    void AddKeyAndShowHint(int count) { keysPanel.AddKeyAndShowHint(count); }
    void OnVideoRewarded() { keysPanel.OnVideoRewarded(); }
    void OnVideoRewardedAndShowHint() { keysPanel.OnVideoRewardedAndShowHint(); }
    void ShowHintVideoAd() { keysPanel.ShowHintVideoAd(); }
    void ShowLevelSkipVideoAd() { keysPanel.ShowLevelSkipVideoAd(); }
    // A rewarded video that opens a pencil skin (`onRewardPencilOpen` runs on its reward;
    // pencilId is not used); returns whether a video started.
    bool ShowOpenPencilSkinVideoAd(std::function<void()> onRewardPencilOpen, int pencilId) {
        return keysPanel.ShowOpenPencilSkinVideoAd(std::move(onRewardPencilOpen), pencilId);
    }
    void OnButtonShowRewardVideoForKeys() { keysPanel.OnButtonShowRewardVideoForKeys(); }
    void OnShowHintButtonClicked() { keysPanel.OnShowHintButtonClicked(); }
    void OnShowAdButtonClicked() { keysPanel.OnShowAdButtonClicked(); }
    void OnButtonSkipClicked() { keysPanel.OnButtonSkipClicked(); }
    void OnConfirmSkipLevel() { keysPanel.OnConfirmSkipLevel(); }
    void OnSkipLevelAfterAd() { keysPanel.OnSkipLevelAfterAd(); }
    void OnButtonHintClicked() { keysPanel.OnButtonHintClicked(); }
    void OnButtonSkipLevelClicked() { keysPanel.OnButtonSkipLevelClicked(); }

    void ShowError() { errorPanel.ShowError(); }
    Sequence ShowErrorWithDelay() { return errorPanel.ShowErrorWithDelay(); }

    void ShowAdNotReadyWidget() { noticePanel.ShowAdNotReadyWidget(); }
    void CloseAdNotReadyWidget() { noticePanel.CloseAdNotReadyWidget(); }
    void ShowNoInternetConnectionWidget() { noticePanel.ShowNoInternetConnectionWidget(); }
    void CloseNoInternetConnectionWidget() { noticePanel.CloseNoInternetConnectionWidget(); }
    void HideRetryInNoInternetConnectionWidget() {
        noticePanel.HideRetryInNoInternetConnectionWidget();
    }

    // --- for panels ---
    // Binds the Button of `object` (if any) to a handler of this window.
    void BindButton(const Ref<GameObject>& object, void (GameWindow::*handler)());
    // Reloads the level list found among the window's children, inactive ones included.
    void ReloadLevelList();
    // Makes the hidden level list ready to open (LevelListWidget::PrepareToOpen), beginning
    // half a second from now, after the frames that show a level or a win.
    void PrepareLevelListToOpen();

    // --- read access for tests and tools ---
    // The field names of the dialogs and panels that are active ("completeWidget", ...).
    std::vector<std::string> ActiveWidgetNames() const;
    const std::vector<Ref<ErrorWidget>>& errorWidgetBuffer() const {
        return errorPanel.errorWidgetBuffer();
    }
    bool skipIntAdAfterLevel() const { return completionPanel.skipIntAdAfterLevel; }
    void SetSkipIntAdAfterLevel(bool value) { completionPanel.skipIntAdAfterLevel = value; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Sequence StartWindow();
    Sequence WaitAdsBeforeLevel();
    // The dialogs that cover the level, in the order AnyWidgetActive tests them.
    std::vector<std::pair<const char*, const Ref<GameObject>*>> coveringWidgets() const;

    bool _disableWaitAdsBeforeLEvel = false;
    bool _subscribed = false;
};

}  // namespace pp
