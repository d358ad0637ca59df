// The level list's rules on their own: the rows it builds, how a cell looks for the player's
// progress, what a tap on a cell does, and where the list jumps when it opens.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/engine_types.h"
#include "engine/log.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/db/user_complete_level_table.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/windows/collection_scroller.h"
#include "game/windows/level_collection_item.h"
#include "game/windows/level_flow.h"
#include "game/windows/level_list_widget.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

class LevelListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        RegisterEngineTypes();
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
        saved = GameSettings::Instance().levelOrders;
        LevelFlow::loadPosition = [this](int p) { loaded.push_back(p); };
    }
    void TearDown() override {
        GameSettings::Instance().levelOrders = saved;
        LevelFlow::loadPosition = nullptr;
    }
    void order(int n) {
        auto& o = GameSettings::Instance().levelOrders;
        o.clear();
        for (int i = 0; i < n; ++i) o.push_back(100 + i);  // level numbers differ from positions
    }
    UserRecord& player() { return UserDBManager::user->Current(); }

    // A cell with every part it switches, as the shipped template has them.
    LevelCollectionItem* makeCell() {
        GameObject* go = GameObject::Create("Cell", nullptr, true);
        auto* cell = go->AddComponent<LevelCollectionItem>();
        auto part = [&](const char* name) { return GameObject::Create(name, go, true); };
        cell->levelNumberText = part("Number")->AddComponent<Text>();
        cell->timerText = part("Time")->AddComponent<Text>();
        cell->errorText = part("ErrorText")->AddComponent<Text>();
        cell->levelComplete = part("Complete");
        cell->activeObject = part("Open");
        cell->deActiveObject = part("Locked");
        cell->current = part("Current");
        cell->error = part("Error");
        return cell;
    }

    World w;
    TempDataDir dir;
    std::vector<int> saved, loaded;
};

TEST_F(LevelListTest, RowsHoldThreeCellsAndOneExtraCellFollowsTheLastLevel) {
    struct Case {
        int levels, rows, lastRowCells;
    } cases[] = {{10, 4, 2}, {9, 4, 1}, {8, 3, 3}, {1, 1, 2}};
    for (const Case& c : cases) {
        order(c.levels);
        GameObject* go = GameObject::Create("List", nullptr, true);
        auto* scroller = go->AddComponent<CollectionScroller>();
        scroller->AddData();
        const auto& rows = scroller->data();
        ASSERT_EQ(static_cast<int>(rows.size()), c.rows) << c.levels;
        auto* last = dynamic_cast<LevelGroupCollectionData*>(rows.back().get());
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(static_cast<int>(last->levelCollectionDatas.size()), c.lastRowCells) << c.levels;
        EXPECT_EQ(last->levelCollectionDatas.back().levelNumber, c.levels + 1);
    }
}

TEST_F(LevelListTest, ACellShowsLockedOpenCurrentOrCompleteByTheRecordedProgress) {
    order(10);
    // Level 2 (number 101) won in 61.5 s; level 3 (102) recorded with time 0 and an error id.
    UserDBManager::userCompleteLevel->SetCompleteLevel(101, 61.5f, "");
    UserDBManager::userCompleteLevel->SetCompleteLevel(102, 0, "error_wrong_answer");
    player().levelCompleteCount = SafeInt(3);
    player().lastLoadedLevel = SafeInt(4);
    GameObject* go = GameObject::Create("List", nullptr, true);
    auto* scroller = go->AddComponent<CollectionScroller>();
    scroller->AddData();
    auto cellData = [&](int level) {
        auto* row =
            dynamic_cast<LevelGroupCollectionData*>(scroller->data()[(level - 1) / 3].get());
        return row->levelCollectionDatas[(level - 1) % 3];
    };
    LevelCollectionItem* cell = makeCell();

    struct Case {
        int level;
        const char* state;
        bool locked;
    } cases[] = {{1, "open", false},    {2, "complete", false}, {3, "complete", false},
                 {4, "current", false}, {5, "locked", true},    {11, "locked", true}};
    for (const Case& c : cases) {
        const LevelCollectionData d = cellData(c.level);
        cell->SetData(&d);
        EXPECT_STREQ(cell->StateName(), c.state) << c.level;
        EXPECT_EQ(cell->deActiveObject->activeSelf(), c.locked) << c.level;
    }
    const LevelCollectionData two = cellData(2);
    cell->SetData(&two);
    EXPECT_EQ(cell->timerText->text, "01:02") << "61.5 s rounds to the even second";
    EXPECT_TRUE(cell->levelComplete->activeSelf());
    EXPECT_FALSE(cell->levelNumberText->gameObject()->activeSelf()) << "the picture stands in";
    const LevelCollectionData three = cellData(3);
    cell->SetData(&three);
    EXPECT_TRUE(cell->error->activeSelf());
    EXPECT_FALSE(cell->errorText->text.empty());
    const LevelCollectionData extra = cellData(11);
    cell->SetData(&extra);
    EXPECT_EQ(cell->levelNumberText->text, "Coming soon!");
}

// The picture of a completed level is read off the main thread: the cell shows a plain tile
// until it is ready, then the picture; filling the cell again with the same level keeps it.
TEST_F(LevelListTest, ACompletedCellShowsATileUntilItsPictureIsReadThenThePicture) {
    GameSettings::Instance().levelOrders = {3, 1, 2};  // positions and level numbers differ
    UserDBManager::userCompleteLevel->SetCompleteLevel(3, 12, "");
    player().levelCompleteCount = SafeInt(1);
    LevelCollectionItem* cell = makeCell();
    cell->levelIconImage =
        GameObject::Create("Icon", cell->gameObject(), true)->AddComponent<RawImage>();
    LevelCollectionData first;
    first.levelNumber = 1;
    first.time = 12;
    first.isComplete = true;
    cell->SetData(&first);
    RawImage* icon = cell->levelIconImage.get();
    EXPECT_TRUE(icon->gameObject()->activeSelf());
    // The worker may already be done with so small a picture by the time the cell asks; while
    // it is not, the cell shows a tile.
    if (cell->iconLoading()) {
        EXPECT_FALSE(icon->texture) << "a tile while the picture is read";
    }
    for (int frame = 0; frame < 600 && cell->iconLoading(); ++frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w.Step(1.f / 60);
    }
    ASSERT_FALSE(cell->iconLoading());
    EXPECT_EQ(icon->texture.resourcePath(), "LevelIcons/Level0003") << "by level number";
    EXPECT_EQ(icon->texture.size(), (Vector2{256, 256}));
    const Texture shown = icon->texture;
    cell->SetData(&first);
    EXPECT_FALSE(cell->iconLoading());
    EXPECT_EQ(icon->texture, shown) << "no blank frame when a row is filled again";
}

TEST_F(LevelListTest, TappingLoadsUnlockedPositionsAndTheExtraCellOnlyWhenAllAreDone) {
    order(5);
    player().levelCompleteCount = SafeInt(2);
    GameObject* panel = GameObject::Create("Panel", nullptr, true);
    panel->AddComponent<LevelListWidget>();
    LevelCollectionItem* cell = makeCell();
    cell->transform().SetParent(panel);

    auto tap = [&](int level) {
        LevelCollectionData d;
        d.levelNumber = level;
        cell->SetData(&d);
        cell->OnLoadLevelButtonClicked();
    };
    tap(4);
    EXPECT_TRUE(loaded.empty()) << "position 4 is locked with two levels done";
    EXPECT_TRUE(panel->activeSelf()) << "the panel stays open";
    tap(6);
    EXPECT_TRUE(loaded.empty()) << "the extra cell waits for every level";
    tap(3);
    EXPECT_EQ(loaded, std::vector<int>{3});
    EXPECT_FALSE(panel->activeSelf()) << "choosing closes the list";

    panel->SetActive(true);
    player().levelCompleteCount = SafeInt(5);
    tap(6);
    EXPECT_EQ(loaded, (std::vector<int>{3, 6}));
}

// A chosen level is loaded once it is prepared (the list stays open meanwhile), or after the
// frames it may wait; a later choice replaces a waiting one, and closing the list drops it.
TEST_F(LevelListTest, AChosenLevelLoadsOnceItIsPreparedAndOnlyTheLastChoiceLoads) {
    order(5);
    player().levelCompleteCount = SafeInt(4);
    bool ready = false;
    std::vector<int> prepared;
    LevelFlow::preparePosition = [&](int p) { return prepared.push_back(p), true; };
    LevelFlow::prepared = [&] { return ready; };
    GameObject* panel = GameObject::Create("Panel", nullptr, true);
    panel->AddComponent<LevelListWidget>();
    LevelCollectionItem* a = makeCell();
    LevelCollectionItem* b = makeCell();
    a->transform().SetParent(panel);
    b->transform().SetParent(panel);
    LevelCollectionData d;
    d.levelNumber = 2;
    a->SetData(&d);
    d.levelNumber = 3;
    b->SetData(&d);

    a->OnLoadLevelButtonClicked();
    w.StepSeconds(0.1f);
    EXPECT_TRUE(loaded.empty()) << "not prepared yet";
    EXPECT_TRUE(panel->activeSelf()) << "the list stays while it is prepared";
    b->OnLoadLevelButtonClicked();
    ready = true;
    w.StepSeconds(0.1f);
    EXPECT_EQ(prepared, (std::vector<int>{2, 3}));
    EXPECT_EQ(loaded, std::vector<int>{3}) << "only the last choice";
    EXPECT_FALSE(panel->activeSelf());

    // A worker that never finishes is waited for a bounded number of frames.
    panel->SetActive(true);
    ready = false;
    a->OnLoadLevelButtonClicked();
    for (int i = 0; i <= LevelCollectionItem::kPrepareFrames && loaded.size() < 2; ++i)
        w.StepSeconds(1.f / 60);
    EXPECT_EQ(loaded, (std::vector<int>{3, 2}));

    // A drag that takes the chosen row out of view recycles its cell; the choice stays.
    panel->SetActive(true);
    ready = false;
    b->OnLoadLevelButtonClicked();
    b->gameObject()->SetActive(false);
    ready = true;
    w.StepSeconds(0.1f);
    EXPECT_EQ(loaded, (std::vector<int>{3, 2, 3}));
    b->gameObject()->SetActive(true);

    // Closing the list before the level is ready drops the choice.
    panel->SetActive(true);
    ready = false;
    b->OnLoadLevelButtonClicked();
    panel->SetActive(false);
    ready = true;
    w.StepSeconds(0.5f);
    EXPECT_EQ(loaded, (std::vector<int>{3, 2, 3}));
    LevelFlow::preparePosition = nullptr;
    LevelFlow::prepared = nullptr;
}

TEST(LevelListJump, TheCurrentRowComesToTheTopWithoutPassingTheLastFullScreen) {
    struct Case {
        int position, levels, row;
    } cases[] = {{1, 210, 0}, {4, 210, 1}, {200, 210, 66}, {209, 210, 67}, {3, 5, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LevelListWidget::JumpRow(c.position, c.levels), c.row)
            << c.position << " of " << c.levels;
}

}  // namespace
}  // namespace pp
