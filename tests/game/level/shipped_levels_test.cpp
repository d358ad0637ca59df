#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "game/level/base_level.h"
#include "platform/gesture/drawing_area.h"
#include "support/dummy_audio.h"
#include "support/level_scene.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

// The levels the game ships, played through the controller with the shipped settings.
class ShippedLevelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseDummyAudioDriver();
        Log::SetEcho(false);
        RegisterGameTypes();
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
        scene = BuildLevelScene();
        scene.controller->onLevelComplete.Add([this] { ++completions; });
        scene.controller->onLevelLoadError.Add([this] { ++loadErrors; });
        world.Step(1.f / 60);
    }
    BaseLevel* level() { return scene.controller->currentLevel.get(); }
    DrawnTrigger* trigger(const std::string& path) {
        Transform* t = level()->transform().Find(path);
        return t ? t->gameObject()->GetComponent<DrawnTrigger>() : nullptr;
    }

    World world;
    TempDataDir dir;
    LevelScene scene;
    int completions = 0;
    int loadErrors = 0;
};

TEST_F(ShippedLevelsTest, TheOrderPlaysTheShippedLevelsAndTheFallbackExists) {
    const auto& orders = GameSettings::Instance().levelOrders;
    ASSERT_EQ(orders, (std::vector<int>{1, 2, 3, 4, 5}));
    for (int position = 1; position <= static_cast<int>(orders.size()); ++position) {
        scene.controller->LoadLevel(position);
        ASSERT_TRUE(level()) << "position " << position;
        EXPECT_EQ(level()->gameObject()->name, GameController::LevelName(orders[position - 1]));
        world.Step(1.f / 60);
        EXPECT_FALSE(level()->gestureTriggers().empty());
        for (auto& area : level()->drawDetectors())
            EXPECT_EQ(area->recognizer.get(), scene.recognizer);
    }
    EXPECT_EQ(loadErrors, 0);
    scene.controller->LoadLevel(static_cast<int>(orders.size()) + 1);
    ASSERT_TRUE(level());
    EXPECT_EQ(level()->gameObject()->name, "Level0000");
    world.Step(1.f / 60);
    EXPECT_EQ(scene.recognizer->patterns.at(0).id, "smile");
}

TEST_F(ShippedLevelsTest, ChainLevelIsWonOnlyWithTheRevealedTrigger) {
    scene.controller->LoadLevel(1);
    world.Step(1.f / 60);
    ASSERT_EQ(level()->gestureTriggers().size(), 2u);
    DrawnTrigger* wheel = trigger("Bicycle/WheelTrigger");
    ASSERT_TRUE(wheel);
    EXPECT_FALSE(wheel->gameObject()->activeInHierarchy());

    // Hidden at the start, the wheel's drawing area was not configured by the level: it brings
    // its own recogniser with the pattern it needs.
    auto* wheelArea = wheel->GetComponentInChildren<DrawingArea>(true);
    ASSERT_TRUE(wheelArea->recognizer);
    EXPECT_NE(wheelArea->recognizer.get(), scene.recognizer);
    EXPECT_EQ(wheelArea->recognizer->patterns.at(0).id, "circle");
    EXPECT_EQ(trigger("Boat/SailTrigger")->GetComponentInChildren<DrawingArea>()->recognizer.get(),
              scene.recognizer);

    trigger("Boat/SailTrigger")->SetComplete();
    world.StepSeconds(1.1f);
    EXPECT_FALSE(level()->transform().Find("Boat")->gameObject()->activeSelf());
    EXPECT_TRUE(wheel->gameObject()->activeInHierarchy());
    EXPECT_FALSE(level()->complete);

    wheel->SetComplete();
    world.Step(1.f / 60);
    EXPECT_TRUE(level()->complete);
    EXPECT_EQ(completions, 1);
}

TEST_F(ShippedLevelsTest, CounterLevelLightsTheStarWithBothPlanks) {
    scene.controller->LoadLevel(2);
    world.StepFrames(2);
    GameObject* star = level()->transform().Find("Picture/Star")->gameObject();
    trigger("RailTrigger")->SetComplete();
    EXPECT_FALSE(star->activeSelf());
    EXPECT_FALSE(level()->complete);
    trigger("DeckTrigger")->SetComplete();
    EXPECT_TRUE(star->activeSelf());
    EXPECT_TRUE(level()->complete);
}

TEST_F(ShippedLevelsTest, AnyLevelIsWonByEitherRoof) {
    for (const char* path : {"OpenRoofTrigger", "ClosedRoofTrigger"}) {
        scene.controller->LoadLevel(3);
        world.Step(1.f / 60);
        trigger(path)->SetComplete();
        EXPECT_TRUE(level()->complete) << path;
        world.Step(1.f / 60);
    }
    EXPECT_EQ(completions, 2);
}

TEST_F(ShippedLevelsTest, DrawingTheRoofWinsTheHouse) {
    scene.controller->LoadLevel(3);
    world.StepFrames(2);
    Transform& roof = level()->transform().Find("OpenRoofTrigger")->gameObject()->transform();
    // The roof's path across the trigger's rectangle, as the pencil draws it, in screen pixels.
    auto screenAt = [&](float u, float v) {
        Rect r = roof.worldRect();
        return Camera::WorldToScreen({r.x + u * r.width, r.y + v * r.height});
    };
    InputState& in = world.input();
    in.InjectMouseMove(screenAt(0.02f, 0.02f));
    world.Step(1.f / 60);
    in.InjectMouseButton(0, true);
    world.Step(1.f / 60);
    const int steps = 24;
    for (int i = 1; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        float u = 0.02f + 0.96f * t;
        float v = 0.02f + 0.96f * (1 - std::abs(2 * t - 1));
        in.InjectMouseMove(screenAt(u, v));
        world.Step(1.f / 60);
    }
    in.InjectMouseButton(0, false);
    world.StepFrames(2);
    EXPECT_TRUE(level()->complete);
    EXPECT_TRUE(level()->transform().Find("Picture/Roof")->gameObject()->activeSelf());
    EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace pp
