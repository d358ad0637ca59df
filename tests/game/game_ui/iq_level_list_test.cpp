// The IQ level list as shipped: one cell per rank of the table, the rank's texts, and the
// reached, current and locked looks for the player's completed levels.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/boot/iq_level_settings.h"
#include "game/db/user_complete_level_table.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_types.h"
#include "game/game_ui/iq_level_collection_item.h"
#include "game/game_ui/iq_level_presenter.h"
#include "game/windows/iq_collection_scroller.h"
#include "platform/system_language.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

class IQLevelList : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        SystemLanguage::Force("English");
        RegisterGameTypes();
        world = std::make_unique<World>();
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
        panel = Instantiate("Prefabs/IQLevelListWidget");
        ASSERT_NE(panel, nullptr);
        scroller = panel->GetComponentInChildren<IQCollectionScroller>(true);
        ASSERT_NE(scroller, nullptr);
    }
    void TearDown() override {
        world.reset();
        SystemLanguage::Force("");
    }

    void complete(int count) {
        for (int n = 1; n <= count; ++n)
            UserDBManager::userCompleteLevel->SetCompleteLevel(n, 3, "");
    }
    // A cell of the list's own template, filled with rank `index` of the loaded list.
    IQLevelCollectionItem* cellFor(int index) {
        if (!cell) {
            auto* tpl = scroller->viewPrefab.get();
            cell = dynamic_cast<IQLevelCollectionItem*>(scroller->scroller->GetCellView(tpl));
            cell->gameObject()->SetActive(true);
        }
        cell->SetData(scroller->data()[static_cast<size_t>(index)].get());
        return cell;
    }
    bool shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }

    TempDataDir dir;
    std::unique_ptr<World> world;
    GameObject* panel = nullptr;
    IQCollectionScroller* scroller = nullptr;
    IQLevelCollectionItem* cell = nullptr;
};

TEST_F(IQLevelList, TheListShowsTheTablesOwnRanksWithTheirTexts) {
    scroller->LoadData();
    IQLevelSettings& settings = IQLevelSettings::Instance();
    ASSERT_EQ(scroller->data().size(), settings.data.size());
    for (size_t i = 0; i < settings.data.size(); ++i) {
        auto* item = dynamic_cast<const IQLevelItemData*>(scroller->data()[i].get());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->level, &settings.data[i]) << "the entry itself, filled in place";
        EXPECT_EQ(item->level->levelIdx, static_cast<int>(i));
    }
    IQLevelCollectionItem* c = cellFor(3);
    const int requirement = settings.data[3].requirementLevelNumber;
    EXPECT_EQ(c->levelNumberText->text, "IQ level 4");
    EXPECT_EQ(c->levelNameText->text, "Observer");
    EXPECT_EQ(c->levelDescription->text, "From level " + std::to_string(requirement));
    EXPECT_EQ(c->levelRequirement->text,
              "Reach level " + std::to_string(requirement) + " to unlock");
    EXPECT_TRUE(c->activeIcon->sprite);
}

TEST_F(IQLevelList, CellsLookReachedCurrentOrLockedByThePlayersRank) {
    scroller->LoadData();
    // A new player is on the first rank; the next one is locked.
    EXPECT_STREQ(cellFor(0)->StateName(), "current");
    EXPECT_STREQ(cellFor(1)->StateName(), "locked");

    // Ranks start at levels 1, 2, 4, 6, 9, ...: five completed levels (the sixth being played)
    // reach rank 3. Skipped levels count in the player record but reach no rank, as on the
    // menu's card and the game window's bar.
    complete(5);
    UserDBManager::user->Current().levelCompleteCount = SafeInt(8);
    const char* expected[] = {"reached", "reached", "reached", "current", "locked", "locked"};
    for (int rank = 0; rank < 6; ++rank) {
        IQLevelCollectionItem* c = cellFor(rank);
        EXPECT_STREQ(c->StateName(), expected[rank]) << rank;
        const bool reached = rank <= 3;
        EXPECT_EQ(shown(c->activeObject), reached) << rank;
        EXPECT_EQ(shown(c->inactiveObject), !reached) << rank;
        EXPECT_EQ(shown(c->currentObject), rank == 3) << rank;
    }
}

}  // namespace
}  // namespace pp
