// Textured triangles (particles, radial and turned filled pictures) are drawn on software
// targets by our own blitter; every frame must match SDL's own triangle rasteriser pixel for
// pixel, and lists SDL draws another way (pairs it takes for rectangles, lists without
// indices) must still come out as SDL draws them.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/engine_types.h"
#include "engine/fx/particle_system.h"
#include "engine/render/painter.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

namespace pp {
namespace {

// Draws a fixed textured quad list as given (world space), to reach windings and index
// lists no shipped graphic makes.
class QuadList : public Graphic {
  public:
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    std::shared_ptr<const Bitmap> bitmap;
    void OnDraw(Painter& painter) override {
        painter.DrawTriangles(vertices, indices, bitmap.get());
    }
};

std::shared_ptr<Bitmap> StripedTexels() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 61, 37, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Fully clear and fully opaque texels too: the blitter takes shortcuts on them.
            uint32_t a = (x + y) % 5 == 0 ? 0 : (x * y) % 7 == 0 ? 255 : (x * 37 + y * 11) % 256;
            px[y * s->pitch / 4 + x] = (a << 24) | (uint32_t(x * 4) << 16) |
                                       (uint32_t(y * 6) << 8) | uint32_t((x ^ y) * 3 % 256);
        }
    return Bitmap::FromSurface(s);
}

class OwnTrianglesTest : public UiFixture {
  protected:
    void SetUp() override { RegisterEngineTypes(); }
    ParticleSystem* Burst(const std::string& name, Vector2 pos, Color tint, int seed,
                          GameObject* parent = nullptr) {
        auto* ps = Rect(name, pos, {10, 10}, parent)->AddComponent<ParticleSystem>();
        ps->Stop(true, true);
        ps->sprite = Sprite::FromBitmap(StripedTexels(), "stripes");
        ps->randomSeed = seed;
        ps->rateOverTime = 0;
        ps->startSpeed = {200, 900};
        ps->startSize = {3, 90};
        ps->startLifetime = 10;
        ps->gravity = {0, -900};
        ps->shape.type = ParticleShapeType::Circle;
        ps->shape.radius = 40;
        ps->color = tint;
        ps->Play();
        ps->Emit(80);
        return ps;
    }
};

TEST_F(OwnTrianglesTest, FramesMatchSdlsTriangleRasteriser) {
    Box("under", {0, 0}, {1080, 1920}, {0.2f, 0.5f, 0.3f, 1});
    Sprite picture = Sprite::FromBitmap(StripedTexels(), "stripes");
    Burst("plain", {0, 0}, {1, 1, 1, 1}, 7);
    Burst("tinted", {-200, 400}, {1, 0.6f, 0.3f, 0.7f}, 11);
    Burst("faded", {300, -500}, {1, 1, 1, 1}, 13)
        ->gameObject()
        ->AddComponent<CanvasGroup>()
        ->alpha = 0.45f;
    Burst("edge", {520, 940}, {1, 1, 1, 1}, 17);  // reaches past the canvas
    GameObject* mask = Rect("mask", {-300, -300}, {230, 170});
    mask->AddComponent<RectMask>();
    Burst("masked", {0, 0}, {0.5f, 1, 1, 1}, 19, mask);
    auto filled = [&](const char* name, Vector2 pos, Image::FillMethod method, float amount,
                      float angle) {
        Image* img = Box(name, pos, {333.3f, 217.7f}, {1, 0.9f, 0.8f, 0.9f});
        img->sprite = picture;
        img->type = Image::Type::Filled;
        img->fillMethod = method;
        img->fillAmount = amount;
        img->transform().SetLocalEulerZ(angle);
        return img;
    };
    filled("corner", {-250, 700}, Image::FillMethod::Radial90, 1, 0);
    filled("clock", {250, 700}, Image::FillMethod::Radial360, 0.37f, 0);
    filled("half", {-250, -800}, Image::FillMethod::Radial180, 0.8f, 12);
    filled("turned", {250, -800}, Image::FillMethod::Horizontal, 0.6f, 30);

    // Quads in windings SDL takes for rectangles (drawn as scaled copies), and a list
    // without indices: both are left to SDL.
    auto* quads = Rect("quads", {0, 0}, {10, 10})->AddComponent<QuadList>();
    quads->bitmap = StripedTexels();
    const Color white{1, 1, 1, 1};
    for (int i = 0; i < 4; ++i) {
        float x = -400.f + 210 * i, y = -150, h = 40.f + 7 * i;
        int base = static_cast<int>(quads->vertices.size());
        quads->vertices.push_back({{x - h, y - h}, white, {0, 0}});
        quads->vertices.push_back({{x + h, y - h}, white, {1, 0}});
        quads->vertices.push_back({{x + h, y + h}, white, {1, 1}});
        quads->vertices.push_back({{x - h, y + h}, white, {0, 1}});
        const int windings[2][6] = {{3, 2, 1, 3, 1, 0}, {0, 1, 3, 1, 2, 3}};
        for (int k : windings[i % 2]) quads->indices.push_back(base + k);
    }
    auto* loose = Rect("loose", {0, 0}, {10, 10})->AddComponent<QuadList>();
    loose->bitmap = quads->bitmap;
    loose->vertices = {
        {{-100, 100}, white, {0, 0}}, {{60, 120}, white, {1, 0}}, {{0, 260}, white, {0.5f, 1}}};

    world.StepSeconds(0.4f);  // the particles spread, some off the canvas
    auto frame = [&](bool own) {
        device->ownTriangles = own;
        device->Invalidate();
        device->RenderFrame(world);
        return device->CaptureFrame();
    };
    auto ours = frame(true), sdl = frame(false);
    ASSERT_TRUE(ours && sdl);
    EXPECT_EQ(DifferingPixels(*ours, *sdl), 0);
}

}  // namespace
}  // namespace pp
