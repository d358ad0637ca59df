/*
 * Checks the angle helpers and the conversions to canvas coordinates against values worked out by
 * hand, with most cases chosen at wrap-arounds, axes and sign changes.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/world.h"
#include "game/drawing/canvas_extensions.h"
#include "game/drawing/math_ext.h"

namespace pp {
namespace {

TEST(MathExt, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float from, to, delta;
    };
    // A half turn stays positive, while 181 wraps to 181 - 360 = -179. From -720 to 30 is 750
    // degrees, which leaves 30 after two full turns.
    for (Case c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{0, 181, -179},
                   Case{-720, 30, 30}, Case{45, 45, 0}})
        EXPECT_FLOAT_EQ(MathExt::GetDeltaAngle(c.from, c.to), c.delta) << c.from << " -> " << c.to;
}

TEST(MathExt, HorizontalAngleRunsClockwiseFromUp) {
    struct Case {
        Vector2 to;
        float angle;
    };
    // The last case is really about 179.997 degrees, outside the tolerance of 0.001, so it passes
    // only if so small an x counts as zero.
    for (Case c : {Case{{0, 5}, 0}, Case{{0, -5}, 180}, Case{{5, 0}, 90}, Case{{-5, 0}, 270},
                   Case{{5, 5}, 45}, Case{{-5, -5}, 225}, Case{{0.00005f, -1}, 180}})
        EXPECT_NEAR(MathExt::CalculateHorizontalAngle({0, 0}, c.to), c.angle, 1e-3f)
            << c.to.x << "," << c.to.y;
}

TEST(MathExt, SignedAngleTakesTheSignOfTheTurnAboutY) {
    EXPECT_NEAR(MathExt::SignedAngle({1, 0, 0}, {0, 0, 1}), -90, 1e-3f);
    EXPECT_NEAR(MathExt::SignedAngle({0, 0, 1}, {1, 0, 0}), 90, 1e-3f);
    EXPECT_NEAR(MathExt::SignedAngle({1, 0, 0}, {0, 1, 0}), 90, 1e-3f);  // no y turn: positive
    EXPECT_EQ(MathExt::SignedAngle({0, 0, 0}, {1, 0, 0}), 0);
}

TEST(CanvasExtensions, PositionsAreRelativeToTheCanvasCentre) {
    World w;
    w.screenSize = {540, 960};  // half the canvas: one pixel is two canvas units
    auto* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->transform().SetSizeDelta({1080, 1920});
    // Bottom right corner of the screen: (540, 0) doubles to (1080, 0), and taking off half the
    // canvas, (540, 960), leaves (540, -960).
    Vector2 c = CanvasExtensions::ScreenToCanvas(canvas->transform(), {540, 0, 0});
    EXPECT_NEAR(c.x, 540, 1e-3f);
    EXPECT_NEAR(c.y, -960, 1e-3f);
    c = CanvasExtensions::WorldToCanvas(canvas->transform(), {100, -200, 0});
    EXPECT_NEAR(c.x, 100, 1e-3f);
    EXPECT_NEAR(c.y, -200, 1e-3f);
}

}  // namespace
}  // namespace pp
