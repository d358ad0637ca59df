/*
 * Drives a running game window through its buttons, the controller, the player's key table and the
 * stroke line's event, and checks the captions, shroud, pencil, level list and advert requests
 * that result. The fixture has stepped one frame before a test begins; startPlaying then waits for
 * the first level and clears the event list, so later events belong to the test's own actions.
 * Positions in the level order and level numbers are different things, and several checks rest on
 * that difference. The last test leaves the fixture aside and examines the shipped prefab.
 */
#include "game/drawing/line_draw.h"
#include "game_window_fixture.h"

namespace pp {
namespace {

using GameWindowTest = GameWindowFixture;

TEST_F(GameWindowTest, StartLoadsTheSavedPositionWritesCaptionsAndFadesTheShroud) {
    ASSERT_TRUE(window().whiteShroud->activeSelf());
    // The fixture lays the shroud out at an alpha of 0.3, so a value of 1 shows that it was reset.
    EXPECT_FLOAT_EQ(shroud().alpha, 1.f) << "the manager shows the shroud at full alpha";
    EXPECT_FALSE(window().pensil->activeSelf());
    EXPECT_FALSE(window().levelListWidget->activeSelf());
    EXPECT_FALSE(window().rateUsWidget->activeSelf());
    startPlaying();

    EXPECT_EQ(levelName(), "Level0001");
    EXPECT_EQ(window().currentLevelText->text, "1");
    EXPECT_EQ(window().currentLongLevelText->text, "Level 1");
    EXPECT_EQ(window().currentWinLevelText->text, "Level 1 passed!");
    EXPECT_EQ(window().keyCountText->text,
              std::to_string(GameSettings::Instance().keyCountOnStart));
    EXPECT_TRUE(window().topPanelGraphicRaycaster->enabled());

    // One frame's wait, then 5 alpha per second: gone within 0.2 s and a few frames.
    EXPECT_NEAR(shroud().alpha, 1.f - 5 * Frame, 1e-4f) << "one frame after the load";
    // After this step a little over half of the alpha is gone; the next one brings the total past
    // 0.25 s, when 0.2 s is enough.
    world.StepSeconds(0.1f);
    EXPECT_GT(shroud().alpha, 0.f);
    EXPECT_LT(shroud().alpha, 1.f);
    world.StepSeconds(0.15f);
    EXPECT_FALSE(window().whiteShroud->activeSelf());

    // The caption names the position, not the level number the order maps it to.
    GameSettings::Instance().levelOrders = {3, 1, 2};
    // Position 2 of {3, 1, 2} is level 1, so the object is Level0001 while the captions say 2.
    gc().LoadLevel(2);
    EXPECT_EQ(levelName(), "Level0001");
    EXPECT_EQ(window().currentLevelText->text, "2");
    EXPECT_EQ(window().currentLongLevelText->text, "Level 2");
}

TEST_F(GameWindowTest, LoadErrorBlanksBothTopCaptionsAndTheShroudStillFades) {
    startPlaying();
    // Lets the first fade finish, so the one checked at the end belongs to the failed load.
    world.StepSeconds(0.5f);
    // Position 2 still maps to level 2, but without its file the load fails and the fallback
    // Level0000 takes its place.
    std::filesystem::remove(content.file("Levels/Level0002.json"));
    window().ActivateWhiteShroud();
    gc().LoadLevel(2);
    // The error event comes instead of the loaded event, not in addition to it.
    EXPECT_EQ(events, (std::vector<std::string>{"beginLoad", "loadError"}));
    EXPECT_EQ(levelName(), "Level0000");
    EXPECT_EQ(window().currentLevelText->text, "");
    EXPECT_EQ(window().currentLongLevelText->text, "");
    EXPECT_EQ(window().currentWinLevelText->text, "Level 1 passed!") << "the win caption is left";
    world.StepSeconds(0.3f);
    EXPECT_FALSE(window().whiteShroud->activeSelf());
}

TEST_F(GameWindowTest, KeyCounterShowsAdAtZeroAndTheCountOtherwise) {
    startPlaying();
    UserTable& table = *UserDBManager::user;
    // Takes away whatever the settings gave at the start, so the count is zero for any starting
    // value.
    table.RemoveKey(player().keyCount.GetValue());
    EXPECT_EQ(window().keyCountText->text, "ad");
    table.AddKey(3);
    EXPECT_EQ(window().keyCountText->text, "3");
    // This writes the record directly instead of going through the table, so the window is told by
    // hand on the next line. Negative counts read the same as zero.
    player().keyCount = SafeInt(-2);
    window().OnChangeKeyCount();
    EXPECT_EQ(window().keyCountText->text, "ad");
}

TEST_F(GameWindowTest, TopPanelStopsTakingTouchesUntilTheNextLoad) {
    startPlaying();
    gc().SetTopPanelActive(false);
    EXPECT_FALSE(window().topPanelGraphicRaycaster->enabled());
    gc().SetTopPanelActive(true);
    EXPECT_TRUE(window().topPanelGraphicRaycaster->enabled());
    gc().SetTopPanelActive(false);
    // A reload gives touches back without a call to SetTopPanelActive(true), so a panel switched
    // off in one level is not left dead in the next.
    gc().LoadCurrentLevel();
    EXPECT_TRUE(window().topPanelGraphicRaycaster->enabled());
}

TEST_F(GameWindowTest, NoPencilOverACoveringDialog) {
    startPlaying();
    // Each dialog is closed again before the next opens, so each one is shown to block the pencil
    // on its own.
    for (const Ref<GameObject>* dialog :
         {&window().completeWidget, &window().levelListWidget, &window().rateUsWidget}) {
        (*dialog)->SetActive(true);
        window().SetPensilState(true);
        EXPECT_FALSE(window().pensil->activeSelf()) << (*dialog)->name;
        (*dialog)->SetActive(false);
    }
    // The stroke line tells the window when a stroke begins and on every frame without one.
    LineDraw::setPensilState.Raise(true);
    EXPECT_TRUE(window().pensil->activeSelf());
    LineDraw::setPensilState.Raise(false);
    EXPECT_FALSE(window().pensil->activeSelf());
}

TEST_F(GameWindowTest, PencilFollowsTheFingerAndIsTransparentOverAnEraseAreaUntilItLeaves) {
    startPlaying();
    const Vector2 inside = eraseArea->transform().worldRect().center();
    // The area reaches 100 from its centre, so 400 below is well clear of it.
    const Vector2 outside = inside + Vector2{0, -400};

    // The pointer moves before the pencil is shown, because the checks after SetPensilState run
    // without another frame and need the right place at once.
    movePointer(outside);
    window().SetPensilState(true);
    ASSERT_TRUE(window().pensil->activeSelf());
    EXPECT_FLOAT_EQ(window().pensilImage->color.a, 1.f);
    EXPECT_NEAR(window().pensil->transform().position().x, outside.x, 0.01f);
    EXPECT_NEAR(window().pensil->transform().position().y, outside.y, 0.01f);
    // Hiding the pencil first means that showing it again has to decide afresh whether it is over
    // an area.
    window().SetPensilState(false);

    movePointer(inside);
    window().SetPensilState(true);
    ASSERT_TRUE(window().pensil->activeSelf());
    // Over the area the pencil stays active and only its alpha drops to 0, so it can go on
    // following the finger.
    EXPECT_FLOAT_EQ(window().pensilImage->color.a, 0.f);
    world.StepFrames(5);
    EXPECT_FLOAT_EQ(window().pensilImage->color.a, 0.f) << "still over the area";
    // movePointer steps a single frame, so the pencil must become opaque and move within that
    // frame.
    movePointer(outside);
    EXPECT_FLOAT_EQ(window().pensilImage->color.a, 1.f) << "opaque in the first frame outside";
    EXPECT_NEAR(window().pensil->transform().position().y, outside.y, 0.01f);

    // A hidden area does not count.
    window().SetPensilState(false);
    // The pointer goes back to the same point as before; only the area's inactive state differs,
    // and the pencil is opaque.
    eraseArea->SetActive(false);
    movePointer(inside);
    window().SetPensilState(true);
    EXPECT_FLOAT_EQ(window().pensilImage->color.a, 1.f);
}

TEST_F(GameWindowTest, RestartReloadsAnUnfinishedLevelAndIgnoresAFinishedOne) {
    startPlaying();
    // Kept only to compare addresses, since the object may be gone after the restart.
    GameObject* first = gc().currentLevel->gameObject();
    click(window().buttonRestart);
    EXPECT_EQ(events, (std::vector<std::string>{"beginLoad", "loaded"}));
    EXPECT_NE(gc().currentLevel->gameObject(), first);
    // Two children here would mean that the old and the new level overlap for a while.
    EXPECT_EQ(scene.levelContainer->transform().childCount(), 1) << "the old level left at once";

    events.clear();
    win();
    GameObject* won = gc().currentLevel->gameObject();
    // The level was won a frame ago and the next position is not chosen yet, so a restart here
    // would replay a level already counted.
    click(window().buttonRestart);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(gc().currentLevel->gameObject(), won);
}

TEST_F(GameWindowTest, LevelListHidesTheLevelAndClosingItBeyondTheOrderLoadsPositionOne) {
    startPlaying();
    gc().LoadLevel(2);
    GameObject* level = gc().currentLevel->gameObject();
    events.clear();
    // The same button opens and closes the list.
    click(window().buttonLevels);
    EXPECT_TRUE(window().levelListWidget->activeSelf());
    // The level is switched off, not removed, which is why closing can bring back the same object
    // without a load event.
    EXPECT_FALSE(level->activeSelf());
    EXPECT_TRUE(window().AnyWidgetActive());
    click(window().buttonLevels);
    EXPECT_FALSE(window().levelListWidget->activeSelf());
    EXPECT_TRUE(level->activeSelf()) << "closing keeps the level and shows it again";
    EXPECT_TRUE(events.empty());
    // Closing the list is what asks for this advert; the count is taken after one opening and one
    // closing.
    EXPECT_EQ(countOf("hide_level_list"), 1);

    // The order has three entries, so position 4 has no level to return to and closing the list
    // loads position 1 instead.
    gc().LoadLevel(4);  // beyond the order: the fallback level
    click(window().buttonLevels);
    click(window().buttonLevels);
    EXPECT_EQ(gc().CurrentLevelIndex(), 1);
    EXPECT_EQ(levelName(), "Level0001");
}

TEST_F(GameWindowTest, BeforeLevelAdvertOnlyAfterACompletionWaitingAtMostThreeSecondsOnce) {
    startPlaying();
    EXPECT_EQ(countOf("before_level"), 0) << "no completed level yet";

    // One finished level is enough to allow the advert on the next load.
    completeOtherLevels(1);
    float readyAt = Time::time() + 1.f;
    // readyAt is captured by reference, so changing it later changes the answer of this function.
    WindowAdverts::isInterstitialReady = [&] { return Time::time() >= readyAt; };
    gc().LoadCurrentLevel();
    EXPECT_EQ(countOf("before_level"), 0);
    // The advert becomes ready one second after the load: 0.9 s is before that moment and 1.1 s is
    // after it.
    world.StepSeconds(0.9f);
    EXPECT_EQ(countOf("before_level"), 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(countOf("before_level"), 1) << "requested once the advert is ready";

    // Later loads request at once, ready or not.
    readyAt = 1e9f;
    // The advert is now far from ready, yet the count rises without a step in between, because the
    // wait happens only once.
    gc().LoadCurrentLevel();
    EXPECT_EQ(countOf("before_level"), 2);
}

TEST_F(GameWindowTest, BeforeLevelWaitGivesUpAfterThreeSeconds) {
    // The completion is stored before the first load, so that load already starts the wait.
    completeOtherLevels(1);
    WindowAdverts::isInterstitialReady = [] { return false; };
    startPlaying();
    world.StepSeconds(3.1f);
    // The advert turns ready only after the limit. The further second shows that the wait has
    // ended for good and does not pick up a late advert.
    WindowAdverts::isInterstitialReady = [] { return true; };
    world.StepSeconds(1.f);
    EXPECT_EQ(countOf("before_level"), 0);
}

TEST(GameWindowContent, PrefabBuildsWithEveryReferenceBound) {
    RegisterGameTypes();
    World w;
    // If the build fails, the last log entry is used as the message, so older entries are dropped
    // first.
    Log::ClearHistory();
    GameObject* root = Instantiate("Prefabs/GameWindow");
    ASSERT_NE(root, nullptr) << (Log::History().empty() ? "" : Log::History().back().text);
    GameWindow* window = root->GetComponent<GameWindow>();
    ASSERT_NE(window, nullptr);
    // These are checked in the shipped prefab because the other tests build their own layout and
    // would not notice a lost reference here.
    for (GameObject* o :
         {window->levelContainer.get(), window->completeWidget.get(), window->buttonNextLevel.get(),
          window->buttonRestart.get(), window->buttonLevels.get(), window->buttonSettings.get(),
          window->whiteShroud.get(), window->pensil.get()})
        EXPECT_NE(o, nullptr);
    EXPECT_TRUE(window->preCompleteWidget && window->winnerParticleSystem && window->keyCountText &&
                window->currentLevelText && window->currentLongLevelText &&
                window->currentWinLevelText && window->topPanelGraphicRaycaster &&
                window->pensilImage);
    // The fade works on the alpha of this component, so the shroud object alone is not enough.
    EXPECT_NE(window->whiteShroud->GetComponent<CanvasGroup>(), nullptr);
    for (GameObject* b : {window->buttonNextLevel.get(), window->buttonRestart.get(),
                          window->buttonLevels.get(), window->buttonSettings.get()})
        EXPECT_NE(b->GetComponent<Button>(), nullptr) << b->name;
}

}  // namespace
}  // namespace pp
