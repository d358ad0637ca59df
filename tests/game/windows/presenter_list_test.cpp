/*
 * Runs a scroll list fed by a presenter: the presenter makes numbered records, the scroller passes
 * them to the list, and cells made from an inactive template show them. A record's value is ten
 * times its index, so a cell holding the wrong record is noticed. The fixture links list,
 * scroller, presenter and template and steps the world once before a test calls LoadData.
 */
#include <gtest/gtest.h>

#include "engine/engine_types.h"
#include "engine/log.h"
#include "engine/type_registry.h"
#include "engine/world.h"
#include "game/windows/iq_collection_scroller.h"

namespace pp {
namespace {

struct NumberData : AbstractScrollableItemData {
    explicit NumberData(int v) : value(v) {}
    int value;
};

class NumberPresenter : public AbstractScrollablePresenter {
  public:
    int count = 40;
    ScrollableItems LoadData() override {
        ScrollableItems out;
        for (int i = 0; i < count; ++i) out.push_back(std::make_shared<NumberData>(i * 10));
        return out;
    }
};

class NumberItem : public AbstractScrollableItem {
  public:
    int shown = -1;
    // The cast is unchecked; it holds because the only presenter here produces nothing but
    // NumberData.
    void SetData(const AbstractScrollableItemData* data) override {
        shown = static_cast<const NumberData*>(data)->value;
    }
};

class PresenterListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterEngineTypes();
        TypeRegistry::Get().Component<NumberItem>("NumberItem");
        GameObject* root = GameObject::Create("ShopList", nullptr, true);
        root->transform().SetSizeDelta({800, 900});  // three cells of 300
        GameObject* tpl = GameObject::Create("Item", root, true);
        // The template is inactive, so a cell made from it has to be switched on, which the first
        // test checks through activeSelf.
        tpl->SetActive(false);
        list = root->AddComponent<ScrollList>();
        scroller = root->AddComponent<IQCollectionScroller>();
        presenter = root->AddComponent<NumberPresenter>();
        scroller->scroller = list;
        scroller->presenter = presenter;
        scroller->viewPrefab = tpl->AddComponent<NumberItem>();
        w.Step(1.f / 60);
    }
    World w;
    ScrollList* list = nullptr;
    IQCollectionScroller* scroller = nullptr;
    NumberPresenter* presenter = nullptr;
};

TEST_F(PresenterListTest, CellsShowThePresentersRecordsByIndex) {
    scroller->LoadData();
    EXPECT_EQ(list->NumberOfCells(), 40);
    // 40 cells of 300 give 12000, so no spacing or padding is added.
    EXPECT_FLOAT_EQ(list->ContentSize(), 40 * 300);
    list->JumpToDataIndex(20);
    for (int i = 20; i <= 22; ++i) {
        auto* item = dynamic_cast<NumberItem*>(list->ActiveCellView(i));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->shown, i * 10);
        EXPECT_EQ(item->gameObject()->name, "[Item] " + std::to_string(i));
        EXPECT_TRUE(item->gameObject()->activeSelf());
    }

    // Loading again asks the presenter again and starts from the top.
    presenter->count = 2;
    // Two records fill 600 of the 900 high view, so the earlier jump to index 20 must not survive
    // the reload.
    scroller->LoadData();
    EXPECT_EQ(list->NumberOfCells(), 2);
    EXPECT_EQ(list->scrollPosition(), 0);
}

TEST_F(PresenterListTest, WithoutAViewTheCellsStayEmptyAndTheListSaysSo) {
    scroller->viewPrefab = nullptr;
    // Cleared so that the message found below can only come from this load.
    Log::ClearHistory();
    scroller->LoadData();
    EXPECT_EQ(list->NumberOfCells(), 40);
    // The cell count comes from the records, so it stays 40 although no view could be made.
    EXPECT_EQ(list->ActiveCellViewCount(), 0);
    EXPECT_TRUE(Log::Contains("ShopList GetCellView cellView is null"));
}

}  // namespace
}  // namespace pp
