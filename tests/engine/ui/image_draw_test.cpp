/*
 * Draws small scenes of images and checks single pixels for draw order, hiding, group alpha,
 * clipping, partial fills and saving an object to a file. Each test builds its objects through the
 * fixture, calls Frame to draw them and then reads colours back, so a change to the scene needs
 * another Frame before it shows. Positions count from the parent's centre with y upwards: a box of
 * 200 at the origin spans -100 to 100.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "ui_fixture.h"

namespace pp {
namespace {

class ImageDrawTest : public UiFixture {};

TEST_F(ImageDrawTest, LaterSiblingsAndChildrenDrawOnTop) {
    GameObject* a = Box("a", {0, 0}, {200, 200}, {1, 0, 0, 1})->gameObject();
    Box("child", {0, 0}, {100, 100}, {0, 1, 0, 1}, a);
    // Spans x 50 to 150 and so overlaps a from 50 to 100; the probe at x 90 lies in both and must
    // show the later sibling.
    Box("b", {100, 0}, {100, 100}, {0, 0, 1, 1});
    Frame();
    EXPECT_TRUE(IsColor(Pixel({-80, 80}), 255, 0, 0));
    EXPECT_TRUE(IsColor(Pixel({-10, 0}), 0, 255, 0));
    EXPECT_TRUE(IsColor(Pixel({90, 0}), 0, 0, 255));
    EXPECT_TRUE(IsColor(Pixel({300, 300}), 0, 0, 0)) << "background";
}

TEST_F(ImageDrawTest, HiddenObjectsAndDisabledGraphicsDrawNothing) {
    Image* hidden = Box("hidden", {0, 0}, {200, 200}, {1, 0, 0, 1});
    Box("child", {0, 0}, {100, 100}, {0, 1, 0, 1}, hidden->gameObject());
    hidden->gameObject()->SetActive(false);
    Image* off = Box("off", {300, 0}, {100, 100}, {0, 0, 1, 1});
    off->SetEnabled(false);
    Frame();
    EXPECT_TRUE(IsColor(Pixel({0, 0}), 0, 0, 0));
    // Only the parent's box covers this point; the probe before it lies in the child's box too.
    EXPECT_TRUE(IsColor(Pixel({-90, 90}), 0, 0, 0));
    EXPECT_TRUE(IsColor(Pixel({300, 0}), 0, 0, 0));
}

TEST_F(ImageDrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Image* outer = Box("outer", {0, 0}, {400, 400}, {1, 1, 1, 1});
    outer->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* inner = Box("inner", {0, 0}, {100, 100}, {1, 1, 1, 1}, outer->gameObject());
    inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Frame();
    EXPECT_TRUE(IsColor(Pixel({150, 150}), 128, 128, 128));
    // The group alphas multiply to 0.25, so the result is 255 * 0.25 + 128 * 0.75, about 160.
    EXPECT_TRUE(IsColor(Pixel({0, 0}), 160, 160, 160)) << "0.25 white over 0.5 white";

    outer->GetComponent<CanvasGroup>()->alpha = 0;
    Frame();
    EXPECT_TRUE(IsColor(Pixel({150, 150}), 0, 0, 0));
    EXPECT_TRUE(IsColor(Pixel({0, 0}), 0, 0, 0)) << "alpha 0 hides the whole subtree";
}

TEST_F(ImageDrawTest, RectMaskClipsChildren) {
    GameObject* mask = Rect("mask", {0, 0}, {100, 100});
    mask->AddComponent<RectMask>();
    Box("big", {0, 0}, {400, 400}, {1, 0, 0, 1}, mask);
    Frame();
    EXPECT_TRUE(IsColor(Pixel({40, 40}), 255, 0, 0));
    EXPECT_TRUE(IsColor(Pixel({60, 0}), 0, 0, 0));
    EXPECT_TRUE(IsColor(Pixel({0, -60}), 0, 0, 0));
}

// Fraction of the rectangle's sample points that are lit.
double Coverage(RenderDevice& d, ::pp::Rect r, bool (*lit)(Color32)) {
    int on = 0, n = 0;
    // Samples sit 4 units apart, starting 2 in from the edge: 50 * 50 = 2500 for a 200 by 200 box.
    // Both sides must be longer than 2, or n stays zero for the division.
    for (float y = r.y + 2; y < r.yMax(); y += 4)
        for (float x = r.x + 2; x < r.xMax(); x += 4, ++n)
            on += lit(d.PixelAtWorld({x, y})) ? 1 : 0;
    return static_cast<double>(on) / n;
}

TEST_F(ImageDrawTest, FillAmountHalfFillsHalf) {
    struct Case {
        Image::FillMethod method;
        int origin;
        Vector2 litPoint, darkPoint;
    } cases[] = {
        {Image::FillMethod::Horizontal, 0, {-50, 0}, {50, 0}},
        {Image::FillMethod::Horizontal, 1, {50, 0}, {-50, 0}},
        {Image::FillMethod::Vertical, 0, {0, -50}, {0, 50}},
        {Image::FillMethod::Radial360, 0, {-50, 0}, {50, 0}},  // clockwise from the bottom
        {Image::FillMethod::Radial180, 0, {-50, 10}, {50, 10}},
        {Image::FillMethod::Radial90, 0, {-50, 50}, {50, -50}},  // the upper left triangle
    };
    Image* img = Box("fill", {0, 0}, {200, 200}, {1, 1, 1, 1});
    img->type = Image::Type::Filled;
    img->fillAmount = 0.5f;
    for (const Case& c : cases) {
        img->fillMethod = c.method;
        img->fillOrigin = c.origin;
        Frame();
        SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
        EXPECT_TRUE(IsColor(Pixel(c.litPoint), 255, 255, 255));
        EXPECT_TRUE(IsColor(Pixel(c.darkPoint), 0, 0, 0));
        double cov = Coverage(*device, img->worldRect(), [](Color32 p) { return p.r > 128; });
        // The tolerance lets 75 of the 2500 samples differ, since some fall on the fill's slanted
        // or blended edge.
        EXPECT_NEAR(cov, 0.5, 0.03);
    }
    // Radial90 is still set from the last case, and the point probed below lay in its lit half.
    img->fillAmount = 0;
    Frame();
    EXPECT_TRUE(IsColor(Pixel({-50, 0}), 0, 0, 0));
}

TEST_F(ImageDrawTest, SavesAnObjectsRectangleAsPng) {
    Image* img = Box("box", {100, 50}, {200, 120}, {0, 0, 1, 1});
    Frame();
    std::string file = std::string(PP_BINARY_DIR "/render_object.png");
    ASSERT_TRUE(device->SaveObject(file, *img->gameObject()));
    Sprite saved = Sprite::FromBitmap(Bitmap::LoadFile(file));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved.size(), (Vector2{200, 120}));
    auto b = saved.BitmapForSize(0, 0);
    // Opposite corners are checked because a crop shifted by one pixel would bring the black
    // background into one of them.
    EXPECT_TRUE((b->PixelAt(0, 0) == Color32{0, 0, 255, 255}));
    EXPECT_TRUE((b->PixelAt(199, 119) == Color32{0, 0, 255, 255}));
}

}  // namespace
}  // namespace pp
