/*
 * Describes the menu's components to the type registry by pairing content field names with the
 * members they stand for. The strings are what the registry knows a field by, so a member can be
 * renamed in C++ while its string stays the same, but changing a string changes the name content
 * has to use.
 */
#include "game/menu/menu_types.h"

#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/game_ui/daily_reward_widget.h"
#include "game/game_ui/game_window_animation.h"
#include "game/game_ui/iq_level_presenter.h"
#include "game/menu/menu_data.h"
#include "game/menu/menu_window.h"
#include "game/menu/new_menu_sprite_changer.h"
#include "game/windows/base_window.h"

namespace pp {

void RegisterMenuTypes() {
    auto& reg = TypeRegistry::Get();
    // The button members bound in MenuWindow share one reference type, so pairing a name with the
    // wrong button would still compile; check name and member together when adding a line. State
    // the window keeps for itself, such as _bound, _subscribed and _canSwipe, is not registered.
    reg.Component<MenuWindow>("MenuWindow")
        .Base<BaseWindow>()
        .Field("levelListWidget", &MenuWindow::levelListWidget)
        .Field("iqLevelListWidget", &MenuWindow::iqLevelListWidget)
        .Field("shopWidget", &MenuWindow::shopWidget)
        .Field("dailyRewardWidget", &MenuWindow::dailyRewardWidget)
        .Field("adNotReadyWidget", &MenuWindow::adNotReadyWidget)
        .Field("currentLevelImage", &MenuWindow::currentLevelImage)
        .Field("currentLevelNumber", &MenuWindow::currentLevelNumber)
        .Field("currentLevelName", &MenuWindow::currentLevelName)
        .Field("nextLevelRequired", &MenuWindow::nextLevelRequired)
        .Field("playText", &MenuWindow::playText)
        .Field("iQLevelPresenter", &MenuWindow::iQLevelPresenter)
        .Field("hintIcon", &MenuWindow::hintIcon)
        .Field("hintAnimation", &MenuWindow::hintAnimation)
        .Field("keyCountText", &MenuWindow::keyCountText)
        .Field("buttonLevels", &MenuWindow::buttonLevels)
        .Field("buttonPlay", &MenuWindow::buttonPlay)
        .Field("buttonShowLevels", &MenuWindow::buttonShowLevels)
        .Field("buttonShowIQLevels", &MenuWindow::buttonShowIQLevels)
        .Field("buttonShop", &MenuWindow::buttonShop)
        .Field("buttonDailyReward", &MenuWindow::buttonDailyReward)
        .Field("buttonSettings", &MenuWindow::buttonSettings)
        .Field("buttonBack", &MenuWindow::buttonBack)
        .Field("buttonCloseShop", &MenuWindow::buttonCloseShop)
        .Field("buttonCloseLevels", &MenuWindow::buttonCloseLevels)
        .Field("buttonCloseIQLevels", &MenuWindow::buttonCloseIQLevels);
    reg.Component<MenuData>("MenuData").Field("keys", &MenuData::keys);
    // The string "newMenuSprite" and its neighbours are separate from the component name, so each
    // has to be kept in step with content on its own.
    reg.Component<NewMenuSpriteChanger>("NewMenuSpriteChanger")
        .Field("image", &NewMenuSpriteChanger::image)
        .Field("oldSprite", &NewMenuSpriteChanger::oldSprite)
        .Field("newMenuSprite", &NewMenuSpriteChanger::newMenuSprite);
}

}  // namespace pp
