// The notices over the level: the connection notice, shown and closed by the analytics
// service's connection events.
#pragma once

namespace pp {

class GameWindow;

class NoticePanel {
  public:
    explicit NoticePanel(GameWindow& window) : _window(window) {}

    void ShowNoInternetConnectionWidget();
    void CloseNoInternetConnectionWidget();

  private:
    GameWindow& _window;
};

}  // namespace pp
