// Binds a control of a layout to a handler of the behaviour that owns it: the Button on the
// object raises the handler on every click. A missing object is allowed (optional control); an
// object without a Button is a content fault and is logged with its path.
#pragma once

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/ui/button.h"

namespace pp {

template <class T>
void BindButton(T* owner, const Ref<GameObject>& control, void (T::*handler)()) {
    GameObject* o = control.get();
    if (!o) return;
    if (Button* button = o->GetComponent<Button>())
        button->onClick.Add(owner, handler);
    else
        Log::Warning(o->Path() + " has no Button to bind");
}

}  // namespace pp
