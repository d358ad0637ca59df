/*
 * Turns the shop settings into list items, copying each entry so that the items outlive the loop.
 */
#include "game/windows/shop_presenter.h"

#include <memory>

#include "game/windows/shop_settings.h"

namespace pp {

ScrollableItems ShopPresenter::LoadData() {
    ScrollableItems items;
    for (const ShopItemData& entry : ShopSettings::Instance().data)
        items.push_back(std::make_shared<ShopItemData>(entry));
    return items;
}

}  // namespace pp
