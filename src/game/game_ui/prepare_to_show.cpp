/*
 * Spreads the cost of a widget's first drawing over the frames before it opens: texts and pictures
 * are started together, then the rasters follow singly.
 */
#include "game/game_ui/prepare_to_show.h"

#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/ui/prefetch_rasters.h"
#include "engine/ui/text.h"
#include "game/locale/localized_item.h"

namespace pp {

Sequence PrepareWidgetToShow(Ref<GameObject> widget, int framesFirst) {
    for (int i = 0; i < framesFirst; ++i) co_await WaitFrame{};
    GameObject* root = widget.get();
    if (!root) co_return;
    // The strings must be in place first, or the rasters below would be made for the wrong text.
    for (LocalizedItem* item : root->GetComponentsInChildren<LocalizedItem>(true))
        item->ApplyBeforeWaking();
    PrepareToShow(root->world(), *root);
    // Kept as references because a text may be destroyed during the waits.
    std::vector<Ref<Text>> texts;
    for (Text* t : root->GetComponentsInChildren<Text>(true)) texts.emplace_back(t);
    for (const Ref<Text>& text : texts) {
        co_await WaitFrame{};
        if (Text* t = text.get()) t->PrepareRasters(Camera::CanvasScale(t->gameObject()->world()));
    }
}

}  // namespace pp
