#include "game/windows/level_collection_item.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "game/boot/audio_settings.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/locale/date_time_extensions.h"
#include "game/locale/locale_service.h"
#include "game/windows/level_flow.h"
#include "game/windows/level_list_widget.h"

namespace pp {

int LevelCollectionItem::s_choice = 0;

namespace {

void show(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}
template <class T>
void show(const Ref<T>& c, bool on) {
    if (T* t = c.get()) t->gameObject()->SetActive(on);
}
void setText(const Ref<Text>& t, const std::string& s) {
    if (Text* text = t.get()) text->text = s;
}

int orderedLevels() {
    return static_cast<int>(GameSettings::Instance().levelOrders.size());
}

// The player's levelCompleteCount and lastLoadedLevel (0 before the database is ready).
int completeCount() {
    UserTable* user = UserDBManager::user.get();
    return user ? user->Current().levelCompleteCount.GetValue() : 0;
}
int lastLoadedLevel() {
    UserTable* user = UserDBManager::user.get();
    return user ? user->Current().lastLoadedLevel.GetValue() : 0;
}

}  // namespace

void LevelCollectionItem::Awake() {
    if (Button* b = button.get())
        b->onClick.Add(this, &LevelCollectionItem::OnLoadLevelButtonClicked);
}

void LevelCollectionItem::OnEnable() {
    updateCurrent();
}

void LevelCollectionItem::Update() {
    TakeLoadedIcon();
}

bool LevelCollectionItem::TakeLoadedIcon() {
    if (!_iconLoad) return true;
    if (!_iconLoad->isDone()) return false;
    if (RawImage* icon = levelIconImage.get()) icon->texture = _iconLoad->texture();
    _iconLoad.reset();
    return true;
}

void LevelCollectionItem::showIcon(int levelNumber) {
    RawImage* icon = levelIconImage.get();
    if (!icon) return;
    // Asked before the old picture is let go: refilling a cell with its own level finds the
    // picture still held and keeps it without a blank frame.
    auto load = Texture::LoadAsync(fmt::format(IconPathFormat, levelNumber));
    icon->texture = load->isDone() ? load->texture() : Texture();
    _iconLoad = load->isDone() ? nullptr : std::move(load);
}

void LevelCollectionItem::updateCurrent() {
    const int c = completeCount();
    show(current, _level > 0 && _level <= c + 1 && lastLoadedLevel() == _level);
}

void LevelCollectionItem::SetData(const LevelCollectionData* data) {
    Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        t.GetChild(i)->gameObject()->SetActive(data != nullptr);
    _iconLoad.reset();
    if (!data) return;

    const int n = orderedLevels(), c = completeCount();
    const int l = _level = data->levelNumber;
    gameObject()->name = "Level " + std::to_string(l);
    _complete = false;
    if (l > n) {
        show(levelNumberText, true);
        setText(levelNumberText, ComingSoonText);
        show(levelNumberTextSmall, false);
        show(timerText, false);
        show(levelComplete, false);
        show(error, false);
        show(current, false);
        show(levelIconImage, false);
        show(activeObject, c >= n);
        show(deActiveObject, c < n);
        return;
    }
    const bool unlocked = l <= c + 1;
    const bool shown = data->isComplete && unlocked;
    _complete = shown;
    setText(levelNumberText, std::to_string(l));
    setText(levelNumberTextSmall, std::to_string(l));
    // Rounded to the nearest second, halves to the even one.
    setText(timerText, DateTimeExtensions::TimeSpanToString(
                           static_cast<int>(std::nearbyint(static_cast<double>(data->time)))));
    show(timerText, shown);
    if (shown) {
        show(levelIconImage, true);
        showIcon(GameSettings::Instance().levelOrders[static_cast<size_t>(l - 1)]);
        show(levelNumberText, false);
    } else {
        show(levelIconImage, false);
        show(levelNumberText, true);
    }
    show(levelComplete, shown);
    show(activeObject, unlocked && !data->isComplete);
    show(deActiveObject, !unlocked);
    show(current, unlocked && lastLoadedLevel() == l);
    show(error, !data->error.empty());
    setText(errorText, data->error.empty() ? "" : LocaleService::Instance().GetString(data->error));
}

const char* LevelCollectionItem::StateName() const {
    const int c = completeCount(), n = orderedLevels();
    if (_level > n) return c >= n ? "open" : "locked";
    if (_level > c + 1) return "locked";
    if (lastLoadedLevel() == _level) return "current";
    return _complete ? "complete" : "open";
}

void LevelCollectionItem::OnLoadLevelButtonClicked() {
    const int l = _level, n = orderedLevels(), c = completeCount();
    if ((l > 0 && l <= c + 1 && l <= n) || (c >= n && l > n)) {
        AudioSettings::PlaySound(SoundTypes::TapButton);
        const int choice = ++s_choice;
        // The wait runs on the list's panel, not on this cell: the list recycles a cell whose
        // row leaves view (a drag, a spring-back), which would stop a sequence of its own.
        LevelListWidget* widget = GetComponentInParent<LevelListWidget>();
        if (widget && LevelFlow::PreparePosition(l))
            widget->StartSequence(LoadWhenPrepared(widget, l, choice));
        else
            loadChosen(l);
        return;
    }
    AudioSettings::PlaySound(SoundTypes::ErrorElement);
}

void LevelCollectionItem::loadChosen(int position) {
    CloseLevelListWidget();
    LevelFlow::LoadPosition(position);
}

Sequence LevelCollectionItem::LoadWhenPrepared(Ref<LevelListWidget> list, int position,
                                               int choice) {
    // The list stays as it is while the level is read and its pictures are made, a few frames,
    // so the frame that builds the level neither reads nor rasterises; a worker slowed down
    // by a busy machine is waited for half a second at most. A later choice replaces this one;
    // closing the list drops it.
    for (int frame = 0; frame < kPrepareFrames && !LevelFlow::Prepared(); ++frame) {
        co_await WaitFrame{};
        if (!list.get() || choice != s_choice) co_return;
    }
    if (LevelListWidget* widget = list.get()) {
        widget->gameObject()->SetActive(false);
        LevelFlow::LoadPosition(position);
    }
}

void LevelCollectionItem::CloseLevelListWidget() {
    if (LevelListWidget* widget = GetComponentInParent<LevelListWidget>())
        widget->gameObject()->SetActive(false);
}

}  // namespace pp
