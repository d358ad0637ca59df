/*
 * Plays small levels assembled in code and checks how a level starts, hands out hints, runs its
 * tutorial hand and decides that it is won. Each test builds an inactive root, adds triggers to
 * it, then activates it and steps a frame so that the level starts with everything in place.
 * Completing triggers marks the level complete at once, while the controller hears of it a frame
 * later, which is why many checks come in pairs around a step. Settings, the controller and its
 * completion counter are shared through the fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "game/level/base_level.h"
#include "game/level/changer.h"
#include "platform/gesture/drawing_area.h"
#include "support/dummy_audio.h"
#include "support/game_world.h"
#include "support/level_scene.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

// A level built in code under the game window's level container: a root with BaseLevel and
// drawn triggers, each with a drawing area below it.
class BaseLevelTest : public GameWorldTest {
  protected:
    // The order has three positions, so 99 lies past its end while still being the current
    // position, which the tutorial tests compare with their own tutorial count. The fallback level
    // loaded there is destroyed and a frame is stepped, so only the test's own level remains.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartGameWorld({.playerDatabase = true}));
        GameSettings::Instance().levelOrders = {1, 2, 3};
        GameSettings::Instance().tutorialLevelCount = 2;
        scene.controller->onLevelComplete.Add([this] { ++completions; });
        world.Step(1.f / 60);
        // A position past the tutorial ones (beyond the order: the fallback level, which the
        // tests replace with their own).
        scene.controller->LoadLevel(99);
        if (BaseLevel* fallback = scene.controller->currentLevel.get())
            Destroy(fallback->gameObject());
        world.Step(1.f / 60);
    }

    // The root stays inactive while it is being filled. The test must activate it after the last
    // trigger is added, because the level collects its triggers and drawing areas when it starts.
    BaseLevel* makeLevel(BaseLevel::CompleteTypes type) {
        root = GameObject::Create("Level", scene.levelContainer, true);
        root->SetActive(false);
        auto* level = root->AddComponent<BaseLevel>();
        level->completeType = type;
        level->gesturePatterns = {GesturePattern{"line", {}}, GesturePattern{"circle", {}}};
        return level;
    }
    // Needs makeLevel first, as the trigger is parented to its root. The drawing area sits on a
    // child object, so the level has to search below the trigger to find it.
    TestDrawnTrigger* addTrigger(const std::string& name, bool active = true) {
        GameObject* go = GameObject::Create(name, root, true);
        go->SetActive(active);
        auto* t = go->AddComponent<TestDrawnTrigger>();
        GameObject::Create("Area", go, true)->AddComponent<DrawingArea>();
        return t;
    }

    GameObject* root = nullptr;
    int completions = 0;
};

TEST_F(BaseLevelTest, StartHandsPatternsAndScoreToActiveDrawingAreasOnly) {
    GameSettings::Instance().scoreToAccept = 0.55f;
    BaseLevel* level = makeLevel(BaseLevel::CompleteTypes::All);
    TestDrawnTrigger* visible = addTrigger("Visible");
    TestDrawnTrigger* hidden = addTrigger("Hidden", false);
    auto* hiddenArea = hidden->GetComponentInChildren<DrawingArea>(true);
    // Differs from the 0.55 in the settings, so an unwanted overwrite would show.
    hiddenArea->scoreToAccept = 0.9f;
    root->SetActive(true);
    world.Step(1.f / 60);

    ASSERT_EQ(scene.recognizer->patterns.size(), 2u);
    EXPECT_EQ(scene.recognizer->patterns[1].id, "circle");
    ASSERT_EQ(level->drawDetectors().size(), 1u);
    auto* area = visible->GetComponentInChildren<DrawingArea>();
    EXPECT_EQ(area->recognizer.get(), scene.recognizer);
    EXPECT_FLOAT_EQ(area->scoreToAccept, 0.55f);
    EXPECT_EQ(level->gestureTriggers().size(), 2u) << "inactive triggers are collected too";
    EXPECT_FLOAT_EQ(hiddenArea->scoreToAccept, 0.9f) << "an inactive area keeps its own values";
    EXPECT_EQ(hiddenArea->recognizer.get(), nullptr);

    visible->SetComplete();
    // Activated only after the start: the trigger counts towards the win because it was collected
    // while inactive, but its area was not, so completing the level leaves that area enabled.
    hidden->gameObject()->SetActive(true);
    hidden->SetComplete();
    EXPECT_TRUE(level->complete);
    EXPECT_FALSE(area->enabled());
    EXPECT_TRUE(hiddenArea->enabled()) << "only the areas collected at the start are disabled";
}

TEST_F(BaseLevelTest, AllNeedsTheTriggerAChangerRevealed) {
    BaseLevel* level = makeLevel(BaseLevel::CompleteTypes::All);
    TestDrawnTrigger* first = addTrigger("First");
    TestDrawnTrigger* second = addTrigger("Second", false);
    GameObject* changerObject = GameObject::Create("Reveal", root, true);
    // Once the first trigger completes, the changer waits half a second and then activates the
    // second. The one-second step below covers that delay with room to spare.
    auto* changer = changerObject->AddComponent<Changer>();
    changer->waitForTriggers = {first};
    changer->needToShow = {second->gameObject()};
    changer->delay = 0.5f;
    root->SetActive(true);
    world.Step(1.f / 60);

    first->SetComplete();
    world.StepSeconds(1.f);
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_FALSE(level->complete) << "the revealed trigger still has to be drawn";
    EXPECT_EQ(completions, 0);

    // The level is complete within this call, before any frame passes; only the report to the
    // controller waits.
    second->SetComplete();
    EXPECT_TRUE(level->complete);
    EXPECT_TRUE(Log::Contains("Level Complete"));
    EXPECT_EQ(completions, 0) << "the controller hears of it one frame later";
    world.Step(1.f / 60);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(scene.controller->gameState, GameStates::AfterGame);
}

TEST_F(BaseLevelTest, AnyWinsOnTheFirstTriggerAndTwoCompletionsReportOnce) {
    BaseLevel* level = makeLevel(BaseLevel::CompleteTypes::Any);
    TestDrawnTrigger* a = addTrigger("A");
    TestDrawnTrigger* b = addTrigger("B");
    // Never completed, which shows that one trigger is enough for this type.
    addTrigger("C");
    root->SetActive(true);
    world.Step(1.f / 60);
    a->SetComplete();
    b->SetComplete();  // same frame
    EXPECT_TRUE(level->complete);
    world.StepFrames(5);
    EXPECT_EQ(completions, 1);
}

TEST_F(BaseLevelTest, LevelDestroyedBeforeTheDelayedReportIsNotCompleted) {
    makeLevel(BaseLevel::CompleteTypes::Any);
    TestDrawnTrigger* a = addTrigger("A");
    root->SetActive(true);
    world.Step(1.f / 60);
    a->SetComplete();
    // The level is already complete here but its report is still waiting for the next frame, so
    // destroying the root has to cancel it.
    Destroy(root);
    world.StepFrames(3);
    EXPECT_EQ(completions, 0);
}

TEST_F(BaseLevelTest, PlayerHintsCountOncePerCallEvenWithNothingLeft) {
    BaseLevel* level = makeLevel(BaseLevel::CompleteTypes::All);
    TestDrawnTrigger* a = addTrigger("A");
    TestDrawnTrigger* b = addTrigger("B");
    root->SetActive(true);
    world.Step(1.f / 60);
    a->SetComplete();
    // False marks a hint asked for by the player, which raises the controller's count; the
    // tutorial asks with true.
    level->ShowHint(false);
    EXPECT_EQ(scene.controller->hintUsed, 1);
    EXPECT_EQ(a->showHintCalls, 0) << "complete triggers are not asked";
    EXPECT_EQ(b->showHintCalls, 1);
    b->SetComplete();
    // Nothing is left to draw, yet this call still takes the count from 1 to 2. The next one
    // passes true and leaves it there.
    level->ShowHint(false);
    level->ShowHint(true);
    EXPECT_EQ(scene.controller->hintUsed, 2);
}

TEST_F(BaseLevelTest, TutorialWalksTheHandAlongTheHintPointsUntilTheLevelIsWon) {
    // The current position is 99, so a count of 99 just includes it; the test after this one uses
    // 98 and gets no tutorial.
    GameSettings::Instance().tutorialLevelCount = 99;
    GameSettings::Instance().handSpeed = 600;
    BaseLevel* level = makeLevel(BaseLevel::CompleteTypes::All);
    TestDrawnTrigger* a = addTrigger("A");
    // Two stretches, 100 units to the right and then 50 up, so x alone shows progress on the first
    // and y shows the turn onto the second.
    a->hintPoints = {{0, 0, 0}, {100, 0, 0}, {100, 50, 0}};
    root->SetActive(true);
    world.Step(1.f / 60);  // level start: a tutorial position

    world.StepFrames(2);
    EXPECT_EQ(a->showHintCalls, 0);
    world.Step(1.f / 60);
    ASSERT_EQ(a->hintRequests, (std::vector<bool>{true})) << "after three frames, hidden";
    Transform* hand = root->transform().Find("TutorialHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->gameObject()->activeSelf());
    EXPECT_FALSE(scene.tutorialHand->activeSelf()) << "the template stays as it is";

    EXPECT_NEAR(hand->localPosition().x, 0.f, 0.01f) << "placed on the first point";
    world.Step(1.f / 60);
    // 600 units per second: 10 per frame along the first stretch.
    EXPECT_NEAR(hand->localPosition().x, 10.f, 0.01f);
    // With the frame above this makes eleven moves of 10 units, 110 in all, which is past the 100
    // units of the first stretch.
    world.StepFrames(10);
    EXPECT_NEAR(hand->localPosition().x, 100.f, 0.01f);
    EXPECT_GT(hand->localPosition().y, 0.f) << "on to the next point";

    // Player hints after the tutorial built them show nothing new.
    level->ShowHint(false);
    EXPECT_EQ(a->hintRequests.size(), 1u);

    // Held through a Ref because the object is about to be destroyed: the Ref then tests false,
    // where the raw transform pointer would dangle.
    Ref<GameObject> handRef = hand->gameObject();
    a->SetComplete();
    world.StepFrames(3);
    EXPECT_FALSE(handRef) << "the hand copy goes when the level is won";
}

TEST_F(BaseLevelTest, NoTutorialBeyondTheTutorialPositions) {
    // One less than the current position 99.
    GameSettings::Instance().tutorialLevelCount = 98;
    makeLevel(BaseLevel::CompleteTypes::All);
    TestDrawnTrigger* a = addTrigger("A");
    root->SetActive(true);
    world.StepFrames(10);
    EXPECT_EQ(a->showHintCalls, 0);
    EXPECT_EQ(root->transform().Find("TutorialHand"), nullptr);
}

TEST_F(BaseLevelTest, CalcLevelCenterCentresTheImagesVertically) {
    BaseLevel* level = makeLevel(BaseLevel::CompleteTypes::All);
    root->transform().SetSize({1080, 1920});
    GameObject* top = GameObject::Create("Top", root, true);
    top->AddComponent<Image>();
    top->transform().SetSize({100, 200});
    top->transform().SetAnchoredPosition({0, 400});  // spans 300..500
    GameObject* low = GameObject::Create("Low", root, true);
    low->SetActive(false);  // inactive images count too
    low->AddComponent<Image>();
    low->transform().SetSize({100, 100});
    low->transform().SetAnchoredPosition({0, -100});  // spans -150..-50
    root->SetActive(true);
    // The middle of the combined span is (500 + -150) / 2 = 175 above the centre.
    level->CalcLevelCenter();
    // top 500, bottom -150: the root moves down by 175.
    EXPECT_NEAR(root->transform().position().y, -175.f, 0.01f);
    EXPECT_NEAR(root->transform().localPosition().z, 0.f, 0.001f);
}

}  // namespace
}  // namespace pp
