// The notices over the level: the video-not-ready notice (shown by the advert manager, closed
// by its button) and the connection notice (shown and closed by the analytics service's
// connection events; its retry button hides itself until the next check finds the device still
// offline). Both are optional objects that stay as the last call left them.
#pragma once

#include <string>
#include <vector>

namespace pp {

class GameWindow;

class NoticePanel {
  public:
    explicit NoticePanel(GameWindow& window) : _window(window) {}

    void BindButtons();

    void ShowAdNotReadyWidget();
    void CloseAdNotReadyWidget();
    void ShowNoInternetConnectionWidget();
    void CloseNoInternetConnectionWidget();
    void HideRetryInNoInternetConnectionWidget();

    // The names of the notices on screen ("adNotReadyWidget", ...).
    std::vector<std::string> VisibleNotices() const;

  private:
    GameWindow& _window;
};

}  // namespace pp
