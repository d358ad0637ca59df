// The shop list's presenter: the entries of ShopSettings, in order.
#pragma once

#include "game/windows/scrollable_presenter.h"

namespace pp {

class ShopPresenter : public AbstractScrollablePresenter {
  public:
    ScrollableItems LoadData() override;
};

}  // namespace pp
