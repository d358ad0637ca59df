/*
 * Draws lines through points given as fractions of the object's rectangle and probes pixels on and
 * beside them, both for one joined polyline and for a list of separate segments. In the 400 unit
 * rectangles used here, (0, 0) lands at (-200, -200) and (1, 1) at (200, 200).
 */
#include <gtest/gtest.h>

#include "engine/ui/ui_line_renderer.h"
#include "ui_fixture.h"

namespace pp {
namespace {

class LineRendererTest : public UiFixture {};

TEST_F(LineRendererTest, PolylineInNormalisedCoordinatesWithRoundJoins) {
    GameObject* go = Rect("line", {0, 0}, {400, 400});
    auto* line = go->AddComponent<UILineRenderer>();
    line->color = {1, 0, 0, 1};
    line->lineThickness = 20;
    // An L: from the bottom left corner up to the top left, then to the top right.
    line->SetPoints({{0, 0}, {0, 1}, {1, 1}});
    Frame();
    EXPECT_TRUE(IsColor(Pixel({-200, 0}), 255, 0, 0)) << "on the first segment";
    EXPECT_TRUE(IsColor(Pixel({0, 200}), 255, 0, 0)) << "on the second segment";
    // About 9.4 units from the corner at (-200, 200), so just within the round join's radius of
    // 10, half the thickness.
    EXPECT_TRUE(IsColor(Pixel({-208, 205}), 255, 0, 0)) << "the joint is rounded outward";
    EXPECT_TRUE(IsColor(Pixel({-200, -207}), 255, 0, 0)) << "round cap below the start";
    EXPECT_TRUE(IsColor(Pixel({-185, 0}), 0, 0, 0)) << "thickness is 20 units";
    EXPECT_TRUE(IsColor(Pixel({0, 0}), 0, 0, 0)) << "nothing inside the L";
    EXPECT_TRUE(IsColor(Pixel({-217, 217}), 0, 0, 0)) << "the joint is not squared off";

    // Emptied directly, not through SetPoints; the next frame must still notice.
    line->points.clear();
    Frame();
    EXPECT_TRUE(IsColor(Pixel({-200, 0}), 0, 0, 0)) << "an empty line draws nothing";
}

TEST_F(LineRendererTest, LineListDrawsSeparateSegments) {
    GameObject* go = Rect("line", {0, 0}, {400, 400});
    auto* line = go->AddComponent<UILineRenderer>();
    line->lineThickness = 10;
    line->lineList = true;
    // With lineList set the points pair up as 0-1 and 2-3, giving the left and right edges.
    line->SetPoints({{0, 0}, {0, 1}, {1, 0}, {1, 1}});
    Frame();
    EXPECT_TRUE(IsColor(Pixel({-200, 0}), 255, 255, 255));
    EXPECT_TRUE(IsColor(Pixel({200, 0}), 255, 255, 255));
    EXPECT_TRUE(IsColor(Pixel({0, 200}), 0, 0, 0)) << "no segment joins 1 to 2";
}

}  // namespace
}  // namespace pp
