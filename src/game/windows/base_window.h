// A window: a full-screen interface object shown by type through the window manager. Showing
// activates it (OnWindowShow) or, when it is already open, brings it to the front
// (OnWindowActivate); closing deactivates it (OnWindowClose). Windows are never destroyed by
// the manager, so their fields keep their values between showings. The parameters are passed
// through untouched; the base class does not look at them.
#pragma once

#include <any>

#include "engine/component.h"

namespace pp {

class BaseWindow : public Behaviour {
  public:
    // A permanent window never enters the stack and stays open when another window is shown
    // without `force`.
    bool isPermanent = false;

    virtual void Close(const std::any& closeParam);
    virtual void OnWindowClose() {}
    virtual void OnWindowShow(const std::any& /*showParams*/) {}
    virtual void OnWindowActivate(const std::any& /*showParams*/) {}

    void Show(const std::any& showParams);
};

}  // namespace pp
