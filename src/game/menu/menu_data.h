// A small behaviour of the menu's layout: the text field of its key balance object.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/object.h"

namespace pp {

class Text;

class MenuData : public Behaviour {
  public:
    Ref<GameObject> keys;

    // A new list holding the text field found among the children of `keys`.
    std::vector<Ref<Text>> Texts() const;
};

}  // namespace pp
