// The notices over the level: the advert-not-ready notice (shown by the advert manager, closed
// by its own control) and the connection notice, shown and closed by the analytics service's
// connection events.
#pragma once

namespace pp {

class GameWindow;

class NoticePanel {
  public:
    explicit NoticePanel(GameWindow& window) : _window(window) {}

    void ShowAdNotReadyWidget();
    void CloseAdNotReadyWidget();
    void ShowNoInternetConnectionWidget();
    void CloseNoInternetConnectionWidget();

  private:
    GameWindow& _window;
};

}  // namespace pp
