/*
 * Describes the shop list to the type registry: the enums, the entry record, the settings asset
 * and the two components. The enums and ShopItemData come before ShopSettings, whose data is built
 * from them. Fields are tied to their members by pointer, so renaming a member breaks the build,
 * while the name string beside it has to be kept in step by hand.
 */
#include "game/windows/shop_types.h"

#include "engine/type_registry.h"
#include "engine/ui/text.h"
#include "game/windows/shop_collection_item.h"
#include "game/windows/shop_presenter.h"
#include "game/windows/shop_settings.h"

namespace pp {

void RegisterShopTypes() {
    auto& reg = TypeRegistry::Get();
    // The numbers repeat the enumerators' values in shop_settings.h; a changed or added enumerator
    // has to be changed here too.
    reg.Enum<LeftIcon>("LeftIcon", {{"Hint", 0}, {"None", 1}});
    reg.Enum<RightIcon>("RightIcon", {{"Free", 0}, {"None", 1}});
    reg.Enum<Stroke>("Stroke", {{"Free", 0}, {"None", 1}});
    reg.Record<ShopItemData>("ShopItemData")
        .Field("leftIconType", &ShopItemData::leftIconType)
        .Field("rightIconType", &ShopItemData::rightIconType)
        .Field("strokeType", &ShopItemData::strokeType)
        .Field("isDescriptionLocalized", &ShopItemData::isDescriptionLocalized)
        .Field("itemDescription", &ShopItemData::itemDescription)
        .Field("descriptionColor", &ShopItemData::descriptionColor)
        .Field("rewardKeys", &ShopItemData::rewardKeys);
    reg.Record<ShopSettings>("ShopSettings").Field("data", &ShopSettings::data);
    reg.Component<ShopPresenter>("ShopPresenter").Base<AbstractScrollablePresenter>();
    // _button and _rewardKeys are not registered, as SetData fills them at run time.
    reg.Component<ShopCollectionItem>("ShopCollectionItem")
        .Base<AbstractScrollableItem>()
        .Field("hintIcon", &ShopCollectionItem::hintIcon)
        .Field("description", &ShopCollectionItem::description)
        .Field("watchAdIcon", &ShopCollectionItem::watchAdIcon)
        .Field("watchAdText", &ShopCollectionItem::watchAdText)
        .Field("freeStroke", &ShopCollectionItem::freeStroke);
}

}  // namespace pp
