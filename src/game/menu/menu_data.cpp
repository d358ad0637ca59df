/*
 * Returns at most one text, looked up under the keys object; a missing object or text gives an
 * empty list.
 */
#include "game/menu/menu_data.h"

#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace pp {

std::vector<Ref<Text>> MenuData::Texts() const {
    std::vector<Ref<Text>> texts;
    if (GameObject* k = keys.get())
        if (Text* t = k->GetComponentInChildren<Text>(true)) texts.emplace_back(t);
    return texts;
}

}  // namespace pp
