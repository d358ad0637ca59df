/*
 * Renders text and judges it by where lit pixels fall, so the checks do not depend on exact glyph
 * shapes. MakeText places a text object, Frame draws it, and Ink splits the sampled pixels of the
 * captured frame into those inside and outside a world rectangle. The auto-size test draws nothing
 * and asks the layout for its results.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/ui/text.h"
#include "ui_fixture.h"

namespace pp {
namespace {

class TextDrawTest : public UiFixture {
  protected:
    Text* MakeText(const std::string& s, Vector2 pos, Vector2 size, const char* font = nullptr) {
        auto* t = Rect("text", pos, size)->AddComponent<Text>();
        t->text = s;
        t->fontSize = 48;
        if (font) t->font = Font::Named(font);
        return t;
    }
    // Lit pixels inside and outside a world rectangle.
    std::pair<int, int> Ink(::pp::Rect r) {
        auto frame = device->CaptureFrame();
        int in = 0, out = 0;
        // Looks at every second pixel both ways, about a quarter of the frame, so the minimum
        // counts in the tests refer to samples and not to all lit pixels.
        for (int y = 0; y < frame->height(); y += 2)
            for (int x = 0; x < frame->width(); x += 2) {
                // Dim pixels, such as faint glyph edges, do not count as ink.
                if (frame->PixelAt(x, y).r < 100) continue;
                // Converts a pixel centre of the 1080 x 1920 frame to world units, with the origin
                // in the middle and y up: pixel (0, 0) becomes (-539.5, 959.5).
                Vector2 w{x - 540.f + 0.5f, 960.f - y - 0.5f};
                (r.Contains(w) ? in : out)++;
            }
        return {in, out};
    }
    // Writes the picture only when the environment variable names a folder.
    void Save(const char* name) {
        if (const char* dir = std::getenv("PP_RENDER_DUMP"))
            device->SaveFrame(std::string(dir) + "/" + name);
    }
};

TEST_F(TextDrawTest, ThaiChineseAndLatinTextsDrawInsideTheirRectangles) {
    Text* thai = MakeText("ระดับ 12 สำเร็จ IQ", {0, 400}, {800, 100}, "NotoSansThai-Regular");
    Text* zh = MakeText("关卡 12 完成!", {0, 0}, {800, 100});
    Text* en = MakeText("Level 12", {0, -400}, {800, 100});
    Frame();
    Save("texts.png");
    for (Text* t : {thai, zh, en}) {
        SCOPED_TRACE(t->text);
        EXPECT_TRUE(t->missingGlyphs().empty());
        // The other two texts count as outside here, so only the inside count is checked.
        auto [in, out] = Ink(t->worldRect());
        EXPECT_GT(in, 100);
    }
    // One box, x from -400 to 400 and y from -450 to 500, encloses all three texts.
    auto [in, out] = Ink({-400, -450, 800, 950});
    EXPECT_EQ(out, 0) << "nothing drawn outside the three rectangles";
}

TEST_F(TextDrawTest, AlignmentPlacesTheBlock) {
    Text* t = MakeText("Hi", {0, 0}, {800, 400});
    struct Case {
        TextAlignment a;
        ::pp::Rect region;  // where the ink must be
    } cases[] = {
        {TextAlignment::TopLeft, {-400, 100, 200, 100}},
        {TextAlignment::Center, {-100, -50, 200, 100}},
        {TextAlignment::BottomRight, {200, -200, 200, 100}},
    };
    // The text's rectangle spans x -400 to 400 and y -200 to 200, and each region is a 200 x 100
    // piece of it. The same object is realigned between frames, so a change of alignment alone
    // must move the ink.
    for (auto& c : cases) {
        t->alignment = c.a;
        Frame();
        SCOPED_TRACE(static_cast<int>(c.a));
        auto [in, out] = Ink(c.region);
        EXPECT_GT(in, 20);
        EXPECT_EQ(out, 0);
    }
}

TEST_F(TextDrawTest, AutoSizeFollowsTheRectangleAndTheText) {
    Text* t = MakeText("Next level", {0, 0}, {600, 120});
    t->enableAutoSizing = true;
    t->fontSizeMin = 20;
    t->fontSizeMax = 100;
    // Read without a frame in between, so the size has to be worked out on demand after each
    // change.
    float wide = t->resolvedFontSize();
    EXPECT_LE(t->textBounds().x, 600.5f);
    t->transform().SetSizeDelta({300, 120});
    EXPECT_LT(t->resolvedFontSize(), wide) << "a narrower rectangle re-lays the text out";
    t->text = "Next";
    EXPECT_GT(t->resolvedFontSize(), 20);
}

}  // namespace
}  // namespace pp
