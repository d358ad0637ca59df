/*
 * Checks how the window manager opens, stacks and closes windows, and what its Back button returns
 * to. Small window classes write each show, activate and close into one shared list of calls, and
 * the tests compare that list, the stack of open windows and the remembered previous type. The
 * fixture fills the manager's window list before the first world step, because the scene start in
 * that step registers the windows and shows the game window. The last two tests build their own
 * scene to cover a manager that has not started and a missing player database.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/world.h"
#include "game/db/user_db_manager.h"
#include "game/game_types.h"
#include "game/game_ui/game_window.h"
#include "game/windows/window_manager.h"
#include "support/dummy_audio.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

// Shared by all windows and tests, so it has to be cleared before a test relies on its contents.
std::vector<std::string> g_calls;

// The number makes each instantiation a type of its own, which the manager needs because it finds
// windows by exact type. It also tags the calls: Win<1> shown with "x" logs "W1.show(x)".
template <int N>
class Win : public BaseWindow {
  public:
    std::string tag() const { return "W" + std::to_string(N); }
    void OnWindowClose() override { g_calls.push_back(tag() + ".close"); }
    void OnWindowShow(const std::any& p) override { g_calls.push_back(tag() + ".show" + param(p)); }
    void OnWindowActivate(const std::any& p) override {
        g_calls.push_back(tag() + ".activate" + param(p));
    }
    // An empty parameter adds nothing to the entry. Any other must hold a std::string, since
    // any_cast throws on a different type; a plain string literal would be a const char*.
    static std::string param(const std::any& p) {
        return p.has_value() ? "(" + std::any_cast<std::string>(p) + ")" : "";
    }
};
using A = Win<1>;
using B = Win<2>;
using P = Win<3>;  // made permanent
// Never put into the manager's list, so it serves as a type that is not registered although its
// base is.
class DerivedA : public A {};

class WindowManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        UseDummyAudioDriver();
        Log::SetEcho(false);
        RegisterGameTypes();
        ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
        g_calls.clear();
        GameObject* root = GameObject::Create("Windows", nullptr, true);
        manager = root->AddComponent<WindowManager>();
        game = GameObject::Create("Game", root, true)->AddComponent<GameWindow>();
        shroud = GameObject::Create("Shroud", game->gameObject(), true);
        // Starts switched off, so finding it on after the first step shows that the scene start
        // did it.
        shroud->SetActive(false);
        game->whiteShroud = shroud;
        a = GameObject::Create("A", root, true)->AddComponent<A>();
        b = GameObject::Create("B", root, true)->AddComponent<B>();
        p = GameObject::Create("P", root, true)->AddComponent<P>();
        p->isPermanent = true;
        // Must be set before the step below, which is when the manager reads it.
        manager->windows = {game, a, b, p};
        world.Step(1.f / 60);  // scene start
        // Drops whatever the windows logged during the scene start, so each test sees only its own
        // calls.
        g_calls.clear();
    }
    std::vector<BaseWindow*> stack() { return WindowManager::OpenedWindows(); }

    World world;
    TempDataDir dir;
    WindowManager* manager = nullptr;
    GameWindow* game = nullptr;
    GameObject* shroud = nullptr;
    A* a = nullptr;
    B* b = nullptr;
    P* p = nullptr;
};

TEST_F(WindowManagerTest, SceneStartShowsTheGameWindowBehindTheShroud) {
    EXPECT_EQ(WindowManager::instance.get(), manager);
    EXPECT_TRUE(game->gameObject()->activeSelf());
    EXPECT_TRUE(shroud->activeSelf());
    // All three were created active, so the scene start has closed them.
    for (BaseWindow* w : std::vector<BaseWindow*>{a, b, p})
        EXPECT_FALSE(w->gameObject()->activeSelf());
    EXPECT_EQ(stack(), (std::vector<BaseWindow*>{game}));
    EXPECT_FALSE(WindowManager::PrevWindow()) << "the first window leaves no previous one";
    EXPECT_EQ(WindowManager::GetWindowInstance<A>(), a);
    EXPECT_EQ(WindowManager::GetWindowInstance<DerivedA>(), nullptr);
    EXPECT_EQ(WindowManager::GetWindowInstance<BaseWindow>(), nullptr) << "types match exactly";
}

TEST_F(WindowManagerTest, BackWithoutPreviousWindowDoesNothing) {
    WindowManager::OnBackButtonClicked();
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(stack(), (std::vector<BaseWindow*>{game}));
}

// Going back also records the window it leaves, so Back toggles between two windows: after showing
// A the previous type is GameWindow, after one Back it is A, and the second Back shows A again.
TEST_F(WindowManagerTest, SwitchingAndGoingBackTwiceReturnsToTheStart) {
    WindowManager::ShowWindow<A>(true, false, std::string("x"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"W1.show(x)"}));
    EXPECT_FALSE(game->gameObject()->activeSelf());
    EXPECT_EQ(stack(), (std::vector<BaseWindow*>{a}));
    EXPECT_EQ(WindowManager::PrevWindow(), std::type_index(typeid(GameWindow)));

    WindowManager::OnBackButtonClicked();
    EXPECT_TRUE(game->gameObject()->activeSelf());
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(stack(), (std::vector<BaseWindow*>{game}));
    EXPECT_EQ(WindowManager::PrevWindow(), std::type_index(typeid(A)));
    WindowManager::OnBackButtonClicked();
    EXPECT_EQ(stack(), (std::vector<BaseWindow*>{a}));
    // GameWindow logs nothing here, so only A's calls appear. The second show carries no "(x)":
    // Back does not repeat the parameter of the first one.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"W1.show(x)", "W1.close", "W1.show"}));
}

// Showing the window that is already current records its own type as the previous one, so Back
// finds A again and activates it, this time without a parameter.
TEST_F(WindowManagerTest, ShowingTheCurrentWindowActivatesItAndBackRepeatsThat) {
    WindowManager::ShowWindow<A>();
    g_calls.clear();
    WindowManager::ShowWindow<A>(true, false, std::string("again"));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"W1.activate(again)"}));
    EXPECT_EQ(stack(), (std::vector<BaseWindow*>{a}));
    EXPECT_EQ(WindowManager::PrevWindow(), std::type_index(typeid(A)));
    WindowManager::OnBackButtonClicked();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"W1.activate(again)", "W1.activate"}));
}

TEST_F(WindowManagerTest, PermanentWindowStaysOpenUnlessForced) {
    WindowManager::ShowWindow<P>();
    EXPECT_TRUE(p->gameObject()->activeSelf());
    // The game window was closed by this call and P is not stacked, so the stack is empty while P
    // is visible.
    EXPECT_TRUE(stack().empty()) << "a permanent window never enters the stack";
    WindowManager::ShowWindow<A>();
    // Shown again while open: to the front, activated rather than shown (the current window
    // closes, as for any window shown with closeOther).
    g_calls.clear();
    // Puts P behind its siblings first; otherwise it might already be last and the index check
    // below would prove nothing.
    p->transform().SetAsFirstSibling();
    WindowManager::ShowWindow<P>();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"W1.close", "W3.activate"}));
    EXPECT_EQ(p->transform().GetSiblingIndex(), p->transform().parent()->childCount() - 1);

    WindowManager::ShowWindow<B>();
    EXPECT_TRUE(p->gameObject()->activeSelf());
    EXPECT_EQ(stack(), (std::vector<BaseWindow*>{b}));
    // The second argument is the force: it closes P as well, which the plain ShowWindow<B> above
    // left open.
    WindowManager::ShowWindow<A>(true, true);
    EXPECT_FALSE(p->gameObject()->activeSelf());
    EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_EQ(stack(), (std::vector<BaseWindow*>{a}));
}

// With false as the first argument the game window stays open below A, and no previous type is
// recorded, so there is still nothing for Back to return to. Closing the current window then takes
// only the top entry off the stack.
TEST_F(WindowManagerTest, OpeningOnTopLeavesTheCurrentWindowAndThePreviousType) {
    WindowManager::ShowWindow<A>(false);
    EXPECT_TRUE(game->gameObject()->activeSelf());
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(stack(), (std::vector<BaseWindow*>{game, a}));
    EXPECT_FALSE(WindowManager::PrevWindow());
    WindowManager::CloseCurrentWindow(std::string("done"));
    EXPECT_EQ(stack(), (std::vector<BaseWindow*>{game}));
    EXPECT_FALSE(a->gameObject()->activeSelf());
}

TEST_F(WindowManagerTest, CloseOnAnInactiveWindowDoesNotReport) {
    // B was already closed at scene start, so this call must not log a second close.
    b->Close({});
    EXPECT_TRUE(g_calls.empty());
}

// Closing the other windows does not depend on finding the requested one, so a type missing from
// the list leaves no window open and no current window.
TEST_F(WindowManagerTest, UnregisteredTypeShowsNothingButClosesTheOthers) {
    WindowManager::ShowWindow<DerivedA>();
    EXPECT_FALSE(game->gameObject()->activeSelf());
    EXPECT_TRUE(stack().empty());
    EXPECT_EQ(WindowManager::CurrentWindow(), nullptr);
}

TEST_F(WindowManagerTest, SecondWindowOfARegisteredTypeIsAnErrorAndTheFirstStays) {
    auto* extra = GameObject::Create("A2", manager->gameObject(), true)->AddComponent<A>();
    manager->windows.push_back(extra);
    // Called by hand because the scene start, which registered the first list, is already over.
    manager->FillWindowsDict();
    EXPECT_TRUE(Log::Contains("a second window of type"));
    WindowManager::ShowWindow<A>(false);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    // The extra window was created active, so its being inactive shows that it was switched off
    // even though it was not registered.
    EXPECT_FALSE(extra->gameObject()->activeSelf());
}

TEST(WindowManagerLookup, ShowWindowFindsTheManagerBeforeItStarts) {
    UseDummyAudioDriver();
    World world;
    TempDataDir dir;
    RegisterGameTypes();
    ASSERT_TRUE(UserDBManager::InitForTests(dir.path));
    GameObject* root = GameObject::Create("Windows", nullptr, true);
    auto* manager = root->AddComponent<WindowManager>();
    auto* a = GameObject::Create("A", root, true)->AddComponent<A>();
    manager->windows = {a};
    EXPECT_FALSE(WindowManager::instance);
    // No step has run, so the instance is still unset; the call has to find the manager in the
    // scene and register its windows itself.
    WindowManager::ShowWindow<A>();
    EXPECT_EQ(WindowManager::instance.get(), manager);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    Destroy(root);
    world.Step(1.f / 60);
    EXPECT_FALSE(WindowManager::instance);
    // With the manager gone the lookup answers null instead of a window from the destroyed scene.
    EXPECT_EQ(WindowManager::GetWindowInstance<A>(), nullptr);
}

// InitForTests is not called here, so the manager stops at its start: it logs the message, sets no
// instance, and does not close A as it would in a normal start.
TEST(WindowManagerStart, WithoutThePlayerDatabaseNothingIsRegistered) {
    UseDummyAudioDriver();
    Log::SetEcho(false);
    World world;
    RegisterGameTypes();
    GameObject* root = GameObject::Create("Windows", nullptr, true);
    auto* manager = root->AddComponent<WindowManager>();
    auto* a = GameObject::Create("A", root, true)->AddComponent<A>();
    manager->windows = {a};
    world.Step(1.f / 60);
    EXPECT_TRUE(Log::Contains("The player database is not ready: loading the boot scene"));
    EXPECT_FALSE(WindowManager::instance);
    EXPECT_TRUE(a->gameObject()->activeSelf()) << "the windows are left as the scene made them";
}

}  // namespace
}  // namespace pp
