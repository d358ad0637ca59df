// The game window's top panel: the level captions, the key counter and the restart, level list
// and settings buttons. Its raycaster is switched off by changers of a level (the buttons then
// ignore touches but stay visible) and on again with every level loaded.
#pragma once

namespace pp {

class GameWindow;

class TopPanel {
  public:
    static constexpr float DisabledAlpha = 0.45f;

    explicit TopPanel(GameWindow& window) : _window(window) {}

    // Binds the restart, level list and settings buttons to the window's entry points.
    void BindButtons();
    // The number and the long caption of sequence position `position`, in the game's font.
    void ShowCaptions(int position);
    void ClearCaptions();

    void SetTopPanelActive(bool value);
    // The player's key count, or "ad" when it is 0 or less.
    void OnChangeKeyCount();

    void OnButtonResetClicked();
    void OnButtonShowLevelsClicked();
    void OnButtonSettings();

  private:
    GameWindow& _window;
};

}  // namespace pp
