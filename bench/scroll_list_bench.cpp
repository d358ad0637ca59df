// Frame cost of the scrolling list: 1,000 rows of a button, an image and a text, scrolled by a
// drag and by inertia, as the level and shop lists are. Each iteration is one whole world
// frame (input, pointer routing, the list's update and its view recycling; no drawing).
// Counters: the views that exist (live and pooled) against the rows in view.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "engine/camera.h"
#include "engine/engine_types.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "engine/world.h"

namespace pp {
namespace {

class BenchRows : public Behaviour, public IScrollListDelegate {
  public:
    Ref<ScrollCellView> rowTemplate;
    int GetNumberOfCells(ScrollList&) override { return 1000; }
    float GetCellViewSize(ScrollList&, int) override { return 300; }
    ScrollCellView* GetCellView(ScrollList& list, int dataIndex, int) override {
        ScrollCellView* view = list.GetCellView(rowTemplate.get());
        if (Text* t = view->GetComponentInChildren<Text>(true)) t->text = std::to_string(dataIndex);
        return view;
    }
};

struct ListScene {
    World w;
    ScrollList* list = nullptr;
    ListScene() {
        Log::SetEcho(false);
        RegisterEngineTypes();
        EventSystem::Install(w);
        GameObject* root = GameObject::Create("List", nullptr, true);
        root->transform().SetSizeDelta({1000, 1600});
        root->AddComponent<RectMask>();
        GameObject* tpl = GameObject::Create("Row", root, true);
        tpl->AddComponent<Image>();
        tpl->AddComponent<Button>();
        auto* view = tpl->AddComponent<ScrollCellView>();
        GameObject* label = GameObject::Create("Label", tpl, true);
        label->AddComponent<Text>()->text.assign(1, '0');
        tpl->SetActive(false);
        list = root->AddComponent<ScrollList>();
        auto* rows = root->AddComponent<BenchRows>();
        rows->rowTemplate = view;
        list->SetDelegate(rows);
        list->ReloadData();
        w.Step(1.f / 60);
    }
};

void report(benchmark::State& state, ScrollList& list, int mostVisible, int mostAlive) {
    state.counters["visibleRows"] = mostVisible;
    state.counters["viewsAlive"] = mostAlive;
    state.counters["viewsOverVisible"] = mostAlive - mostVisible;
    state.counters["position"] = list.scrollPosition();
}

void track(ScrollList& list, int& mostVisible, int& mostAlive) {
    auto [first, last] = list.VisibleRange();
    mostVisible = std::max(mostVisible, last - first + 1);
    mostAlive = std::max(mostAlive, list.CreatedCellViewCount());
}

// The finger moves 40 units a frame, up and down over the list's whole height; the list
// follows it frame by frame.
void BM_ScrollListDragFrame(benchmark::State& state) {
    ListScene s;
    InputState& in = s.w.input();
    float y = -700, step = 40;
    in.InjectMouseMove(Camera::WorldToScreen({0, y}));
    in.InjectMouseButton(0, true);
    s.w.Step(1.f / 60);
    int visible = 0, alive = 0;
    for (auto _ : state) {
        y += step;
        if (y > 700 || y < -700) step = -step;
        in.InjectMouseMove(Camera::WorldToScreen({0, y}));
        s.w.Step(1.f / 60);
        track(*s.list, visible, alive);
    }
    report(state, *s.list, visible, alive);
}
BENCHMARK(BM_ScrollListDragFrame)->Unit(benchmark::kMicrosecond);

// Fling after fling: the list glides under inertia most frames, through all 1,000 rows.
void BM_ScrollListInertiaFrame(benchmark::State& state) {
    ListScene s;
    InputState& in = s.w.input();
    int visible = 0, alive = 0, frame = 0;
    for (auto _ : state) {
        if (s.list->velocity() == 0) {
            // A quick upward flick (or downward at the end) starts the next glide.
            const bool down = s.list->scrollPosition() >= s.list->ScrollSize() - 1;
            const float from = down ? 400 : -400, to = down ? -400 : 400;
            in.InjectMouseMove(Camera::WorldToScreen({0, from}));
            in.InjectMouseButton(0, true);
            s.w.Step(1.f / 60);
            for (int k = 1; k <= 4; ++k) {
                in.InjectMouseMove(Camera::WorldToScreen({0, from + (to - from) * k / 4}));
                s.w.Step(1.f / 60);
            }
            in.InjectMouseButton(0, false);
        }
        s.w.Step(1.f / 60);
        ++frame;
        track(*s.list, visible, alive);
    }
    report(state, *s.list, visible, alive);
    state.counters["frames"] = frame;
}
BENCHMARK(BM_ScrollListInertiaFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pp
