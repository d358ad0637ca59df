#include "game/windows/level_list_widget.h"

#include <algorithm>
#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ui/prefetch_rasters.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "game/boot/game_settings.h"
#include "game/locale/localized_item.h"
#include "game/windows/level_collection_item.h"
#include "game/windows/level_flow.h"

namespace pp {
namespace {

// Frames the cells' pictures are waited for at most (the workers of a busy machine).
constexpr int kPictureFrames = 120;
// Texts laid out and rasterised a frame.
constexpr size_t kTextsAFrame = 4;

}  // namespace

int LevelListWidget::JumpRow(int position, int orderedLevels) {
    // Integer division truncates towards zero, as the rule wants for small positions.
    return std::max((std::min(position, orderedLevels - RowsBeforeEnd) - 1) / 3, 0);
}

void LevelListWidget::JumpToOpeningRow() {
    ScrollList* list = scroller.get();
    if (!list) return;
    const int n = static_cast<int>(GameSettings::Instance().levelOrders.size());
    list->JumpToDataIndex(JumpRow(LevelFlow::CurrentPosition(), n), 0, true);
}

void LevelListWidget::OnEnable() {
    JumpToOpeningRow();
    // Open: what was kept for the opening goes the way of anything drawn.
    ++_preparation;
    _openingHold.reset();
}

Sequence LevelListWidget::PrepareToOpen(Ref<LevelListWidget> widget, int framesFirst) {
    LevelListWidget* w = widget.get();
    if (!w) co_return;
    const int run = ++w->_preparation;
    // The widget, while this run may go on: not destroyed, not opened, not superseded.
    auto current = [&widget, run]() -> LevelListWidget* {
        LevelListWidget* p = widget.get();
        return p && p->_preparation == run && !p->gameObject()->activeSelf() ? p : nullptr;
    };
    for (int i = 0; i < framesFirst; ++i) co_await WaitFrame{};
    if (!(w = current())) co_return;
    w->JumpToOpeningRow();
    PrefetchShownRasters(w->gameObject()->world(), *w->gameObject());
    for (LocalizedItem* item : w->GetComponentsInChildren<LocalizedItem>(true))
        item->ApplyBeforeWaking();
    // The icons are read by the picture worker, the rasters made by the raster worker.
    for (int frame = 0; frame < kPictureFrames; ++frame) {
        co_await WaitFrame{};
        if (!(w = current())) co_return;
        bool iconsRead = true;
        for (LevelCollectionItem* cell : w->GetComponentsInChildren<LevelCollectionItem>(true))
            iconsRead = cell->TakeLoadedIcon() && iconsRead;
        if (KeepShownRasters(w->gameObject()->world(), *w->gameObject()) && iconsRead) break;
    }
    auto hold = std::make_shared<int>(0);
    HoldReadyToShow(w->gameObject()->world(), *w->gameObject(), hold);
    w->_openingHold = std::move(hold);

    std::vector<Ref<Text>> texts;
    for (Text* t : w->GetComponentsInChildren<Text>(true))
        if (DrawsOnceShown(*t, *w->gameObject())) texts.emplace_back(t);
    for (size_t i = 0; i < texts.size(); i += kTextsAFrame) {
        co_await WaitFrame{};
        if (!current()) co_return;
        for (size_t k = i; k < std::min(texts.size(), i + kTextsAFrame); ++k)
            if (Text* t = texts[k].get())
                t->PrepareRasters(Camera::CanvasScale(t->gameObject()->world()));
    }
}

}  // namespace pp
