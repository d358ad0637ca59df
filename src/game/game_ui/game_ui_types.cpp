/*
 * Describes the in-game screen's components, records and one enum to the shared type registry,
 * giving each type and field a string name. RegisterGameUiTypes is the single entry point: it
 * registers most of the types itself, then calls two local helpers for the pencil skins and the
 * daily reward. Nothing is created here and no field gets a value; the code only ties names to C++
 * types and members. A new member stays unknown to the registry until a Field line is added for
 * it.
 */
#include "game/game_ui/game_ui_types.h"

#include "engine/fx/animation_clip.h"
#include "engine/fx/particle_system.h"
#include "engine/type_registry.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/iq_level_settings.h"
#include "game/game_ui/daily_button.h"
#include "game/game_ui/daily_reward_widget.h"
#include "game/game_ui/error_widget.h"
#include "game/game_ui/game_window.h"
#include "game/game_ui/game_window_animation.h"
#include "game/game_ui/hint_widget.h"
#include "game/game_ui/iq_bar.h"
#include "game/game_ui/iq_level_collection_item.h"
#include "game/game_ui/iq_level_list_widget.h"
#include "game/game_ui/iq_level_popup.h"
#include "game/game_ui/iq_level_presenter.h"
#include "game/game_ui/need_more_keys_widget.h"
#include "game/game_ui/pencil_skin_item.h"
#include "game/game_ui/pencil_skins_manager.h"
#include "game/game_ui/pencil_skins_widget.h"
#include "game/game_ui/pre_complete_widget.h"
#include "game/game_ui/save_notice.h"
#include "game/game_ui/skip_level_widget.h"
#include "game/locale/localized_item.h"
#include "game/windows/base_window.h"

namespace pp {
namespace {
// Declared ahead because RegisterGameUiTypes calls both helpers before their bodies appear. The
// unnamed namespace reopened further down is the same one within this source file, so those bodies
// match these declarations.
void RegisterPencilSkinTypes();
void RegisterDailyRewardTypes();
}  // namespace

void RegisterGameUiTypes() {
    // Has to be a reference, so that the chains below fill the shared registry and not a local
    // copy.
    auto& reg = TypeRegistry::Get();
    // Each Field pairs a string with a member pointer, and the compiler checks only the pointer.
    // Renaming a member stops this code from building until the pointer is updated, whereas a
    // mistyped or changed string builds without complaint. When a member is renamed, keep the
    // string unless everything that uses the old name changes too.
    reg.Component<PreCompleteWidget>("PreCompleteWidget")
        .Field("animation", &PreCompleteWidget::animation)
        .Field("canvasGroup", &PreCompleteWidget::canvasGroup)
        .Field("showTime", &PreCompleteWidget::showTime)
        .Field("playProgramAnimation", &PreCompleteWidget::playProgramAnimation);
    reg.Component<SaveNotice>("SaveNotice")
        .Field("panel", &SaveNotice::panel)
        .Field("message", &SaveNotice::message)
        .Field("recoveredShowTime", &SaveNotice::recoveredShowTime);
    // DailyRewardWidget refers to one of these through hintAnimation and launches its key flight
    // from there, so a change to these fields can also show in the daily reward panel.
    reg.Component<GameWindowAnimation>("GameWindowAnimation")
        .Field("flyKey", &GameWindowAnimation::flyKey)
        .Field("flyKeyMoveToTarget", &GameWindowAnimation::flyKeyMoveToTarget)
        .Field("flyKeyScale", &GameWindowAnimation::flyKeyScale)
        .Field("flyKeyAlpha", &GameWindowAnimation::flyKeyAlpha)
        .Field("flyTime", &GameWindowAnimation::flyTime)
        .Field("flyKeyTarget", &GameWindowAnimation::flyKeyTarget);
    // GameWindow's field needMoreKeysWidget refers to the game object, not to this component, so
    // the two registrations share a name but not a type.
    reg.Component<NeedMoreKeysWidget>("NeedMoreKeysWidget")
        .Field("buttonWatchAd", &NeedMoreKeysWidget::buttonWatchAd)
        .Field("buttonClose", &NeedMoreKeysWidget::buttonClose);
    reg.Component<SkipLevelWidget>("SkipLevelWidget")
        .Field("costTexts", &SkipLevelWidget::costTexts)
        .Field("buttonSkip", &SkipLevelWidget::buttonSkip)
        .Field("buttonClose", &SkipLevelWidget::buttonClose);
    reg.Component<HintWidget>("HintWidget")
        .Field("costText", &HintWidget::costText)
        .Field("hintText", &HintWidget::hintText)
        .Field("hintText2", &HintWidget::hintText2)
        .Field("getHintButton", &HintWidget::getHintButton)
        .Field("image", &HintWidget::image)
        .Field("imageKey", &HintWidget::imageKey)
        .Field("number2", &HintWidget::number2)
        .Field("buttonClose", &HintWidget::buttonClose);
    // ErrorPanel makes its pool by copying the window's errorWidget, so this type describes the
    // template and its copies alike. The references may stay empty: without anima no clip plays,
    // and without canvasGroup the programmed animation changes only the scale. With
    // playProgramAnimation off, showTime still decides when the mark is hidden.
    reg.Component<ErrorWidget>("ErrorWidget")
        .Field("anima", &ErrorWidget::anima)
        .Field("canvasGroup", &ErrorWidget::canvasGroup)
        .Field("showTime", &ErrorWidget::showTime)
        .Field("playProgramAnimation", &ErrorWidget::playProgramAnimation);
    // Goes in through Record, as IQLevelSettings and PencilData do, while the widgets around it go
    // in through Component. Choose between the two calls by what the type is, not by how many
    // fields it has.
    reg.Record<IQLevelData>("IQLevelData")
        .Field("levelName", &IQLevelData::levelName)
        .Field("requirementLevelNumber", &IQLevelData::requirementLevelNumber)
        .Field("levelSprite", &IQLevelData::levelSprite);
    reg.Record<IQLevelSettings>("IQLevelSettings")
        .Field("levelNumberText", &IQLevelSettings::levelNumberText)
        .Field("levelDescriptionText", &IQLevelSettings::levelDescriptionText)
        .Field("levelRequirementText", &IQLevelSettings::levelRequirementText)
        .Field("levelsToNextIQLevelText", &IQLevelSettings::levelsToNextIQLevelText)
        .Field("data", &IQLevelSettings::data);
    // Has no fields of its own to list, but still needs its entry for the name and the base. The
    // base is spelled out because a template given only the derived type has no means in plain C++
    // of listing its base classes.
    reg.Component<IQLevelPresenter>("IQLevelPresenter").Base<AbstractScrollablePresenter>();
    reg.Component<IQLevelCollectionItem>("IQLevelCollectionItem")
        .Base<AbstractScrollableItem>()
        .Field("levelNumberText", &IQLevelCollectionItem::levelNumberText)
        .Field("levelNameText", &IQLevelCollectionItem::levelNameText)
        .Field("levelDescription", &IQLevelCollectionItem::levelDescription)
        .Field("levelRequirement", &IQLevelCollectionItem::levelRequirement)
        .Field("activeIcon", &IQLevelCollectionItem::activeIcon)
        .Field("inactiveIcon", &IQLevelCollectionItem::inactiveIcon)
        .Field("inactiveObject", &IQLevelCollectionItem::inactiveObject)
        .Field("activeObject", &IQLevelCollectionItem::activeObject)
        .Field("currentObject", &IQLevelCollectionItem::currentObject)
        .Field("itemButton", &IQLevelCollectionItem::itemButton);
    reg.Component<IQLevelListWidget>("IQLevelListWidget")
        .Field("scroller", &IQLevelListWidget::scroller);
    reg.Component<IQBar>("IQBar")
        .Field("beginText", &IQBar::beginText)
        .Field("endText", &IQBar::endText)
        .Field("endCircleTransform", &IQBar::endCircleTransform)
        .Field("fillImages", &IQBar::fillImages)
        .Field("fillTime", &IQBar::fillTime)
        .Field("animateScale", &IQBar::animateScale)
        .Field("animateTime", &IQBar::animateTime)
        .Field("presenter", &IQBar::presenter)
        .Field("popup", &IQBar::popup);
    // winnerParticleSystem is also a field of GameWindow. The two do not clash, because each Field
    // belongs to the type whose chain it stands in.
    reg.Component<IQLevelPopup>("IQLevelPopup")
        .Field("iqLevelImage", &IQLevelPopup::iqLevelImage)
        .Field("iqLevelNumber", &IQLevelPopup::iqLevelNumber)
        .Field("popUp", &IQLevelPopup::popUp)
        .Field("popUpImage", &IQLevelPopup::popUpImage)
        .Field("popUpLevelText", &IQLevelPopup::popUpLevelText)
        .Field("popUpNewLevelNumber", &IQLevelPopup::popUpNewLevelNumber)
        .Field("nextLevelRequired", &IQLevelPopup::nextLevelRequired)
        .Field("winnerParticleSystem", &IQLevelPopup::winnerParticleSystem)
        .Field("buttonClose", &IQLevelPopup::buttonClose);
    // Lists what the window is given from outside; the helpers it works through, such as topPanel
    // and errorPanel, are left out. levelContainer must hold nothing but the level, since
    // ClearLevel destroys all its children. An empty buttonMenu is skipped silently, while an
    // object without a Button logs a warning. Error marks need both errorWidget and
    // errorContainer. The field PencilSkinsWIdget has the same name as its widget's class, which
    // is why the window's code writes pp::PencilSkinsWIdget when it means the type.
    reg.Component<GameWindow>("GameWindow")
        .Base<BaseWindow>()
        .Field("levelContainer", &GameWindow::levelContainer)
        .Field("preCompleteWidget", &GameWindow::preCompleteWidget)
        .Field("completeWidget", &GameWindow::completeWidget)
        .Field("delayToComplete", &GameWindow::delayToComplete)
        .Field("delayToAds", &GameWindow::delayToAds)
        .Field("buttonNextLevel", &GameWindow::buttonNextLevel)
        .Field("buttonWatchAd", &GameWindow::buttonWatchAd)
        .Field("leftButtonPosition", &GameWindow::leftButtonPosition)
        .Field("rightButtonPosition", &GameWindow::rightButtonPosition)
        .Field("winnerParticleSystem", &GameWindow::winnerParticleSystem)
        .Field("keyCountText", &GameWindow::keyCountText)
        .Field("topPanelGraphicRaycaster", &GameWindow::topPanelGraphicRaycaster)
        .Field("currentLevelText", &GameWindow::currentLevelText)
        .Field("currentLongLevelText", &GameWindow::currentLongLevelText)
        .Field("currentWinLevelText", &GameWindow::currentWinLevelText)
        .Field("buttonRestart", &GameWindow::buttonRestart)
        .Field("buttonLevels", &GameWindow::buttonLevels)
        .Field("buttonSettings", &GameWindow::buttonSettings)
        .Field("skipContainer", &GameWindow::skipContainer)
        .Field("watchedAdIcon", &GameWindow::watchedAdIcon)
        .Field("levelListWidget", &GameWindow::levelListWidget)
        .Field("hintWidget", &GameWindow::hintWidget)
        .Field("bigPicHintWidget", &GameWindow::bigPicHintWidget)
        .Field("needMoreKeysWidget", &GameWindow::needMoreKeysWidget)
        .Field("getMoreKeysWidget", &GameWindow::getMoreKeysWidget)
        .Field("dailyRewardWidget", &GameWindow::dailyRewardWidget)
        .Field("rateUsWidget", &GameWindow::rateUsWidget)
        .Field("PencilSkinsWIdget", &GameWindow::PencilSkinsWIdget)
        .Field("skipLevelWidget", &GameWindow::skipLevelWidget)
        .Field("gameWindowAnimation", &GameWindow::gameWindowAnimation)
        .Field("buttonHint", &GameWindow::buttonHint)
        .Field("buttonGetKeys", &GameWindow::buttonGetKeys)
        .Field("buttonSkip", &GameWindow::buttonSkip)
        .Field("buttonSkipForVideo", &GameWindow::buttonSkipForVideo)
        .Field("adNotReadyCloseButton", &GameWindow::adNotReadyCloseButton)
        .Field("buttonMenu", &GameWindow::buttonMenu)
        .Field("adNotReadyWidget", &GameWindow::adNotReadyWidget)
        .Field("noInternetConnectionWidget", &GameWindow::noInternetConnectionWidget)
        .Field("noInternetConnectionRetryButton", &GameWindow::noInternetConnectionRetryButton)
        .Field("errorWidget", &GameWindow::errorWidget)
        .Field("errorContainer", &GameWindow::errorContainer)
        .Field("whiteShroud", &GameWindow::whiteShroud)
        .Field("hideWhiteShroudSpeed", &GameWindow::hideWhiteShroudSpeed)
        .Field("tutorialHand", &GameWindow::tutorialHand)
        .Field("pensil", &GameWindow::pensil)
        .Field("pensilImage", &GameWindow::pensilImage)
        .Field("deactivateEraseInTransforms", &GameWindow::deactivateEraseInTransforms);
    // These types are registered only through the two calls here; without them the window's own
    // entry would still be made, but the pencil skin and daily reward types would be missing.
    RegisterPencilSkinTypes();
    RegisterDailyRewardTypes();
}

namespace {
void RegisterPencilSkinTypes() {
    auto& reg = TypeRegistry::Get();
    // The numbers are written by hand, so nothing ties them to the enum's declaration. Inserting
    // or reordering a state there means correcting this table as well, or a name would stand for
    // another state. The spelling "Equiped" is part of the registered name.
    reg.Enum<PencilSkinState>("PencilSkinState", {{"Closed", 0}, {"Opened", 1}, {"Equiped", 2}});
    reg.Record<PencilData>("PencilData")
        .Field("id", &PencilData::id)
        .Field("sprite", &PencilData::sprite)
        .Field("width", &PencilData::width)
        .Field("height", &PencilData::height)
        .Field("deltaX", &PencilData::deltaX);
    reg.Component<PencilSkinItem>("PencilSkinItem")
        .Field("skinImage", &PencilSkinItem::skinImage)
        .Field("btnPencil", &PencilSkinItem::btnPencil)
        .Field("closedBack", &PencilSkinItem::closedBack)
        .Field("openBack", &PencilSkinItem::openBack)
        .Field("equipedBack", &PencilSkinItem::equipedBack);
    reg.Component<PencilSkinsManager>("PencilSkinsManager")
        .Field("openAllSkins", &PencilSkinsManager::openAllSkins)
        .Field("needToCloseWidgetAfterEquip", &PencilSkinsManager::needToCloseWidgetAfterEquip)
        .Field("widget", &PencilSkinsManager::widget)
        .Field("mainPencilImage", &PencilSkinsManager::mainPencilImage)
        .Field("mainPencilRect", &PencilSkinsManager::mainPencilRect);
    reg.Component<PencilSkinsWIdget>("PencilSkinsWIdget")
        .Field("PencilSkinsManager", &PencilSkinsWIdget::PencilSkinsManager)
        .Field("pencilSkinItemPrefab", &PencilSkinsWIdget::pencilSkinItemPrefab)
        .Field("contentRect", &PencilSkinsWIdget::contentRect)
        .Field("pencilsData", &PencilSkinsWIdget::pencilsData)
        .Field("openButton", &PencilSkinsWIdget::openButton)
        .Field("closeButton", &PencilSkinsWIdget::closeButton)
        .Field("columns", &PencilSkinsWIdget::columns)
        .Field("spacing", &PencilSkinsWIdget::spacing);
}

void RegisterDailyRewardTypes() {
    auto& reg = TypeRegistry::Get();
    // OnGetReward pays the first day whose active object is switched on, so that reference decides
    // which reward is given and is more than decoration. A day without a button is still filled in
    // by Show but gets no tap handler.
    reg.Component<DailyButton>("DailyButton")
        .Field("dayText", &DailyButton::dayText)
        .Field("rewardText", &DailyButton::rewardText)
        .Field("active", &DailyButton::active)
        .Field("passive", &DailyButton::passive)
        .Field("locked", &DailyButton::locked)
        .Field("button", &DailyButton::button);
    // The order of dailyButtons matters: the position is passed to each button's Init and picks
    // the amount from the reward table. buttonWatchAd, buttonGetReward and buttonClose may be
    // empty, as each is tested before use. Without hintAnimation the keys are paid at once.
    // hintIcon has an effect only together with fullScreen. The private _rewardWatched and _bound
    // are left out, being state the panel keeps for itself while it runs.
    reg.Component<DailyRewardWidget>("DailyRewardWidget")
        .Field("dailyButtons", &DailyRewardWidget::dailyButtons)
        .Field("buttonWatchAd", &DailyRewardWidget::buttonWatchAd)
        .Field("buttonGetReward", &DailyRewardWidget::buttonGetReward)
        .Field("buttonClose", &DailyRewardWidget::buttonClose)
        .Field("hintAnimation", &DailyRewardWidget::hintAnimation)
        .Field("disableAfterAnimation", &DailyRewardWidget::disableAfterAnimation)
        .Field("fullScreen", &DailyRewardWidget::fullScreen)
        .Field("hintIcon", &DailyRewardWidget::hintIcon);
}
}  // namespace

}  // namespace pp
