// Frames that change only above a still part (an animation over a still screen) begin from
// the kept copy of that part; each must match the same frame drawn in full, pixel for pixel,
// also when the still part itself changes, and the copy must be taken up again after that.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/engine_types.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace pp {
namespace {

Sprite GradientPicture() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 97, 53, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            px[y * s->pitch / 4 + x] = (uint32_t((x * 3 + y * 5) % 256) << 24) |
                                       (uint32_t(x * 2) << 16) | (uint32_t(y * 4) << 8) |
                                       uint32_t((x * y) % 256);
    return Sprite::FromBitmap(Bitmap::FromSurface(s), "gradient");
}

class KeptStillPartTest : public UiFixture {
  protected:
    void SetUp() override { RegisterEngineTypes(); }
};

TEST_F(KeptStillPartTest, FramesBegunFromTheKeptPartMatchFullRedraws) {
    Sprite picture = GradientPicture();
    // The still part: an opaque cover, large translucent pictures (one stretched), a text
    // and a masked picture.
    Box("cover", {0, 0}, {1080, 1920}, {0.2f, 0.3f, 0.5f, 1});
    Image* level = Box("level", {0, 200}, {1000, 1000}, {1, 1, 1, 0.9f});
    level->sprite = picture;
    Box("bar", {0, 850}, {1080, 220}, {1, 0.8f, 0.6f, 0.8f})->sprite = picture;
    auto* caption = Rect("caption", {0, -500}, {800, 120})->AddComponent<Text>();
    caption->text = "Level 7";
    caption->fontSize = 64;
    GameObject* mask = Rect("mask", {300, -700}, {200, 150});
    mask->AddComponent<RectMask>();
    Box("masked", {0, 0}, {400, 300}, {1, 1, 1, 1}, mask)->sprite = picture;
    // What moves: a box under the mask (the mask's clip is in force where drawing resumes)
    // and a burst of particles.
    Image* mover = Box("mover", {-150, 0}, {120, 120}, {0.9f, 0.1f, 0.1f, 0.7f}, mask);
    auto* burst = Rect("burst", {0, 0}, {10, 10})->AddComponent<ParticleSystem>();
    burst->Stop(true, true);
    burst->sprite = picture;
    burst->randomSeed = 5;
    burst->rateOverTime = 0;
    burst->startSpeed = {200, 700};
    burst->startSize = {20, 70};
    burst->startLifetime = 10;
    burst->shape.type = ParticleShapeType::Circle;
    burst->Play();
    burst->Emit(40);
    // Still, but drawn over what moves: a dim and a panel picture.
    Box("dim", {0, 0}, {1080, 1920}, {0, 0, 0, 0.35f});
    Box("panel", {0, -200}, {860, 700}, {1, 1, 1, 1})->sprite = picture;

    auto full = RenderDevice::CreateHeadless(1080, 1920);
    full->keepUnchangedPart = false;
    int framesBegunFromKept = 0;
    for (int f = 0; f < 12; ++f) {
        SCOPED_TRACE(f);
        mover->transform().SetAnchoredPosition({-150.f + 23 * f, 9.f * f});
        if (f == 5) level->color = {1, 0.7f, 0.7f, 0.9f};  // the still part changes once
        uint64_t before = device->framesFromKeptPart();
        Frame();
        framesBegunFromKept += device->framesFromKeptPart() > before;
        full->RenderFrame(world);
        auto kept = device->CaptureFrame(), drawn = full->CaptureFrame();
        ASSERT_TRUE(kept && drawn);
        EXPECT_EQ(DifferingPixels(*kept, *drawn), 0);
    }
    // Kept after two frames that change at the same place, used until the change at frame 5,
    // kept again two frames later.
    EXPECT_EQ(framesBegunFromKept, 6);
    EXPECT_EQ(full->framesFromKeptPart(), 0u);
}

}  // namespace
}  // namespace pp
