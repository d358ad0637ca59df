#include "game/game_ui/game_window.h"

#include "game/windows/collection_scroller.h"
#include "game/windows/level_list_widget.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "game/boot/audio_settings.h"
#include "game/db/user_db_manager.h"
#include "game/drawing/line_draw.h"
#include "game/game_ui/pencil_skins_widget.h"
#include "game/game_ui/pre_complete_widget.h"
#include "game/game_ui/widget_switch.h"
#include "game/game_ui/window_adverts.h"
#include "game/level/game_controller.h"
#include "game/services/ads_manager.h"
#include "game/services/analytics_service.h"

namespace pp {

Vector3 GameWindow::lastTouchPosition;
std::function<void()> GameWindow::showSettingsWindow;
std::function<void()> GameWindow::showMenuWindow;

namespace {

// The pointer in screen pixels: the first touch on touch screens, else the mouse.
Vector2 pointerScreenPosition() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).position;
    return Input::mousePosition();
}

}  // namespace

// --- start and tear-down ---

void GameWindow::Start() {
    topPanel.BindButtons();
    completionPanel.BindButtons();
    keysPanel.BindButtons();
    noticePanel.BindButtons();
    BindButton(buttonMenu, &GameWindow::OnButtonMenu);
    StartSequence(StartWindow());
}

void GameWindow::BindButton(const Ref<GameObject>& object, void (GameWindow::*handler)()) {
    GameObject* o = object.get();
    if (!o) return;
    if (Button* button = o->GetComponent<Button>())
        button->onClick.Add(this, handler);
    else
        Log::Warning("GameWindow: " + o->Path() + " has no Button to bind");
}

Sequence GameWindow::StartWindow() {
    UserTable* user = UserDBManager::user.get();
    if (!user) {
        Log::Error("GameWindow: the player database is not ready; the window stays empty");
        co_return;
    }
    SetShown(pensil, false);
    SetShown(levelListWidget, false);
    SetShown(rateUsWidget, false);
    SetShown(dailyRewardWidget, false);
    SetShown(skipContainer, true);

    user->onChangeKeyCount.Add(this, &GameWindow::OnChangeKeyCount);
    GameController* controller = GameController::instance.get();
    if (controller) {
        controller->onLevelComplete.Add(this, &GameWindow::OnLevelComplete);
        controller->onLevelBeginLoad.Add(this, &GameWindow::OnLevelBeginLoad);
        controller->onLevelLoaded.Add(this, &GameWindow::OnLevelLoaded);
        controller->onError.Add(this, &GameWindow::ShowError);
        controller->onLevelLoadError.Add(this, &GameWindow::OnLevelLoadError);
        controller->onSetTopPanelActive.Add(this, &GameWindow::SetTopPanelActive);
    } else {
        Log::Error("GameWindow: there is no game controller in the scene");
    }
    Analytics::AnalyticsService::noInternetConnection.Add(
        this, &GameWindow::ShowNoInternetConnectionWidget);
    Analytics::AnalyticsService::internetConnection.Add(
        this, &GameWindow::CloseNoInternetConnectionWidget);
    _subscribed = true;

    SetShown(buttonSettings, true);

    co_await WaitFrame{};
    if (GameController* c = GameController::instance.get()) c->PrepareCurrentLevel();
    // While the worker reads the level, the frames behind the shroud build what the level
    // does not need, one piece a frame, so the frame that builds the level does only that:
    // the level list's rows, then the pencil skins' cells.
    co_await WaitFrame{};
    ReloadLevelList();
    co_await WaitFrame{};
    if (GameObject* skins = PencilSkinsWIdget.get())
        if (auto* widget = skins->GetComponent<pp::PencilSkinsWIdget>()) widget->Init();
    // The shroud stays opaque for the few frames the worker still needs, so the frame that
    // builds the level neither reads it nor rasterises its pictures. Each of those frames
    // waits for the worker up to a frame's time, asleep (as the frame limiter would sleep),
    // instead of running ahead of it. A worker slowed down by a busy machine is waited for
    // half a second at most: after that the level is read and drawn in the frame, as a
    // longer white screen would cost the player more than one slow frame.
    int framesWaited = 0;
    WaitUntil prepared{[&framesWaited] {
        GameController* c = GameController::instance.get();
        return !c || ++framesWaited > 30 ||
               c->WaitForCurrentLevel(std::chrono::milliseconds(1000 / 60));
    }};
    co_await prepared;

    if (GameController* c = GameController::instance.get()) c->LoadCurrentLevel();
    OnChangeKeyCount();
    errorPanel.CreateErrorMarks();
    LineDraw::setPensilState.Add(this, &GameWindow::SetPensilState);
}

void GameWindow::OnButtonMenu() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (showMenuWindow)
        showMenuWindow();
    else
        Log::Warning("GameWindow: there is no menu to show");
}

void GameWindow::OnDestroy() {
    if (!_subscribed) return;
    if (UserTable* user = UserDBManager::user.get())
        user->onChangeKeyCount.Remove(this, &GameWindow::OnChangeKeyCount);
    LineDraw::setPensilState.Remove(this, &GameWindow::SetPensilState);
}

void GameWindow::ReloadLevelList() {
    // The list panel may be hidden: its delegate is looked for among inactive children too.
    if (CollectionScroller* list = GetComponentInChildren<CollectionScroller>(true))
        list->LoadData();
    PrepareLevelListToOpen();
}

void GameWindow::PrepareLevelListToOpen() {
    constexpr int kFramesFirst = 30;
    if (GameObject* o = levelListWidget.get())
        if (auto* widget = o->GetComponent<LevelListWidget>(); widget && !o->activeSelf())
            StartSequence(LevelListWidget::PrepareToOpen(widget, kFramesFirst));
}

// --- every frame ---

void GameWindow::Update() {
    const Vector2 screen = pointerScreenPosition();
    lastTouchPosition = Vector3(screen.x, screen.y, 0);
    GameController::touchWorldPosition = Vector3(Camera::ScreenToWorld(screen));
    if (IsShown(pensil)) pencilPanel.MoveToTouch();
}

// --- dialogs over the level ---

std::vector<std::pair<const char*, const Ref<GameObject>*>> GameWindow::coveringWidgets() const {
    return {
        {"completeWidget", &completeWidget},
        {"dailyRewardWidget", &dailyRewardWidget},
        {"getMoreKeysWidget", &getMoreKeysWidget},
        {"levelListWidget", &levelListWidget},
        {"hintWidget", &hintWidget},
        {"bigPicHintWidget", &bigPicHintWidget},
        {"rateUsWidget", &rateUsWidget},
        {"PencilSkinsWIdget", &PencilSkinsWIdget},
    };
}

bool GameWindow::AnyWidgetActive() const {
    for (const auto& [name, widget] : coveringWidgets())
        if (IsShown(*widget)) return true;
    return false;
}

std::vector<std::string> GameWindow::ActiveWidgetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, widget] : coveringWidgets())
        if (IsShown(*widget)) names.emplace_back(name);
    const std::pair<const char*, const Ref<GameObject>*> others[] = {
        {"needMoreKeysWidget", &needMoreKeysWidget},
        {"adNotReadyWidget", &adNotReadyWidget},
        {"noInternetConnectionWidget", &noInternetConnectionWidget},
    };
    for (const auto& [name, widget] : others)
        if (IsShown(*widget)) names.emplace_back(name);
    if (PreCompleteWidget* p = preCompleteWidget.get(); p && p->gameObject()->activeSelf())
        names.emplace_back("preCompleteWidget");
    if (IsShown(buttonNextLevel)) names.emplace_back("buttonNextLevel");
    if (IsShown(whiteShroud)) names.emplace_back("whiteShroud");
    return names;
}

// --- level flow ---

void GameWindow::ClearLevel() {
    if (GameController* controller = GameController::instance.get())
        controller->onLevelClear.Raise();
    GameObject* container = levelContainer.get();
    if (!container) return;
    Transform& t = container->transform();
    // Detaching first makes the child count drop at once; the object goes at the frame's end.
    while (t.childCount() > 0) {
        GameObject* child = t.GetChild(0)->gameObject();
        child->transform().SetParent(static_cast<Transform*>(nullptr));
        Destroy(child);
    }
}

void GameWindow::OnLevelBeginLoad() {
    ClearLevel();
    completionPanel.Hide();
    SetShown(levelListWidget, false);
}

void GameWindow::OnLevelLoaded() {
    GameController* controller = GameController::instance.get();
    const int position = controller ? controller->CurrentLevelIndex() : 0;
    topPanel.ShowCaptions(position);
    completionPanel.ShowCaption(position);
    completionPanel.PrepareShow();
    SetTopPanelActive(true);

    if (UserDBManager::userCompleteLevel && UserDBManager::userCompleteLevel->Count() > 0) {
        if (!_disableWaitAdsBeforeLEvel) {
            _disableWaitAdsBeforeLEvel = true;
            StartSequence(WaitAdsBeforeLevel());
        } else {
            WindowAdverts::RequestInterstitial("before_level");
        }
    }
    shroudPanel.FadeOutIfShown();
    SetShown(skipContainer, true);
    SetShown(watchedAdIcon, true);
    // The list opens at the new level's row.
    PrepareLevelListToOpen();
}

Sequence GameWindow::WaitAdsBeforeLevel() {
    float budget = WaitAdsBeforeLevelBudget;
    while (budget > 0) {
        if (WindowAdverts::IsInterstitialReady()) {
            WindowAdverts::RequestInterstitial("before_level");
            co_return;
        }
        budget -= Time::deltaTime();
        co_await WaitFrame{};
    }
}

void GameWindow::OnLevelLoadError() {
    topPanel.ClearCaptions();
    shroudPanel.FadeOutIfShown();
}

}  // namespace pp
