// Blended copies at a picture's own size, and kept stretched pictures, are blended on
// software targets by our own code; every frame must match SDL's blitters pixel for pixel:
// plain pictures (SDL's vector blitter), tinted or faded ones and text (its generic one),
// parts of pictures, and pictures cut by a mask or the canvas edge.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/render/blend_copy.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace pp {
namespace {

// Every alpha from clear to opaque, in runs and alone, over varied colours.
std::shared_ptr<Bitmap> MixedAlphaPicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint32_t a = (x / 4 + y) % 3 == 0       ? 0
                         : (x / 8 + y / 2) % 3 == 0 ? 255
                                                    : (x * 7 + y * 13) % 256;
            px[y * s->pitch / 4 + x] = (a << 24) | (uint32_t(x * 5 % 256) << 16) |
                                       (uint32_t(y * 3 % 256) << 8) | uint32_t((x + y) % 256);
        }
    return Bitmap::FromSurface(s);
}

class OwnCopiesTest : public UiFixture {
  protected:
    Image* Picture(const std::string& name, Vector2 pos, Vector2 size, Color tint,
                   const Sprite& sprite, GameObject* parent = nullptr) {
        auto* img = Rect(name, pos, size, parent)->AddComponent<Image>();
        img->color = tint;
        img->sprite = sprite;
        return img;
    }
};

TEST_F(OwnCopiesTest, FramesMatchSdlsBlitters) {
    // What lies under: a stretched translucent picture over a fill, so the target's alpha and
    // colours vary.
    Sprite small = Sprite::FromBitmap(MixedAlphaPicture(61, 37), "small");
    Sprite own = Sprite::FromBitmap(MixedAlphaPicture(203, 117), "own");
    auto* back = Rect("back", {0, 0}, {1080, 1920})->AddComponent<Image>();
    back->color = {0.3f, 0.6f, 0.2f, 1};
    Picture("under", {0, 0}, {1080, 1920}, {1, 1, 1, 0.6f}, small);
    // At their own size (1:1 copies): plain, tinted, faded, a part, cut by the canvas edge
    // and by a mask.
    Picture("plain", {-300, 600}, {203, 117}, {1, 1, 1, 1}, own);
    Picture("tinted", {0, 600}, {203, 117}, {1, 0.6f, 0.3f, 1}, own);
    Picture("faded", {300, 600}, {203, 117}, {1, 1, 1, 0.55f}, own);
    Picture("both", {-300, 300}, {203, 117}, {0.2f, 1, 0.9f, 0.8f}, own);
    Image* part = Picture("part", {0, 300}, {203, 117}, {1, 1, 1, 1}, own);
    part->type = Image::Type::Filled;
    part->fillMethod = Image::FillMethod::Horizontal;
    part->fillAmount = 0.63f;
    Picture("edge", {520, -900}, {203, 117}, {1, 1, 1, 1}, own);
    Picture("corner", {-500, 930}, {203, 117}, {1, 0.5f, 1, 0.9f}, own);
    GameObject* mask = Rect("mask", {200, -300}, {150, 90});
    mask->AddComponent<RectMask>();
    Picture("masked", {30, 20}, {203, 117}, {1, 1, 1, 1}, own, mask);
    Picture("maskedTinted", {-60, -30}, {203, 117}, {0.9f, 0.9f, 0.5f, 0.7f}, own, mask);
    // Stretched and kept: plain and faded.
    Picture("wide", {-200, -700}, {701, 203}, {1, 1, 1, 1}, small);
    Picture("wideFaded", {250, -650}, {333, 517}, {1, 1, 1, 0.7f}, small)
        ->gameObject()
        ->AddComponent<CanvasGroup>()
        ->alpha = 0.8f;
    auto* text = Rect("text", {0, 0}, {900, 200})->AddComponent<Text>();
    text->text = "Well done!";
    text->fontSize = 90;
    text->color = {1, 0.85f, 0.2f, 1};

    auto frame = [&](bool ours) {
        device->ownCopies = ours;
        device->keepUnchangedPart = false;
        return CaptureSecondFullFrame();
    };
    auto mine = frame(true), sdl = frame(false);
    ASSERT_TRUE(mine && sdl);
    EXPECT_EQ(DifferingPixels(*mine, *sdl), 0);
}

// Both blends against SDL's own blit of the same surfaces, every alpha and every
// modulation kind, on widths that leave a remainder after four pixels at a time.
TEST(BlendCopyTest, MatchesSdlsBlitOnEveryTexel) {
    auto picture = MixedAlphaPicture(67, 23);
    SDL_Surface* src = picture->surface();
    struct Mod {
        uint8_t r, g, b, a;
    } mods[] = {{255, 255, 255, 255}, {255, 255, 255, 131}, {40, 200, 255, 255}, {90, 255, 17, 3}};
    for (const Mod& m : mods) {
        SCOPED_TRACE(int(m.a));
        SDL_Surface* a = SDL_CreateRGBSurfaceWithFormat(0, 71, 29, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Surface* b = SDL_CreateRGBSurfaceWithFormat(0, 71, 29, 32, SDL_PIXELFORMAT_ARGB8888);
        auto* pa = static_cast<uint32_t*>(a->pixels);
        auto* pb = static_cast<uint32_t*>(b->pixels);
        // Translucent and clear target pixels too (the target's alpha blends as well).
        for (int i = 0; i < a->w * a->h; ++i)
            pa[i] = pb[i] = 0x9F000000u * (i % 2) + 0x61u * i + 0x3A7Bu;
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(src, m.r, m.g, m.b);
        SDL_SetSurfaceAlphaMod(src, m.a);
        SDL_Rect at{3, 5, 0, 0};
        SDL_BlitSurface(src, nullptr, a, &at);
        BlendCopyArgb({b->pixels, b->pitch, b->w, b->h}, 3, 5,
                      {src->pixels, src->pitch, src->w, src->h}, 0, 0, src->w, src->h, m.r, m.g,
                      m.b, m.a);
        int differ = 0;
        for (int i = 0; i < a->w * a->h; ++i) differ += pa[i] != pb[i];
        EXPECT_EQ(differ, 0);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    SDL_SetSurfaceColorMod(src, 255, 255, 255);
    SDL_SetSurfaceAlphaMod(src, 255);
}

}  // namespace
}  // namespace pp
