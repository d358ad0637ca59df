#include "game/windows/windows_types.h"

#include "engine/type_registry.h"
#include "game/windows/base_window.h"
#include "game/windows/window_manager.h"

namespace pp {

void RegisterWindowsTypes() {
    auto& reg = TypeRegistry::Get();
    reg.Component<BaseWindow>("BaseWindow").Field("isPermanent", &BaseWindow::isPermanent);
    reg.Component<WindowManager>("WindowManager").Field("windows", &WindowManager::windows);
}

}  // namespace pp
