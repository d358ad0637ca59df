// Null-safe switches for the optional objects of the game window's layout: a panel may lack
// any of its objects, and every use checks first.
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/ui/text.h"

namespace pp {

inline bool IsShown(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeSelf();
}

inline void SetShown(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.get()) o->SetActive(value);
}

inline void SetTextOf(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->SetText(std::move(value));
}

}  // namespace pp
