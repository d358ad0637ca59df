/*
 * Draws text runs to bitmaps and checks the pixels: Thai and Chinese must not come out as
 * missing-glyph boxes, and a run must shrink with the scale asked for. RenderAlone lays a string
 * out with fallbacks off, so the named face has to draw it by itself, and SamePixels compares two
 * such pictures. A character counts as missing when its picture equals the box the same face
 * draws.
 */
#include <gtest/gtest.h>

#include "engine/render/text_layout.h"

namespace pp {
namespace {

// Draws only the first run, which is enough for a single character, and returns null when the
// layout has no runs.
std::shared_ptr<Bitmap> RenderAlone(const std::string& utf8, const std::string& face) {
    TextStyle s;
    s.font = Font::Named(face);
    s.size = 48;
    s.fallbacks = false;
    TextLayout l = LayoutText(utf8, s, 0);
    return l.runs.empty() ? nullptr : RenderTextRun(l.runs[0], s, l.fontSize, 1.f);
}

// A null picture equals nothing, not even another null, so the box picture is asserted to exist
// before characters are compared with it.
bool SamePixels(const Bitmap* a, const Bitmap* b) {
    if (!a || !b || a->width() != b->width() || a->height() != b->height()) return false;
    for (int y = 0; y < a->height(); ++y)
        for (int x = 0; x < a->width(); ++x)
            if (!(a->PixelAt(x, y) == b->PixelAt(x, y))) return false;
    return true;
}

// Every character of the text, drawn alone in the font the layout chose for it, must not be
// that font's missing-glyph box (the picture of a character no font has).
TEST(TextRasterTest, ThaiAndChineseRenderWithoutMissingGlyphBoxes) {
    const std::string box = "\U000F0000";
    ASSERT_TRUE(SamePixels(RenderAlone(box, "NotoSans-Regular").get(),
                           RenderAlone("\U000F0001", "NotoSans-Regular").get()))
        << "two missing characters draw the same box";
    for (const char* text : {"ระดับ 12 ดาว IQ", "关卡 12 完成"}) {
        SCOPED_TRACE(text);
        TextStyle s;
        s.size = 48;
        s.fallbacks = false;
        EXPECT_FALSE(LayoutText(text, s, 0).missing.empty()) << "the Latin font alone shows boxes";
        s.fallbacks = true;
        TextLayout l = LayoutText(text, s, 0);
        EXPECT_TRUE(l.missing.empty());
        for (auto& run : l.runs) {
            // Each face has its own missing-glyph picture, so the box is drawn again for the face
            // of this run.
            auto boxPic = RenderAlone(box, run.face->name);
            ASSERT_TRUE(boxPic);
            for (size_t i = 0; i < run.text.size();) {
                // Finds the end of one UTF-8 character: continuation bytes have the top bits 10,
                // so shifting them right by 6 gives 2. For the bytes E0 B8 A3 the shifts give 3,
                // 2, 2, and n ends at 3.
                size_t n = 1;
                while (i + n < run.text.size() &&
                       (static_cast<unsigned char>(run.text[i + n]) >> 6) == 2)
                    ++n;
                std::string ch = run.text.substr(i, n);
                i += n;
                if (ch == " ") continue;
                EXPECT_FALSE(SamePixels(RenderAlone(ch, run.face->name).get(), boxPic.get()))
                    << ch << " draws as a box in " << run.face->name;
            }
        }
    }
}

TEST(TextRasterTest, RunsRasteriseAtTheShownScale) {
    TextStyle s;
    s.size = 40;
    TextLayout l = LayoutText("Scale", s, 0);
    auto full = RenderTextRun(l.runs.at(0), s, l.fontSize, 1.f);
    auto half = RenderTextRun(l.runs.at(0), s, l.fontSize, 0.5f);
    ASSERT_TRUE(full && half);
    EXPECT_NEAR(full->width(), l.runs[0].width, 2);
    EXPECT_NEAR(half->width(), full->width() / 2.0, 3);
}

}  // namespace
}  // namespace pp
