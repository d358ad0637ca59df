#include "game/game_ui/game_window.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/fx/particle_system.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/boot/u_random.h"
#include "game/db/user_db_manager.h"
#include "game/drawing/line_draw.h"
#include "game/game_ui/pre_complete_widget.h"
#include "game/game_ui/rate_us_rule.h"
#include "game/game_ui/window_adverts.h"
#include "game/level/base_level.h"
#include "game/level/game_controller.h"
#include "game/locale/locale_service.h"
#include "game/locale/text_format.h"
#include "game/services/analytics_service.h"

namespace pp {

Vector3 GameWindow::lastTouchPosition;
std::function<void()> GameWindow::showSettingsWindow;

namespace {

bool isActive(const Ref<GameObject>& object) {
    GameObject* o = object.get();
    return o && o->activeSelf();
}

void setActive(const Ref<GameObject>& object, bool value) {
    if (GameObject* o = object.get()) o->SetActive(value);
}

void setText(const Ref<Text>& text, std::string value) {
    if (Text* t = text.get()) t->SetText(std::move(value));
}

CanvasGroup* shroudGroup(const Ref<GameObject>& shroud) {
    GameObject* o = shroud.get();
    return o ? o->GetComponent<CanvasGroup>() : nullptr;
}

void bindButton(GameWindow* window, const Ref<GameObject>& object, void (GameWindow::*handler)()) {
    GameObject* o = object.get();
    if (!o) return;
    if (Button* button = o->GetComponent<Button>())
        button->onClick.Add(window, handler);
    else
        Log::Warning("GameWindow: " + o->Path() + " has no Button to bind");
}

void sendLevelFinish(const GameController& controller, int progress, int time,
                     const std::string& result) {
    if (auto* analytics = Analytics::AnalyticsService::instance.get())
        analytics->LevelFinish("normal", progress, time, result, controller.errorCount,
                               "level_" + std::to_string(controller.LevelIndex()),
                               controller.CurrentLevelIndex(), controller.startType,
                               controller.hintUsed);
}

// The pointer in screen pixels: the first touch on touch screens, else the mouse.
Vector2 pointerScreenPosition() {
    if (Input::touchCount() > 0) return Input::GetTouch(0).position;
    return Input::mousePosition();
}

}  // namespace

// --- start and tear-down ---

void GameWindow::Start() {
    bindButton(this, buttonRestart, &GameWindow::OnButtonResetClicked);
    bindButton(this, buttonLevels, &GameWindow::OnButtonShowLevelsClicked);
    bindButton(this, buttonSettings, &GameWindow::OnButtonSettings);
    bindButton(this, buttonNextLevel, &GameWindow::OnButtonNextLevelClicked);
    StartSequence(StartWindow());
}

Sequence GameWindow::StartWindow() {
    UserTable* user = UserDBManager::user.get();
    if (!user) {
        Log::Error("GameWindow: the player database is not ready; the window stays empty");
        co_return;
    }
    setActive(pensil, false);
    setActive(levelListWidget, false);
    setActive(rateUsWidget, false);
    setActive(dailyRewardWidget, false);
    setActive(skipContainer, true);

    user->onChangeKeyCount.Add(this, &GameWindow::OnChangeKeyCount);
    GameController* controller = GameController::instance.get();
    if (controller) {
        controller->onLevelComplete.Add(this, &GameWindow::OnLevelComplete);
        controller->onLevelBeginLoad.Add(this, &GameWindow::OnLevelBeginLoad);
        controller->onLevelLoaded.Add(this, &GameWindow::OnLevelLoaded);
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

    setActive(buttonSettings, true);

    co_await WaitFrame{};

    if (GameController* c = GameController::instance.get()) c->LoadCurrentLevel();
    ReloadLevelList();
    OnChangeKeyCount();

    GameObject* errorTemplate = errorWidget.get();
    GameObject* errorParent = errorContainer.get();
    if (errorTemplate && errorParent) {
        _errorWidgetBuffer.clear();
        for (int i = 0; i < ErrorWidgetCount; ++i) {
            GameObject* mark = Instantiate(errorTemplate, errorParent);
            mark->SetActive(false);
            _errorWidgetBuffer.emplace_back(mark);
        }
    }

    LineDraw::setPensilState.Add(this, &GameWindow::SetPensilState);
    // The pencil skins widget initialises itself when its screen exists.
}

void GameWindow::OnDestroy() {
    if (!_subscribed) return;
    if (UserTable* user = UserDBManager::user.get())
        user->onChangeKeyCount.Remove(this, &GameWindow::OnChangeKeyCount);
    LineDraw::setPensilState.Remove(this, &GameWindow::SetPensilState);
}

void GameWindow::ReloadLevelList() {
    // The level list reloads its data when its screen exists; until then there is nothing to
    // refresh.
}

// --- every frame ---

void GameWindow::Update() {
    const Vector2 screen = pointerScreenPosition();
    lastTouchPosition = Vector3(screen.x, screen.y, 0);
    GameController::touchWorldPosition = Vector3(Camera::ScreenToWorld(screen));
    if (isActive(pensil)) MovePensilToTouch();
}

void GameWindow::MovePensilToTouch() {
    Transform& t = pensil->transform();
    t.SetPosition(GameController::touchWorldPosition);
    Vector3 local = t.localPosition();
    local.z = 0;
    t.SetLocalPosition(local);
}

// --- pencil and interface test ---

void GameWindow::SetPensilState(bool state) {
    GameObject* pencil = pensil.get();
    if (!pencil) return;
    if (state && (!gameObject()->activeInHierarchy() || AnyWidgetActive())) return;
    if (pencil->activeSelf() != state) pencil->SetActive(state);
    if (!pencil->activeSelf()) return;
    if (Image* image = pensilImage.get()) {
        image->color.a = 1;
        if (InsideUI(GameController::touchWorldPosition)) {
            image->color.a = 0;
            if (gameObject()->activeInHierarchy()) StartSequence(WaitForOutUI());
        }
    }
    MovePensilToTouch();
}

Sequence GameWindow::WaitForOutUI() {
    while (InsideUI(GameController::touchWorldPosition)) co_await WaitFrame{};
    if (Image* image = pensilImage.get()) image->color.a = 1;
}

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
        if (isActive(*widget)) return true;
    return false;
}

bool GameWindow::InsideUI(Vector3 worldPosition) const {
    if (AnyWidgetActive()) return true;
    for (const Ref<GameObject>& area : deactivateEraseInTransforms) {
        GameObject* o = area.get();
        if (!o || !o->activeInHierarchy()) continue;
        const Transform& t = o->transform();
        const Vector3 position = t.position();
        const Vector3 scale = t.lossyScale();
        const Rect rect = t.rect();
        const float xMin = position.x + rect.xMin() * scale.x;
        const float xMax = position.x + rect.xMax() * scale.x;
        const float yMin = position.y + rect.yMin() * scale.y;
        const float yMax = position.y + rect.yMax() * scale.y;
        if (worldPosition.x >= xMin && worldPosition.x <= xMax && worldPosition.y >= yMin &&
            worldPosition.y <= yMax)
            return true;
    }
    return false;
}

std::vector<std::string> GameWindow::ActiveWidgetNames() const {
    std::vector<std::string> names;
    for (const auto& [name, widget] : coveringWidgets())
        if (isActive(*widget)) names.emplace_back(name);
    const std::pair<const char*, const Ref<GameObject>*> others[] = {
        {"needMoreKeysWidget", &needMoreKeysWidget},
        {"adNotReadyWidget", &adNotReadyWidget},
        {"noInternetConnectionWidget", &noInternetConnectionWidget},
    };
    for (const auto& [name, widget] : others)
        if (isActive(*widget)) names.emplace_back(name);
    if (PreCompleteWidget* p = preCompleteWidget.get(); p && p->gameObject()->activeSelf())
        names.emplace_back("preCompleteWidget");
    if (isActive(buttonNextLevel)) names.emplace_back("buttonNextLevel");
    if (isActive(whiteShroud)) names.emplace_back("whiteShroud");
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
    if (PreCompleteWidget* p = preCompleteWidget.get()) p->gameObject()->SetActive(false);
    setActive(completeWidget, false);
    setActive(levelListWidget, false);
    if (ParticleSystem* particles = winnerParticleSystem.get())
        particles->gameObject()->SetActive(false);
}

void GameWindow::OnLevelLoaded() {
    GameController* controller = GameController::instance.get();
    const int position = controller ? controller->CurrentLevelIndex() : 0;
    if (Text* t = currentLongLevelText.get()) GameSettings::ApplyFontStyle(*t, true, false);
    setText(currentLevelText, std::to_string(position));
    const LocaleService& locale = LocaleService::Instance();
    setText(currentLongLevelText, TextFormat::Format(locale.GetString("level_number"), position));
    setText(currentWinLevelText, TextFormat::Format(locale.GetString("level_passed"), position));
    SetTopPanelActive(true);

    if (UserDBManager::userCompleteLevel && UserDBManager::userCompleteLevel->Count() > 0) {
        if (!_disableWaitAdsBeforeLEvel) {
            _disableWaitAdsBeforeLEvel = true;
            StartSequence(WaitAdsBeforeLevel());
        } else {
            WindowAdverts::RequestInterstitial("before_level");
        }
    }
    if (isActive(whiteShroud)) _hideWhiteShroud = StartSequence(HideWhiteShroud());
    setActive(skipContainer, true);
    setActive(watchedAdIcon, true);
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
    setText(currentLevelText, "");
    setText(currentLongLevelText, "");
    if (isActive(whiteShroud)) _hideWhiteShroud = StartSequence(HideWhiteShroud());
}

void GameWindow::SetTopPanelActive(bool value) {
    if (GraphicRaycaster* r = topPanelGraphicRaycaster.get()) r->SetEnabled(value);
}

// --- white shroud ---

void GameWindow::ActivateWhiteShroud() {
    // A fade still running would hide the cover just shown.
    _hideWhiteShroud.Stop();
    if (CanvasGroup* group = shroudGroup(whiteShroud)) group->alpha = 1;
    setActive(whiteShroud, true);
}

Sequence GameWindow::HideWhiteShroud() {
    co_await WaitFrame{};
    CanvasGroup* group = shroudGroup(whiteShroud);
    while (group && group->alpha > 0) {
        group->alpha = std::max(0.f, group->alpha - Time::deltaTime() * hideWhiteShroudSpeed);
        co_await WaitFrame{};
        group = shroudGroup(whiteShroud);
    }
    setActive(whiteShroud, false);
}

// --- key counter ---

void GameWindow::OnChangeKeyCount() {
    UserTable* user = UserDBManager::user.get();
    if (!user) return;
    const int keys = user->Current().keyCount.GetValue();
    setText(keyCountText, keys <= 0 ? std::string("ad") : std::to_string(keys));
}

// --- top panel buttons ---

void GameWindow::OnButtonResetClicked() {
    GameController* controller = GameController::instance.get();
    if (!controller) return;
    if (BaseLevel* level = controller->currentLevel.get(); level && level->complete) return;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    sendLevelFinish(*controller, 0, 0, "restart");
    controller->LoadCurrentLevel();
}

void GameWindow::OnButtonShowLevelsClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    setActive(pensil, false);
    GameObject* list = levelListWidget.get();
    if (!list) return;
    list->SetActive(!list->activeSelf());
    const bool shown = list->activeSelf();
    if (GameObject* container = levelContainer.get();
        container && container->transform().childCount() > 0)
        container->transform().GetChild(0)->gameObject()->SetActive(!shown);
    if (shown) return;
    GameController* controller = GameController::instance.get();
    if (controller && controller->CurrentLevelIndex() >
                          static_cast<int>(GameSettings::Instance().levelOrders.size()))
        controller->LoadLevel(1);
    WindowAdverts::RequestInterstitial("hide_level_list");
}

void GameWindow::OnButtonSettings() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (showSettingsWindow)
        showSettingsWindow();
    else
        Log::Warning("GameWindow: there is no settings window to show");
}

// --- completion sequence ---

void GameWindow::OnLevelComplete() {
    if (GameController* controller = GameController::instance.get())
        sendLevelFinish(*controller, 1, static_cast<int>(std::lround(controller->gameTime)), "win");
    StartSequence(ShowCompleteWidget());
    ReloadLevelList();
}

Sequence GameWindow::ShowCompleteWidget() {
    setActive(buttonNextLevel, false);
    setActive(buttonWatchAd, false);
    if (GameObject* left = leftButtonPosition.get()) {
        GameObject* right = rightButtonPosition.get();
        const bool nextOnLeft = URandom::core().value() <= 0.5f;
        GameObject* nextPlace = nextOnLeft ? left : right;
        GameObject* adPlace = nextOnLeft ? right : left;
        if (nextPlace && buttonNextLevel)
            buttonNextLevel->transform().SetPosition(nextPlace->transform().position());
        if (adPlace && buttonWatchAd)
            buttonWatchAd->transform().SetPosition(adPlace->transform().position());
    }
    AudioSettings::PlaySound(SoundTypes::Victory);
    setActive(completeWidget, true);
    if (ParticleSystem* particles = winnerParticleSystem.get()) {
        particles->gameObject()->SetActive(true);
        particles->Play(true);
    }

    co_await WaitSeconds{delayToComplete};

    AudioSettings::PlaySound(SoundTypes::PreComplete);
    if (PreCompleteWidget* p = preCompleteWidget.get()) p->Init();
    if (GameController* controller = GameController::instance.get()) controller->NextLevel();

    if (IsRateUsDue()) {
        ShowRateUsWidget();
        if (isActive(rateUsWidget)) {
            WaitUntil closed{[this] { return !isActive(rateUsWidget); }};
            co_await closed;
        }
    }

    if (_skipIntAdAfterLevel) {
        _skipIntAdAfterLevel = false;
    } else {
        co_await WaitSeconds{delayToAds};
        WindowAdverts::RequestInterstitial("after_level");
        co_await WaitSeconds{DelayNextButtonAfterAds};
    }
    setActive(buttonNextLevel, true);
    setActive(buttonWatchAd, false);
}

bool GameWindow::IsRateUsDue() {
    UserTable* user = UserDBManager::user.get();
    if (!user || !UserDBManager::userCompleteLevel) return false;
    const UserRecord& player = user->Current();
    return RateUsRule::IsDue(UserDBManager::userCompleteLevel->Count(), player.isRateGame,
                             player.showRateUsDateTime, player.tableCreateTime, DateTime::Now());
}

void GameWindow::ShowRateUsWidget() {
    // The showing is recorded only when there is a dialog to show.
    GameObject* dialog = rateUsWidget.get();
    if (!dialog) return;
    if (UserTable* user = UserDBManager::user.get()) {
        UserRecord& player = user->Current();
        player.showRateUsDateTime = DateTime::Now().Date();
        player.Save();
    }
    dialog->SetActive(true);
}

void GameWindow::HideRateUsWidget() {
    setActive(rateUsWidget, false);
}

void GameWindow::OnButtonNextLevelClicked() {
    AudioSettings::PlaySound(SoundTypes::TapButton);
    if (GameController* controller = GameController::instance.get()) controller->LoadCurrentLevel();
}

// --- notices ---

void GameWindow::ShowNoInternetConnectionWidget() {
    setActive(noInternetConnectionWidget, true);
}

void GameWindow::CloseNoInternetConnectionWidget() {
    setActive(noInternetConnectionWidget, false);
}

}  // namespace pp
