/*
 * Tells the type registry about the window components and the members that content may fill in.
 * Each registration gives the component a name, and each field pairs a name with a member pointer,
 * so values can be set by name. Members that are left out stay under the control of the code. The
 * shop list's types are added at the end through their own function, which makes this one call
 * cover them too.
 */
#include "game/windows/windows_types.h"

#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/windows/base_window.h"
#include "game/windows/collection_scroller.h"
#include "game/windows/iq_collection_scroller.h"
#include "game/windows/language_picker.h"
#include "game/windows/level_collection_item.h"
#include "game/windows/level_list_views.h"
#include "game/windows/level_list_widget.h"
#include "game/windows/progress_backup.h"
#include "game/windows/rate_us_widget.h"
#include "game/windows/scrollable_presenter.h"
#include "game/windows/settings_window.h"
#include "game/windows/shop_types.h"
#include "game/windows/switcher.h"
#include "game/windows/window_manager.h"

namespace pp {

void RegisterWindowsTypes() {
    auto& reg = TypeRegistry::Get();
    // isPermanent is what WindowManager::ShowWindow reads to decide whether a window survives a
    // switch and whether it goes on the stack.
    reg.Component<BaseWindow>("BaseWindow").Field("isPermanent", &BaseWindow::isPermanent);
    // The list's order counts: it is the order of search and of closing, and the first of two
    // windows with the same type wins. The stack and the previous window are shared run-time state
    // and so are not fields.
    reg.Component<WindowManager>("WindowManager").Field("windows", &WindowManager::windows);
    // These two bases have no fields of their own here; the shop's row and presenter name them as
    // their bases.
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
    // The names repeat the members' spelling exactly, including the capital first letter of the
    // two prefabs, which differs from the other fields.
    reg.Component<CollectionScroller>("CollectionScroller")
        .Field("scroller", &CollectionScroller::scroller)
        .Field("LevelGroupItemPrefab", &CollectionScroller::LevelGroupItemPrefab)
        .Field("ComingSoonPrefab", &CollectionScroller::ComingSoonPrefab)
        .Field("levelSize", &CollectionScroller::levelSize);
    reg.Component<LevelListWidget>("LevelListWidget")
        .Field("scroller", &LevelListWidget::scroller)
        .Field("buttonSettings", &LevelListWidget::buttonSettings);

    // `state`, `instantStateChange` and the external target are not registered. A switch therefore
    // begins as off, and code that wants another state sets notUseDefaultState, or the state after
    // OnEnable has run.
    reg.Component<Switcher>("Switcher")
        .Field("leftTransform", &Switcher::leftTransform)
        .Field("rightTransform", &Switcher::rightTransform)
        .Field("buttonTransform", &Switcher::buttonTransform)
        .Field("leftImage", &Switcher::leftImage)
        .Field("rightImage", &Switcher::rightImage)
        .Field("buttonImage", &Switcher::buttonImage)
        .Field("switchSpeed", &Switcher::switchSpeed)
        .Field("notUseDefaultState", &Switcher::notUseDefaultState)
        .Field("useColor", &Switcher::useColor)
        .Field("leftColor", &Switcher::leftColor)
        .Field("rightColor", &Switcher::rightColor);
    // Naming BaseWindow as the base matches how WindowManager holds its windows, as BaseWindow
    // references. The callbacks setMusicEnabled, soundSwitched and relaxedSwitched are static and
    // bound in code, so they have no field, and canSwipe is run-time state. relaxedSwitcher and
    // messageText may be left empty.
    reg.Component<SettingsWindow>("SettingsWindow")
        .Base<BaseWindow>()
        .Field("musicSwitcher", &SettingsWindow::musicSwitcher)
        .Field("soundSwitcher", &SettingsWindow::soundSwitcher)
        .Field("vibrationSwitcher", &SettingsWindow::vibrationSwitcher)
        .Field("relaxedSwitcher", &SettingsWindow::relaxedSwitcher)
        .Field("buttonBack", &SettingsWindow::buttonBack)
        .Field("buttonSwitchLanguage", &SettingsWindow::buttonSwitchLanguage)
        .Field("buttonContact", &SettingsWindow::buttonContact)
        .Field("buttonPrivacy", &SettingsWindow::buttonPrivacy)
        .Field("buttonAgreement", &SettingsWindow::buttonAgreement)
        .Field("messageText", &SettingsWindow::messageText)
        .Field("returnBackWindow", &SettingsWindow::returnBackWindow);
    // Registered without fields, so it can be named as a component though there is nothing on it
    // to set.
    reg.Component<LanguagePresenter>("LanguagePresenter");
    reg.Component<LanguageItem>("LanguageItem")
        .Field("label", &LanguageItem::label)
        .Field("button", &LanguageItem::button)
        .Field("selectedMark", &LanguageItem::selectedMark);
    reg.Component<LanguagePicker>("LanguagePicker")
        .Field("buttonLanguage", &LanguagePicker::buttonLanguage)
        .Field("currentLanguageText", &LanguagePicker::currentLanguageText)
        .Field("panel", &LanguagePicker::panel)
        .Field("buttonClose", &LanguagePicker::buttonClose)
        .Field("list", &LanguagePicker::list);
    reg.Component<BackupPresenter>("BackupPresenter");
    reg.Component<BackupItem>("BackupItem")
        .Field("label", &BackupItem::label)
        .Field("button", &BackupItem::button);
    // `restoreList` and `presenter` are separate references, and both are open to content, as are
    // the panel and its close button.
    reg.Component<ProgressBackup>("ProgressBackup")
        .Field("window", &ProgressBackup::window)
        .Field("buttonBackup", &ProgressBackup::buttonBackup)
        .Field("buttonRestore", &ProgressBackup::buttonRestore)
        .Field("restorePanel", &ProgressBackup::restorePanel)
        .Field("buttonCloseRestore", &ProgressBackup::buttonCloseRestore)
        .Field("restoreList", &ProgressBackup::restoreList)
        .Field("presenter", &ProgressBackup::presenter)
        .Field("restoreEmptyText", &ProgressBackup::restoreEmptyText);
    reg.Component<RateUsWidget>("RateUsWidget")
        .Field("stars", &RateUsWidget::stars)
        .Field("starButtons", &RateUsWidget::starButtons)
        .Field("buttonRate", &RateUsWidget::buttonRate)
        .Field("buttonExit", &RateUsWidget::buttonExit)
        .Field("currentRate", &RateUsWidget::currentRate);
    // The field is `deactive` here but `deActiveObject` in LevelCollectionItem; the strings follow
    // each member as it is written.
    reg.Component<Star>("Star").Field("active", &Star::active).Field("deactive", &Star::deactive);
    // Comes after the scrollable item and presenter above, so the bases that the shop's components
    // name are already registered.
    RegisterShopTypes();
}

}  // namespace pp
