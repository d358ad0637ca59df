/*
 * Drives a scrolling list that builds views only for the rows in sight, using injected mouse input
 * and fixed steps of 1/60 s. The fixture puts the list and its delegate on one object; on reload
 * the list asks the delegate for the row count, heights and views, and the delegate gets each view
 * back from the list's own pool before binding it to a data index. Tests then either set the
 * position directly or press, move and release the pointer, one world step per action, and compare
 * position, visible range and view counts.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/camera.h"
#include "engine/engine_types.h"
#include "engine/input.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/world.h"

namespace pp {
namespace {

// Rows of one template, each with a button that records the data index it was tapped on.
class RowsDelegate : public Behaviour, public IScrollListDelegate {
  public:
    int rows = 1000;
    float rowHeight = 100;
    Ref<ScrollCellView> rowTemplate;
    std::vector<int> tapped;

    int GetNumberOfCells(ScrollList&) override { return rows; }
    float GetCellViewSize(ScrollList&, int) override { return rowHeight; }
    // The list hands out a new or recycled copy of the template, so everything that depends on the
    // row has to be set again here: the name and the click listener.
    ScrollCellView* GetCellView(ScrollList& list, int dataIndex, int) override {
        ScrollCellView* view = list.GetCellView(rowTemplate.get());
        view->gameObject()->name = "Row " + std::to_string(dataIndex);
        Button* b = view->GetComponent<Button>();
        // A recycled view still carries the listener of the row it showed before; without the
        // clear, one tap would record both the old and the new index.
        b->onClick.Clear();
        b->onClick.Add([this, dataIndex] { tapped.push_back(dataIndex); });
        return view;
    }
};

class ScrollListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterEngineTypes();
        EventSystem::Install(w);
        GameObject* root = GameObject::Create("List", nullptr, true);
        root->transform().SetSizeDelta({800, 1000});  // ten rows in view
        GameObject* tpl = GameObject::Create("RowTemplate", root, true);
        tpl->AddComponent<Image>();
        tpl->AddComponent<Button>();
        auto* view = tpl->AddComponent<ScrollCellView>();
        // The template is a child of the list itself, so it is switched off to keep it from
        // showing and taking taps as an extra row.
        tpl->SetActive(false);
        list = root->AddComponent<ScrollList>();
        rows = root->AddComponent<RowsDelegate>();
        rows->rowTemplate = view;
        // The delegate and its template must be in place before ReloadData, which fills the list
        // from them.
        list->SetDelegate(rows);
        list->ReloadData();
        w.Step(dt);
    }
    // Screen point of a world point (the list is centred: its top edge is at y = 500).
    static Vector2 screen(float x, float y) { return Camera::WorldToScreen({x, y}); }
    // The move is injected before the button so that the press lands at y; both are handled in the
    // same step.
    void press(float y) {
        w.input().InjectMouseMove(screen(0, y));
        w.input().InjectMouseButton(0, true);
        w.Step(dt);
    }
    // One step per call makes a run of calls a drag: 20 units a call is 1200 units per second at
    // this step.
    void moveTo(float y) {
        w.input().InjectMouseMove(screen(0, y));
        w.Step(dt);
    }
    void release() {
        w.input().InjectMouseButton(0, false);
        w.Step(dt);
    }
    // Counts views on show and in the pool together, so it grows only when recycling could not
    // serve a row.
    int liveViews() const { return list->CreatedCellViewCount(); }

    static constexpr float dt = 1.f / 60;
    World w;
    ScrollList* list = nullptr;
    RowsDelegate* rows = nullptr;
};

TEST_F(ScrollListTest, OnlyTheRowsInViewHaveViewsAndTheyAreRecycled) {
    EXPECT_EQ(list->ActiveCellViewCount(), 10);
    // 1000 rows of 100 units less the 1000 units in view leave a range of 99000.
    EXPECT_EQ(list->ScrollSize(), 1000 * 100 - 1000);
    std::set<ScrollCellView*> seen;
    // 37 shares no factor with the row height, so the positions fall at many different offsets
    // within a row. At 0 exactly ten rows fit; at 37 rows 0 to 10 show, which takes eleven views,
    // and the top of row 1 is at 500 - (100 - 37) = 437.
    for (float pos = 0; pos <= list->ScrollSize(); pos += 37) {
        list->SetScrollPosition(pos);
        auto [first, last] = list->VisibleRange();
        ASSERT_EQ(list->ActiveCellViewCount(), last - first + 1) << "at " << pos;
        for (int i = first; i <= last; ++i) {
            ScrollCellView* v = list->ActiveCellView(i);
            ASSERT_NE(v, nullptr);
            EXPECT_EQ(v->dataIndex, i);
            EXPECT_EQ(v->gameObject()->name, "Row " + std::to_string(i));
            // The row's top edge sits at its offset below the viewport's top.
            EXPECT_NEAR(v->transform().worldRect().yMax(), 500 - (i * 100 - pos), 0.01f);
            seen.insert(v);
        }
    }
    EXPECT_LE(liveViews(), 11) << "ten rows in view, one more while a row scrolls in";
    // Each created view was on show at some point, so none was made for nothing.
    EXPECT_EQ(static_cast<int>(seen.size()), liveViews());

    // Row 995 starts at 99500, past the last position of 99000.
    list->JumpToDataIndex(995);
    EXPECT_FLOAT_EQ(list->scrollPosition(), list->ScrollSize()) << "clamped at the end";
    list->JumpToDataIndex(40);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 4000);
    EXPECT_EQ(list->VisibleRange().first, 40);
}

TEST_F(ScrollListTest, ATapClicksTheRowUnderItAndADragScrollsWithoutClicking) {
    press(450);  // row 0 (top 500 .. 400)
    release();
    EXPECT_EQ(rows->tapped, std::vector<int>{0});

    press(350);  // row 1
    // The pointer climbs 300 units, which moves the content up and raises the position; the check
    // below asks only for more than 250 of them.
    for (float y = 350; y <= 650; y += 20) moveTo(y);
    release();
    EXPECT_EQ(rows->tapped, std::vector<int>{0}) << "a drag is not a tap";
    EXPECT_GT(list->scrollPosition(), 250);

    // Dragged 300 units and let go with speed: the list glides on, then stops.
    const float atRelease = list->scrollPosition();
    w.StepSeconds(0.2f, dt);
    EXPECT_GT(list->scrollPosition(), atRelease + 10);
    // The velocity has to reach exactly 0 rather than fade towards it, or the position could still
    // creep in the last half second.
    w.StepSeconds(5, dt);
    EXPECT_EQ(list->velocity(), 0);
    const float rest = list->scrollPosition();
    w.StepSeconds(0.5f, dt);
    EXPECT_EQ(list->scrollPosition(), rest);
}

TEST_F(ScrollListTest, PastTheStartTheListStretchesAndSpringsBack) {
    press(0);
    // Dragging down 400 units at half speed gives about -200, well inside the two loose bounds.
    for (float y = 0; y >= -400; y -= 40) moveTo(y);
    EXPECT_LT(list->scrollPosition(), -100) << "dragged past the start";
    EXPECT_GT(list->scrollPosition(), -400) << "at half speed";
    release();
    w.StepSeconds(0.5f, dt);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
}

TEST_F(ScrollListTest, TheWheelScrollsByStepsWithinTheRange) {
    w.input().InjectMouseMove(screen(0, 0));
    w.input().InjectMouseWheel({0, -2});
    w.Step(dt);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 2 * list->wheelStep);
    // Five steps back from two would end at minus three; the wheel stops at 0 and does not stretch
    // the list as a drag does.
    w.input().InjectMouseWheel({0, 5});
    w.Step(dt);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);

    // Outside the list's rectangle the wheel does nothing.
    w.input().InjectMouseMove(screen(0, 800));
    // The direction is forward, away from the clamped start, so a position still at 0 shows that
    // the wheel was ignored.
    w.input().InjectMouseWheel({0, -2});
    w.Step(dt);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
}

TEST_F(ScrollListTest, ReloadingWithFewerRowsKeepsNoStaleViews) {
    // Starts from position 50000, far beyond what three rows allow. Their 300 units fit in the
    // 1000 in view, so the range becomes 0, not -700.
    list->JumpToDataIndex(500);
    rows->rows = 3;
    list->ReloadData();
    EXPECT_EQ(list->ActiveCellViewCount(), 3);
    EXPECT_EQ(list->ScrollSize(), 0);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(list->ActiveCellView(i)->gameObject()->activeSelf());
    // Views no longer needed go back to the pool instead of being destroyed, so shown and pooled
    // add up to all created.
    EXPECT_EQ(list->PooledCellViewCount(), liveViews() - 3);
}

}  // namespace
}  // namespace pp
