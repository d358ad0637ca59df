/*
 * Keeps one shared record of the open windows and switches between them by exact type. The first
 * manager found or started becomes the instance, and its windows are registered and hidden before
 * one is shown. ShowWindow then either replaces the current window or puts another on top of the
 * stack. Window references may die at any time, so the stack is purged whenever it is read through
 * opened(). The type left by the last replacing switch is kept for the back button.
 */
#include "game/windows/window_manager.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "game/boot/audio_settings.h"
#include "game/db/user_db_manager.h"

namespace pp {

Ref<WindowManager> WindowManager::instance;
std::function<void()> WindowManager::showStartWindow;

namespace {

struct WindowState {
    std::vector<Ref<BaseWindow>> openedWindows;
    std::map<std::type_index, Ref<BaseWindow>> windowDict;
    std::optional<std::type_index> prevWindow;
};

// The reset hook is added on first use, and `hooked` is set beforehand so that a nested state()
// call cannot add it twice. The hook empties the stack, the type map and the previous type, and
// drops the instance, so no window of the old world is carried over.
WindowState& state() {
    static WindowState s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] {
            state() = WindowState{};
            WindowManager::instance = nullptr;
        });
    }
    return s;
}

// typeid on the dereferenced pointer gives the concrete type, not BaseWindow. It throws for null,
// so callers test the pointer first.
std::type_index typeOf(const BaseWindow* w) {
    return std::type_index(typeid(*w));
}

// The stack without entries whose window is gone.
std::vector<Ref<BaseWindow>>& opened() {
    auto& list = state().openedWindows;
    std::erase_if(list, [](const Ref<BaseWindow>& w) { return !w; });
    return list;
}

bool inStack(const BaseWindow* w) {
    auto& list = opened();
    return std::any_of(list.begin(), list.end(), [w](const Ref<BaseWindow>& r) { return r == w; });
}

void removeFromStack(const BaseWindow* w) {
    auto& list = opened();
    std::erase_if(list, [w](const Ref<BaseWindow>& r) { return r == w; });
}

bool playerDatabaseReady() {
    return UserDBManager::WasInited();
}

}  // namespace

BaseWindow* WindowManager::CurrentWindow() {
    auto& list = opened();
    return list.empty() ? nullptr : list.back().get();
}

void WindowManager::Init(WindowManager* windowManager) {
    // The first manager stays the instance; later calls do nothing, which lets both EnsureInstance
    // and Start call this.
    if (instance || !windowManager) return;
    instance = windowManager;
    windowManager->FillWindowsDict();
}

void WindowManager::FillWindowsDict() {
    auto& dict = state().windowDict;
    for (size_t i = 0; i < windows.size(); ++i) {
        BaseWindow* w = windows[i].get();
        if (!w) {
            Log::Error("WindowManager on '" + gameObject()->Path() + "': windows[" +
                       std::to_string(i) + "] is empty");
            continue;
        }
        // emplace leaves an existing entry alone. The same window listed twice is therefore
        // harmless, and a different window of that type is reported.
        auto [it, added] = dict.emplace(typeOf(w), w);
        if (!added && it->second.get() != w)
            Log::Error("WindowManager: a second window of type " + w->typeName() + " ('" +
                       w->gameObject()->Path() + "') is ignored; the first registration stays");
        w->gameObject()->SetActive(false);
    }
}

WindowManager* WindowManager::FindInScene() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (GameObject* root : world->roots())
        if (auto* m = root->GetComponentInChildren<WindowManager>()) return m;
    return nullptr;
}

void WindowManager::EnsureInstance() {
    // Lets windows be asked for before the manager's own Start has run.
    if (!instance) Init(FindInScene());
}

BaseWindow* WindowManager::GetWindowInstance(std::type_index window) {
    EnsureInstance();
    WindowManager* m = instance.get();
    if (!m) return nullptr;
    for (auto& w : m->windows)
        if (w && typeOf(w.get()) == window) return w.get();
    return nullptr;
}

// With closeOther the requested window replaces the others; without it the window is laid over
// them and nothing is closed. `force` matters in the replacing case alone, where it closes
// permanent windows too.
void WindowManager::ShowWindow(std::type_index window, bool closeOther, bool force,
                               const std::any& showParams) {
    EnsureInstance();
    WindowManager* m = instance.get();
    if (!m) {
        Log::Error("ShowWindow: there is no window manager in the scene");
        return;
    }
    BaseWindow* current = CurrentWindow();
    if (current && closeOther) {
        state().prevWindow = typeOf(current);
        // The window is already current, so it is told of the new parameters without being closed
        // and shown again.
        if (typeOf(current) == window) {
            current->OnWindowActivate(showParams);
            return;
        }
        current->Close({});
        removeFromStack(current);
    }
    if (closeOther) {
        // Copy: a window's callbacks may change the list.
        auto list = m->windows;
        for (auto& r : list) {
            BaseWindow* w = r.get();
            if (!w) continue;
            if (typeOf(w) == window) {
                w->Show(showParams);
                // A permanent window is shown but stays off the stack here, so it does not become
                // the current one.
                if (!w->isPermanent && !inStack(w)) opened().push_back(w);
            } else if (!w->isPermanent || force) {
                w->Close({});
                removeFromStack(w);
            }
        }
        return;
    }
    auto it = state().windowDict.find(window);
    if (it == state().windowDict.end() || !it->second) {
        Log::Error("ShowWindow: no window of the requested type is registered");
        return;
    }
    BaseWindow* w = it->second.get();
    w->Show(showParams);
    // A window already in the stack keeps its place instead of being listed twice.
    if (!inStack(w)) opened().push_back(w);
}

void WindowManager::CloseCurrentWindow(const std::any& closeParam) {
    BaseWindow* current = CurrentWindow();
    if (!current) return;
    current->Close(closeParam);
    RemoveWindowFromOpenedList(current);
}

// Does nothing unless the given window is last, so a Close that has already changed the stack does
// not cost another window its entry.
void WindowManager::RemoveWindowFromOpenedList(BaseWindow* baseWindow) {
    auto& list = opened();
    if (!list.empty() && list.back() == baseWindow) list.pop_back();
}

void WindowManager::OnBackButtonClicked() {
    // The type is copied first, since ShowWindow overwrites prevWindow with the window being left.
    // After going from A to B, back shows A, and a second back shows B again.
    if (auto prev = state().prevWindow) ShowWindow(*prev, true, false, {});
}

Behaviour* WindowManager::Host(Behaviour* fallback) {
    EnsureInstance();
    // An inactive manager is passed over as well as a missing one.
    if (WindowManager* m = instance.get(); m && m->gameObject()->activeInHierarchy()) return m;
    return fallback;
}

std::vector<BaseWindow*> WindowManager::OpenedWindows() {
    std::vector<BaseWindow*> out;
    for (auto& w : opened()) out.push_back(w.get());
    return out;
}

std::optional<std::type_index> WindowManager::PrevWindow() {
    return state().prevWindow;
}

void WindowManager::Start() {
    // Nothing is registered on this path; the start window is left to a later start, once the
    // player database is ready.
    if (!playerDatabaseReady()) {
        Log::Warning("The player database is not ready: loading the boot scene");
        SceneManager::LoadScene(0);
        return;
    }
    // Init has to come before showStartWindow, because registering deactivates the windows and
    // would hide one already shown.
    Init(this);
    AudioSettings::Init();
    if (showStartWindow)
        showStartWindow();
    else
        Log::Error("WindowManager: no start window is bound; the scene shows nothing");
}

void WindowManager::OnDestroy() {
    // Guards against a second manager clearing the instance that is still in use.
    if (instance == this) instance = nullptr;
}

}  // namespace pp
