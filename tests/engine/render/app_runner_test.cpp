/*
 * Runs a small world through the windowed and the headless runner and checks what each leaves
 * behind. Both tests build one green button and a probe that counts updates and quits, then steer
 * the run through RunOptions: maxFrames bounds it, and onFrame is the hook from which a test
 * pushes SDL events or reads a pixel. The hook writes to locals captured by reference, which are
 * checked after the run has returned.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "engine/app_runner.h"
#include "engine/component.h"
#include "engine/render/render_device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace pp {
namespace {

class QuitProbe : public Behaviour {
  public:
    int quits = 0, updates = 0;
    void Update() override { ++updates; }
    void OnApplicationQuit() override { ++quits; }
};

Button* CentredButton(int* clicks) {
    GameObject* go = GameObject::Create("button", nullptr, true);
    go->transform().SetSizeDelta({200, 200});
    go->AddComponent<Image>()->color = {0, 1, 0, 1};
    auto* b = go->AddComponent<Button>();
    b->onClick.Add([clicks] { ++*clicks; });
    return b;
}

// SDL_Event is a union, so the type decides which member is filled: motion and button share the
// same bytes. SDL copies the event into its queue, so the local may go out of scope.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

// Runs under the dummy video driver: a real window object, no display.
TEST(AppRunnerTest, WindowedRunFeedsMouseEventsAndQuits) {
    World w;
    int clicks = 0;
    CentredButton(&clicks);
    auto* probe = GameObject::Create("probe")->AddComponent<QuitProbe>();
    RunOptions o;
    // Only a ceiling: the quit pushed on frame 5 ends the run first, and a lost quit would show up
    // as a wrong update count.
    o.maxFrames = 100;
    std::string shot = std::string(PP_BINARY_DIR "/window_shot.png");
    // A picture left by an earlier run would let the load below succeed even if nothing was saved
    // this time.
    std::filesystem::remove(shot);
    o.screenshotFile = shot;
    o.screenshotFrame = 2;
    Vector2 seenScreen;
    o.onFrame = [&](World& world, RenderDevice&, int frame) {
        seenScreen = world.screenSize;
        if (frame == 2) PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);  // the window's centre
        // A few pixels from the press but still on the button, so the pair counts as one click.
        if (frame == 3) PushMouse(SDL_MOUSEBUTTONUP, 275, 470);
        if (frame == 5) {
            SDL_Event q{};
            q.type = SDL_QUIT;
            SDL_PushEvent(&q);
        }
    };
    ASSERT_EQ(RunWindowed(w, o), 0);
    EXPECT_EQ(seenScreen, (Vector2{540, 960})) << "the screen follows the window's pixels";
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->quits, 1);
    EXPECT_EQ(probe->updates, 5) << "the run ends on the frame the window closes";
    // The screenshot is the window's frame: the green button at its centre, black around.
    auto pic = Bitmap::LoadFile(shot);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width(), 540);
    EXPECT_EQ(pic->PixelAt(270, 480).g, 255);
    EXPECT_EQ(pic->PixelAt(20, 20).g, 0);
}

TEST(AppRunnerTest, HeadlessRunStepsAndSavesAScreenshot) {
    World w;
    int clicks = 0;
    CentredButton(&clicks);
    auto* probe = GameObject::Create("probe")->AddComponent<QuitProbe>();
    std::string file = std::string(PP_BINARY_DIR "/headless_shot.png");
    std::filesystem::remove(file);
    RunOptions o;
    o.maxFrames = 3;
    o.screenshotFile = file;
    o.screenshotFrame = 2;
    Color32 centre;
    // Overwritten on each frame, so the value checked is the last frame's; the world origin is the
    // button's centre.
    o.onFrame = [&](World&, RenderDevice& d, int) { centre = d.PixelAtWorld({0, 0}); };
    ASSERT_EQ(RunHeadless(w, o), 0);
    EXPECT_EQ(probe->updates, 3);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(centre.g, 255);
    EXPECT_EQ(w.screenSize, (Vector2{1080, 1920}));
}

}  // namespace
}  // namespace pp
