/*
 * Fills a recycled shop row from its ShopItemData entry and pays the entry's keys once its video
 * has paid. SetData sets the icons and the text, stores the reward and binds the button the first
 * time it is needed. A tap goes from OnShowVideoClicked to the adverts manager, whose callback
 * leads through OnVideoWatched to OnKeyAnimationEnd, where the player record gets the keys.
 */
#include "game/windows/shop_collection_item.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/boot/audio_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/locale/locale_service.h"
#include "game/services/ads_manager.h"
#include "game/windows/shop_settings.h"

namespace pp {
namespace {

void show(const Ref<GameObject>& o, bool visible) {
    if (GameObject* g = o.get()) g->SetActive(visible);
}

}  // namespace

void ShopCollectionItem::SetData(const AbstractScrollableItemData* data) {
    // The cast gives null for a null pointer as well as for another item type; the row then keeps
    // what it showed before.
    const auto* entry = dynamic_cast<const ShopItemData*>(data);
    if (!entry) return;
    show(hintIcon, entry->leftIconType == LeftIcon::Hint);
    if (Text* t = description.get()) {
        t->SetText(entry->isDescriptionLocalized
                       ? LocaleService::Instance().GetString(entry->itemDescription)
                       : entry->itemDescription);
        t->color = entry->descriptionColor;
    }
    show(watchAdIcon, entry->rightIconType == RightIcon::Free);
    show(watchAdText, entry->rightIconType == RightIcon::Free);
    show(freeStroke, entry->strokeType == Stroke::Free);
    _rewardKeys = entry->rewardKeys;
    // _button also serves as the "already bound" mark. Without it every SetData on a recycled row
    // would add the handler again, and one tap would ask for several videos.
    if (entry->strokeType == Stroke::Free && !_button) {
        GameObject* stroke = freeStroke.get();
        if (Button* b = stroke ? stroke->GetComponent<Button>() : nullptr) {
            _button = Ref<Button>(b);
            b->onClick.Add(this, &ShopCollectionItem::OnShowVideoClicked);
        }
    }
}

void ShopCollectionItem::OnShowVideoClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) {
        Log::Error("There is no advert manager to show the shop's video");
        return;
    }
    // The callback holds a Ref instead of `this`, because the row can be destroyed before the
    // video ends; get() then gives null and nothing is paid.
    ads->ShowVideo(true, "shop_hint_x1", [self = Ref<ShopCollectionItem>(this)] {
        if (ShopCollectionItem* item = self.get()) item->OnVideoWatched();
    });
}

void ShopCollectionItem::OnVideoWatched() {
    OnKeyAnimationEnd(_rewardKeys);
}

void ShopCollectionItem::OnKeyAnimationEnd(int count) {
    if (UserDBManager::user) UserDBManager::user->AddKey(count);
}

}  // namespace pp
