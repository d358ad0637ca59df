// The pencil skins manager against a real player database: what a new player owns, what a
// stored record restores, what a tap and a paid video change, and what is written back.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_types.h"
#include "game/game_ui/pencil_skin_item.h"
#include "game/game_ui/pencil_skins_manager.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

constexpr int SkinCount = 6;

class PencilSkins : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetEcho(false);
        RegisterGameTypes();
        world = std::make_unique<World>();
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
        items.clear();
        GameObject* root = GameObject::Create("Skins", nullptr, true);
        manager = root->AddComponent<PencilSkinsManager>();
        GameObject* pencil = GameObject::Create("Pencil", root, true);
        pencilImage = pencil->AddComponent<Image>();
        manager->mainPencilImage = pencilImage;
        for (int id = 0; id < SkinCount; ++id) {
            GameObject* cell = GameObject::Create("Skin" + std::to_string(id), root, true);
            auto* item = cell->AddComponent<PencilSkinItem>();
            for (auto* back : {&item->closedBack, &item->openBack, &item->equipedBack})
                *back = GameObject::Create("Back", cell, true);
            item->skinImage = GameObject::Create("Image", cell, true)->AddComponent<Image>();
            // Skin i is 100 + 10 i wide, 200 tall, and sits i * 4 to the right.
            item->SetData(PencilData{id, Sprite(), 100.f + 10 * id, 200, 4.f * id});
            item->Init(id, Sprite(), manager, item->Data().width, item->Data().height);
            items.emplace_back(item);
        }
    }
    void TearDown() override { world.reset(); }

    UserRecord& player() { return UserDBManager::user->Current(); }
    void Store(std::optional<std::string> opened, int equipped) {
        player().openPencilsId = std::move(opened);
        player().equipedPencilId = equipped;
        player().Save();
    }
    std::vector<PencilSkinState> States() const {
        std::vector<PencilSkinState> s;
        for (auto& i : items) s.push_back(i->State());
        return s;
    }
    PencilSkinItem* Item(int id) { return items[id].get(); }

    TempDataDir dir;
    std::unique_ptr<World> world;
    PencilSkinsManager* manager = nullptr;
    Image* pencilImage = nullptr;
    std::vector<Ref<PencilSkinItem>> items;
};

using S = PencilSkinState;
constexpr S C = S::Closed, O = S::Opened, E = S::Equiped;

TEST_F(PencilSkins, WhatInitRestoresFromThePlayerRecord) {
    struct Case {
        const char* name;
        std::optional<std::string> opened;
        int equipped;
        bool openAll;
        std::vector<S> states;
        std::string storedAfter;
        int equippedAfter;
    } cases[] = {
        {"new player", std::nullopt, 0, false, {E, C, C, C, C, C}, "0", 0},
        {"new player, all open", std::nullopt, 0, true, {E, O, O, O, O, O}, "0,1,2,3,4,5", 0},
        {"0 and 3, 3 equipped", "0,3", 3, false, {O, C, C, E, C, C}, "0,3", 3},
        // A table shortened since: id 9 has no skin and is dropped on the next save.
        {"unknown id skipped", "0,9,2", 2, false, {O, C, E, C, C, C}, "0,2", 2},
        // The equipped skin is not among the opened ones: nothing unpaid is given, 0 draws.
        {"equipped not opened", "0,1", 4, false, {E, O, C, C, C, C}, "0,1", 0},
        {"equipped unknown", "0,1", 12, false, {E, O, C, C, C, C}, "0,1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Store(c.opened, c.equipped);
        manager->openAllSkins = c.openAll;
        manager->Init(items);
        EXPECT_EQ(States(), c.states);
        EXPECT_EQ(player().openPencilsId.value_or(""), c.storedAfter);
        EXPECT_EQ(player().equipedPencilId, c.equippedAfter);
    }
}

TEST_F(PencilSkins, TappingAnOpenedSkinEquipsItAndMovesThePencilByTheDifference) {
    Store("0,2,5", 2);
    manager->Init(items);
    // Init equips 2 without taking 0's offset away: the pencil rests at 2's deltaX.
    EXPECT_FLOAT_EQ(pencilImage->transform().localPosition().x, 8);
    Item(5)->PressOnPencilImage();
    EXPECT_EQ(States(), (std::vector<S>{O, C, O, C, C, E}));
    EXPECT_FLOAT_EQ(pencilImage->transform().localPosition().x, 20);
    EXPECT_EQ(pencilImage->transform().size(), (Vector2{150, 200}));
    EXPECT_EQ(player().equipedPencilId, 5);

    // The equipped one again: nothing moves, nothing is written.
    Item(5)->PressOnPencilImage();
    EXPECT_FLOAT_EQ(pencilImage->transform().localPosition().x, 20);
    EXPECT_EQ(player().equipedPencilId, 5);
}

TEST_F(PencilSkins, APaidVideoOpensTheSkinTappedLastAndEquipsIt) {
    manager->Init(items);
    Log::ClearHistory();
    // No game window here: the tap asks for a video that cannot start, the skin stays closed.
    Item(3)->PressOnPencilImage();
    Item(4)->PressOnPencilImage();
    EXPECT_EQ(Item(4)->State(), C);
    ASSERT_EQ(manager->NextPencilToOpen(), Item(4));
    manager->OpenPencil();
    EXPECT_EQ(States(), (std::vector<S>{O, C, C, C, E, C}));
    EXPECT_EQ(player().openPencilsId.value_or(""), "0,4");
    EXPECT_EQ(player().equipedPencilId, 4);
    EXPECT_EQ(manager->NextPencilToOpen(), nullptr);

    // A second reward with nothing waiting changes nothing.
    manager->OpenPencil();
    EXPECT_EQ(player().openPencilsId.value_or(""), "0,4");
    bool logged = false;
    for (auto& line : Log::Last(10))
        logged |= line.find("NextPencilToOpen is Null") != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace pp
