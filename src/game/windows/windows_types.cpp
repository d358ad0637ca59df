#include "game/windows/windows_types.h"

#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/windows/base_window.h"
#include "game/windows/collection_scroller.h"
#include "game/windows/iq_collection_scroller.h"
#include "game/windows/level_collection_item.h"
#include "game/windows/level_list_views.h"
#include "game/windows/level_list_widget.h"
#include "game/windows/scrollable_presenter.h"
#include "game/windows/shop_types.h"
#include "game/windows/window_manager.h"

namespace pp {

void RegisterWindowsTypes() {
    auto& reg = TypeRegistry::Get();
    reg.Component<BaseWindow>("BaseWindow").Field("isPermanent", &BaseWindow::isPermanent);
    reg.Component<WindowManager>("WindowManager").Field("windows", &WindowManager::windows);
    reg.Component<AbstractScrollableItem>("AbstractScrollableItem");
    reg.Component<AbstractScrollablePresenter>("AbstractScrollablePresenter");
    reg.Component<IQCollectionScroller>("IQCollectionScroller")
        .Field("scroller", &IQCollectionScroller::scroller)
        .Field("viewPrefab", &IQCollectionScroller::viewPrefab)
        .Field("presenter", &IQCollectionScroller::presenter)
        .Field("levelSize", &IQCollectionScroller::levelSize);

    reg.Component<BaseCollectionItem>("BaseCollectionItem");
    reg.Component<ComingSoonCollectionItem>("ComingSoonCollectionItem");
    reg.Component<LevelGroupItem>("LevelGroupItem")
        .Field("levelCollectionItemPrefab", &LevelGroupItem::levelCollectionItemPrefab);
    reg.Component<LevelCollectionItem>("LevelCollectionItem")
        .Field("levelNumberText", &LevelCollectionItem::levelNumberText)
        .Field("levelNumberTextSmall", &LevelCollectionItem::levelNumberTextSmall)
        .Field("timerText", &LevelCollectionItem::timerText)
        .Field("errorText", &LevelCollectionItem::errorText)
        .Field("levelComplete", &LevelCollectionItem::levelComplete)
        .Field("activeObject", &LevelCollectionItem::activeObject)
        .Field("deActiveObject", &LevelCollectionItem::deActiveObject)
        .Field("current", &LevelCollectionItem::current)
        .Field("error", &LevelCollectionItem::error)
        .Field("levelIconImage", &LevelCollectionItem::levelIconImage)
        .Field("button", &LevelCollectionItem::button);
    reg.Component<CollectionScroller>("CollectionScroller")
        .Field("scroller", &CollectionScroller::scroller)
        .Field("LevelGroupItemPrefab", &CollectionScroller::LevelGroupItemPrefab)
        .Field("ComingSoonPrefab", &CollectionScroller::ComingSoonPrefab)
        .Field("levelSize", &CollectionScroller::levelSize);
    reg.Component<LevelListWidget>("LevelListWidget")
        .Field("scroller", &LevelListWidget::scroller)
        .Field("buttonSettings", &LevelListWidget::buttonSettings);
    RegisterShopTypes();
}

}  // namespace pp
