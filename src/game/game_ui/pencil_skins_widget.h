// The pencil skins panel of the game window: one cell per skin of the skin table, made from a
// template under the content rectangle, in table order, in rows of `columns`. The game window calls
// Init once when it starts; the cells then hand themselves to the manager, which restores the
// player's skins.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/game_ui/pencil_data.h"

namespace pp {

class Button;
class PencilSkinItem;
class PencilSkinsManager;

class PencilSkinsWIdget : public Behaviour {
  public:
    Ref<pp::PencilSkinsManager> PencilSkinsManager;  // named as the layout names it
    Ref<GameObject> pencilSkinItemPrefab;            // a cell kept inactive in the layout
    Ref<GameObject> contentRect;
    std::vector<PencilData> pencilsData;
    Ref<Button> openButton;   // the game window's button that shows the panel (optional)
    Ref<Button> closeButton;  // optional
    // The cells are laid out in rows of `columns`, starting where the template sits, one
    // template size plus `spacing` apart.
    int columns = 4;
    Vector2 spacing{20, 20};

    void Init();
    // The panel's buttons: the opener shows or hides it, the close button hides it.
    void OnButtonOpenClicked();
    void OnButtonCloseClicked();
    bool initialized() const { return _initialized; }

  private:
    bool _initialized = false;
};

}  // namespace pp
