// What the render device draws and leaves: a frame that would come out the same as the last
// one is not drawn again, any change is; translucent fills blend as SDL's would; an opaque
// graphic over the whole canvas hides the background; bars round a letterboxed canvas.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "engine/render/blend_fill.h"
#include "engine/render/raster_prefetch.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/prefetch_rasters.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "support/temp_data_dir.h"
#include "ui_fixture.h"

namespace pp {
namespace {

class FrameReuseTest : public UiFixture {};

TEST_F(FrameReuseTest, UnchangedFramesAreNotDrawnAgainAndEveryChangeIs) {
    Image* box = Box("box", {0, 0}, {200, 200}, {1, 0, 0, 1});
    auto* text = Rect("text", {0, 400}, {600, 100})->AddComponent<Text>();
    text->text = "Level 1";
    text->fontSize = 48;
    Frame();
    uint64_t drawn = device->framesDrawn();
    Frame();
    Frame();
    EXPECT_EQ(device->framesDrawn(), drawn);
    EXPECT_EQ(device->framesSkipped(), 2u);
    EXPECT_TRUE(IsColor(Pixel({0, 0}), 255, 0, 0)) << "the kept frame is still there";

    struct Change {
        const char* what;
        std::function<void()> apply;
        Vector2 at;
        Color32 expected;
    } changes[] = {
        {"colour",
         [&] {
             box->color = {0, 1, 0, 1};
         },
         {0, 0},
         {0, 255, 0, 255}},
        {"position",
         [&] {
             box->transform().SetAnchoredPosition({300, 0});
         },
         {0, 0},
         {0, 0, 0, 255}},
        {"alpha",
         [&] { box->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f; },
         {300, 0},
         {0, 128, 0, 255}},
        {"hidden", [&] { box->gameObject()->SetActive(false); }, {300, 0}, {0, 0, 0, 255}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        drawn = device->framesDrawn();
        c.apply();
        Frame();
        EXPECT_EQ(device->framesDrawn(), drawn + 1);
        Color32 p = Pixel(c.at);
        EXPECT_TRUE(IsColor(p, c.expected.r, c.expected.g, c.expected.b))
            << int(p.r) << " " << int(p.g);
    }
    drawn = device->framesDrawn();
    text->text = "Level 2";
    Frame();
    EXPECT_EQ(device->framesDrawn(), drawn + 1) << "a text change";
    drawn = device->framesDrawn();
    device->Invalidate();
    Frame();
    EXPECT_EQ(device->framesDrawn(), drawn + 1) << "a window whose content was lost";
}

TEST_F(FrameReuseTest, AScreenshotOfAnUnchangedFrameIsStillSaved) {
    Box("box", {0, 0}, {200, 200}, {0, 0, 1, 1});
    Frame();
    TempDataDir dir;
    device->RequestScreenshot(dir.file("shot.png"));
    Frame();
    EXPECT_EQ(device->framesSkipped(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.file("shot.png")));
}

TEST_F(FrameReuseTest, TranslucentFillsBlendAsSdlDoes) {
    Box("under", {0, 0}, {1080, 1920}, {0.2f, 0.4f, 0.8f, 1});
    Image* shroud = Box("shroud", {0, 0}, {1080, 1920}, {1, 1, 1, 1});
    auto* group = shroud->gameObject()->AddComponent<CanvasGroup>();
    for (float a : {0.1f, 0.5f, 0.9f}) {
        SCOPED_TRACE(a);
        group->alpha = a;
        Frame();
        Color32 p = Pixel({0, 0});
        auto mix = [a](float under) {
            return static_cast<int>(std::lround((under * (1 - a) + a) * 255.f));
        };
        EXPECT_TRUE(IsColor(p, mix(0.2f), mix(0.4f), mix(0.8f), 2))
            << int(p.r) << " " << int(p.g) << " " << int(p.b);
        EXPECT_EQ(p.a, 255);
    }
}

// The fast blend against the formula, on odd widths and a clipped part of a row.
TEST(BlendFillTest, MatchesTheBlendFormulaOnEveryPixelItTouches) {
    uint32_t px[3][7];
    for (auto& row : px)
        for (uint32_t& p : row) p = 0xFF336699u;
    BlendFillArgb(px, sizeof px[0], 1, 1, 6, 2, 255, 0, 128, 64);
    auto ch = [](uint32_t p, int c) { return static_cast<int>((p >> (8 * c)) & 0xFF); };
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) {
            bool inside = y == 1 && x >= 1 && x < 6;
            int expected[4] = {0x99, 0x66, 0x33, 0xFF};  // B, G, R, A
            if (inside) {
                const int colour[4] = {128, 0, 255, 255};
                for (int c = 0; c < 4; ++c)
                    expected[c] = static_cast<int>(
                        std::lround((expected[c] * (255.0 - 64) + colour[c] * 64.0) / 255.0));
            }
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(ch(px[y][x], c), expected[c], 1) << x << "," << y << " ch " << c;
        }
}

TEST_F(FrameReuseTest, AnOpaqueCoverHidesTheBackgroundAndBarsFillTheRest) {
    device->backgroundColor = {1, 0, 0, 1};
    Box("cover", {0, 0}, {1080, 1920}, {0, 0, 1, 1});
    Frame();
    EXPECT_TRUE(IsColor(Pixel({500, 900}), 0, 0, 255));

    auto wide = RenderDevice::CreateHeadless(1600, 1920);  // a canvas with bars left and right
    wide->letterboxColor = {0, 1, 0, 1};
    wide->Attach(world);
    Frame();
    auto frame = wide->CaptureFrame();
    ASSERT_TRUE(frame);
    Color32 bar = frame->PixelAt(5, 960), inside = frame->PixelAt(800, 960);
    EXPECT_TRUE(IsColor(bar, 0, 255, 0));
    EXPECT_TRUE(IsColor(inside, 0, 0, 255));
    wide->Detach();
    device->Attach(world);
}

// A picture stretched to the same size frame after frame is stretched once and kept; the frames
// must match SDL's own stretch and blend pixel for pixel: tinted and translucent, a part of the
// picture, and pictures reaching past the canvas or a mask (left to SDL).
TEST_F(FrameReuseTest, KeptStretchedPicturesDrawWhatSdlDraws) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 61, 37, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_TRUE(s);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            px[y * s->pitch / 4 + x] = (uint32_t((x * 37 + y * 11) % 256) << 24) |
                                       (uint32_t(x * 4) << 16) | (uint32_t(y * 6) << 8) |
                                       uint32_t((x ^ y) * 3 % 256);
    Sprite picture = Sprite::FromBitmap(Bitmap::FromSurface(s), "stripes");
    Box("under", {0, 0}, {1080, 1920}, {0.2f, 0.5f, 0.3f, 1});
    auto place = [&](const char* name, Vector2 pos, Vector2 size, Color tint,
                     GameObject* parent = nullptr) {
        Image* img = Box(name, pos, size, tint, parent);
        img->sprite = picture;
        return img;
    };
    place("wide", {-200, 300}, {701, 203}, {1, 1, 1, 1});
    place("tinted", {150, -200}, {333.3f, 517.7f}, {1, 0.6f, 0.3f, 0.7f});
    place("edge", {500, 800}, {400, 500}, {1, 1, 1, 1});
    Image* part = place("part", {-300, -600}, {250, 120}, {1, 1, 1, 1});
    part->type = Image::Type::Filled;
    part->fillMethod = Image::FillMethod::Horizontal;
    part->fillAmount = 0.6f;
    GameObject* mask = Rect("mask", {300, 500}, {200, 200});
    mask->AddComponent<RectMask>();
    place("masked", {0, 0}, {380, 150}, {1, 1, 1, 1}, mask);

    auto frame = [&](bool keep) {
        device->keepStretchedCopies = keep;
        return CaptureSecondFullFrame();
    };
    auto kept = frame(true), sdl = frame(false);
    ASSERT_TRUE(kept && sdl);
    EXPECT_EQ(DifferingPixels(*kept, *sdl), 0);
}

// A panel made ready ahead of its show: its picture (an SVG drawn at another aspect than its
// own, so stretched) is drawn from the panel's first frame with the stretch made off the frame,
// and draws what SDL's own stretch draws, pixel for pixel.
TEST_F(FrameReuseTest, APanelMadeReadyAheadDrawsItsStretchFromTheFirstFrameAsSdlDoes) {
    Resources::SetRoot(PP_TEST_DATA_DIR "/render");
    RasterPrefetch::Clear();
    Box("under", {0, 0}, {1080, 1920}, {0.2f, 0.5f, 0.3f, 1});
    GameObject* panel = Rect("panel", {0, 0}, {1080, 1920});
    Image* picture = Box("picture", {40, -100}, {701, 903}, {1, 0.8f, 0.6f, 0.9f}, panel);
    picture->sprite = Sprite::Load("Sprites/quads");
    ASSERT_TRUE(picture->sprite.isVector());
    panel->SetActive(false);
    PrepareToShow(world, *panel);
    RasterPrefetch::WaitForBackground();
    Frame();  // the device takes what was made ready

    panel->SetActive(true);
    const uint64_t kept = device->keptStretchesDrawn();
    Frame();
    EXPECT_EQ(device->keptStretchesDrawn(), kept + 1) << "the first frame drew the made stretch";
    // Blended from the stretch's own pixels: no texture, a second copy of them, was made.
    EXPECT_EQ(device->heldMemory().textures.count, 0u);
    auto ahead = device->CaptureFrame();
    device->keepStretchedCopies = false;
    device->Invalidate();
    Frame();
    EXPECT_EQ(device->heldMemory().textures.count, 1u) << "SDL's stretch draws from a texture";
    auto sdl = device->CaptureFrame();
    Resources::SetRoot(PP_ASSETS_DIR);
    ASSERT_TRUE(ahead && sdl);
    EXPECT_EQ(DifferingPixels(*ahead, *sdl), 0);
}

// A hidden panel that may be opened at any moment, held ready: only what it shows once opened
// is made ready (not a part that stays hidden); the sprite keeps its raster after the
// worker's store let it go, and the device keeps the stretch while the hold lives, however
// long before the opening, so the opening frame rasterises nothing and draws the stretch; once
// the hold ends the stretch goes as any other.
TEST_F(FrameReuseTest, AHiddenPanelHeldReadyDrawsItsPicturesFromTheFirstFrameHoweverLate) {
    Resources::SetRoot(PP_TEST_DATA_DIR "/render");
    RasterPrefetch::Clear();
    Box("under", {0, 0}, {1080, 1920}, {0.2f, 0.5f, 0.3f, 1});
    GameObject* panel = Rect("panel", {0, 0}, {1080, 1920});
    Image* picture = Box("picture", {40, -100}, {701, 903}, {1, 0.8f, 0.6f, 0.9f}, panel);
    picture->sprite = Sprite::Load("Sprites/quads");
    GameObject* later = Rect("later", {0, 0}, {1080, 1920}, panel);
    Image* hidden = Box("hidden", {0, 0}, {333, 222}, {1, 1, 1, 1}, later);
    hidden->sprite = picture->sprite;
    later->SetActive(false);
    panel->SetActive(false);

    PrefetchShownRasters(world, *panel);
    RasterPrefetch::WaitForBackground();
    ASSERT_TRUE(KeepShownRasters(world, *panel));
    EXPECT_TRUE(picture->sprite.KeptBitmapForSize(701, 903));
    EXPECT_FALSE(picture->sprite.KeptBitmapForSize(333, 222)) << "a part left hidden";
    auto hold = std::make_shared<int>(0);
    HoldReadyToShow(world, *panel, hold);
    RasterPrefetch::WaitForBackground();
    Frame();  // the device takes what was made ready
    RasterPrefetch::Clear();
    // Longer than the store keeps a raster and the device a stretch made for a show.
    for (int i = 0; i < 650; ++i) {
        device->Invalidate();
        Frame();
    }
    ASSERT_EQ(device->heldMemory().stretches.count, 1u);

    panel->SetActive(true);
    hold.reset();  // what the opening does
    const size_t rasterised = Sprite::RasterisedInFrames().size();
    const uint64_t kept = device->keptStretchesDrawn();
    Frame();
    EXPECT_EQ(Sprite::RasterisedInFrames().size(), rasterised) << "nothing rasterised";
    EXPECT_EQ(device->keptStretchesDrawn(), kept + 1) << "the first frame drew the kept stretch";
    panel->SetActive(false);
    for (int i = 0; i < 70; ++i) {
        device->Invalidate();
        Frame();
    }
    EXPECT_EQ(device->heldMemory().stretches.count, 0u) << "let go once not held nor drawn";
    Resources::SetRoot(PP_ASSETS_DIR);
}

}  // namespace
}  // namespace pp
