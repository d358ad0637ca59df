// The notices over the level: the video-not-ready notice (shown by the advert manager, closed
// by its button) and the connection notice (shown and closed by the analytics service's
// connection events; its retry button hides itself until the next check finds the device still
// offline). Both are optional objects that stay as the last call left them.
//
// The connection notice's place in the layout is the strip above the bottom buttons, which the
// completion panel covers while it is open; meanwhile the notice sits just above the panel, so
// that it stays readable and its retry button in reach. The full-screen level list and the
// dialogs (rating, hint, keys, skip, skins) still cover it while they are open: they take the
// touches of the whole screen.
#pragma once

#include <string>
#include <vector>

#include "engine/math.h"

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
    // Puts the connection notice at its place for the completion panel's state: its layout
    // place, or just above the open panel. Called whenever either is shown or hidden.
    void PlaceConnectionNotice();

    // The names of the notices on screen ("adNotReadyWidget", ...).
    std::vector<std::string> VisibleNotices() const;

  private:
    static constexpr float GapAbovePanel = 12;  // canvas pixels

    GameWindow& _window;
    Vector2 _noticeHome;  // the notice's anchored position in the layout
    bool _noticeHomeKnown = false;
};

}  // namespace pp
