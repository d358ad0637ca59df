// The window manager knows every window of the scene, shows one at a time (closing the
// others), keeps the stack of open windows, remembers the type of the window that was current
// before the last switch (so that "back" returns to it) and hands out windows by type.
//
// Window types are compared exactly: a window of a derived type does not match a request for
// its base type. The stack, the type map and the previous type are shared by the whole game
// (they outlive the manager); a new world starts with them empty.
//
// The manager's behaviour also hosts timed sequences that must outlive the object starting
// them (a changer's change, a level's completion and tutorial, the controller's preload): it
// stays active for the whole scene. Such sequences check after each wait that their object
// still exists.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "game/windows/base_window.h"

namespace pp {

class WindowManager : public Behaviour {
  public:
    // Every window of the scene, at most one per concrete type; the order of search and of the
    // close loop.
    std::vector<Ref<BaseWindow>> windows;

    static Ref<WindowManager> instance;
    // Shows the scene's first window at scene start (the game window behind its white
    // shroud). Bound by the composition root: the manager does not know the in-game screen.
    static std::function<void()> showStartWindow;

    // The last window of the stack, or null when the stack is empty.
    static BaseWindow* CurrentWindow();

    // Makes `windowManager` the instance and registers its windows, unless there already is
    // an instance (or `windowManager` is null).
    static void Init(WindowManager* windowManager);
    // Registers every window of `windows` by its concrete type and deactivates it. A second
    // window of a registered type is an error; the first registration stays.
    void FillWindowsDict();

    // The window of exactly this type, or null.
    static BaseWindow* GetWindowInstance(std::type_index window);
    template <class T>
    static T* GetWindowInstance() {
        return dynamic_cast<T*>(GetWindowInstance(std::type_index(typeid(T))));
    }

    static void ShowWindow(std::type_index window, bool closeOther = true, bool force = false,
                           const std::any& showParams = {});
    template <class T>
    static void ShowWindow(bool closeOther = true, bool force = false,
                           const std::any& showParams = {}) {
        ShowWindow(std::type_index(typeid(T)), closeOther, force, showParams);
    }

    static void CloseCurrentWindow(const std::any& closeParam = {});
    // Removes the current window (the last of the stack) from the stack.
    static void RemoveWindowFromOpenedList(BaseWindow* baseWindow);
    // Shows the window that was current before the last switch, if any.
    static void OnBackButtonClicked();

    // The behaviour to start long-lived timed sequences on: the manager, or `fallback` when
    // the scene has none (the sequence then stops with its starter).
    static Behaviour* Host(Behaviour* fallback);

    // --- read access for tests and tools ---
    static std::vector<BaseWindow*> OpenedWindows();
    static std::optional<std::type_index> PrevWindow();

    void Start() override;
    void OnDestroy() override;

  private:
    static WindowManager* FindInScene();
    static void EnsureInstance();
};

}  // namespace pp
