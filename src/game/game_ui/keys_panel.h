// The game window's keys, hints and skips: the rewarded videos that pay keys, a hint or a skip,
// the two ways of skipping a level (a video, or keys), and the dialogs that ask for keys and
// show hints. Keys change only through the player table's AddKey and RemoveKey; rewarded keys
// fly to the counter first (GameWindowAnimation) and are credited when they land.
//
// The controls: the hint button opens the two-step hint dialog for hintCostInKeys keys (the
// level's hint points appear with it); with too few keys for a first hint it offers the hint
// video instead. The video-hint button (watchedAdIcon) plays the hint video once per level. The
// skip button opens the skip dialog: skip for skipCostInKeys keys, or for a video. Tapping the
// key counter plays a video for keys.
#pragma once

#include <functional>

namespace pp {

class GameWindow;

class KeysPanel {
  public:
    explicit KeysPanel(GameWindow& window) : _window(window) {}

    void BindButtons();

    void AddKey(int count);
    void AddKeyAndShowHint(int count);
    void OnVideoRewarded();
    void OnVideoRewardedAndShowHint();
    void ShowHintVideoAd();
    void ShowLevelSkipVideoAd();
    bool ShowOpenPencilSkinVideoAd(std::function<void()> onRewardPencilOpen, int pencilId);
    void OnButtonShowRewardVideoForKeys();
    void OnShowHintButtonClicked();
    void OnShowAdButtonClicked();
    void OnButtonSkipClicked();
    void OnConfirmSkipLevel();
    void OnSkipLevelAfterAd();
    void OnButtonHintClicked();
    void OnButtonSkipLevelClicked();

  private:
    // The hint points of every drawn trigger still to do, without counting another hint.
    void ShowCurrentLevelHint();

    GameWindow& _window;
};

}  // namespace pp
