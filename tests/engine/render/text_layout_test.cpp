/*
 * Checks font lookup and text layout: which face a run of characters gets, where lines break,
 * which size auto-fit picks and whether kept measures stay apart. The layout tests fill a
 * TextStyle, pass it with the text to LayoutText or LayoutTextToFit, and read the runs, lines,
 * missing characters and size of the TextLayout that comes back. A width of 0 means no limit, so
 * only newlines break the text. The expectations name Noto faces, so those fonts have to be
 * installed.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/log.h"
#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "engine/render/text_measures.h"

namespace pp {
namespace {

// The set drops order and repeats, so a test can compare the faces used without depending on how
// many runs the text was split into.
std::set<std::string> FacesOf(const TextLayout& l) {
    std::set<std::string> out;
    for (auto& r : l.runs) out.insert(r.face->name);
    return out;
}

TEST(FontLibraryTest, FontsResolveByNameToInstalledFiles) {
    for (const char* name :
         {"NotoSans-Regular", "NotoSans-Bold", "NotoSansThai-Regular", "NotoSansCJKsc-Regular"}) {
        Font f = Font::Named(name);
        ASSERT_TRUE(f) << name;
        EXPECT_FALSE(f.face()->file.empty()) << name << " has no file";
    }
    EXPECT_EQ(Font::Default().name(), "NotoSans-Regular");
    // An unknown name gives a font that tests false and leaves a line in the log; it does not
    // quietly become the default.
    EXPECT_FALSE(Font::Named("NoSuchFont"));
    EXPECT_TRUE(Log::Contains("unknown font 'NoSuchFont'"));
}

TEST(TextLayoutTest, ThaiMixedWithDigitsAndLatinTakesAFontPerRun) {
    TextStyle s;
    s.font = Font::Named("NotoSansThai-Regular");
    s.size = 40;
    TextLayout l = LayoutText("ระดับ 12 IQ สูง", s, 0);
    ASSERT_TRUE(l.ok);
    EXPECT_TRUE(l.missing.empty());
    EXPECT_EQ(FacesOf(l), (std::set<std::string>{"NotoSansThai-Regular", "NotoSans-Regular"}));
    // Thai, then digits and Latin, then Thai again: the face changes twice, which makes at least
    // three runs.
    ASSERT_GE(l.runs.size(), 3u);
    EXPECT_EQ(l.runs[0].face->name, "NotoSansThai-Regular");
    EXPECT_EQ(l.lines.size(), 1u);
    // Runs must follow one another from left to right; half a unit of overlap is tolerated.
    for (size_t i = 1; i < l.runs.size(); ++i)
        EXPECT_GE(l.runs[i].x, l.runs[i - 1].x + l.runs[i - 1].width - 0.5f);
}

TEST(TextLayoutTest, ChineseFallsBackFromTheLatinFont) {
    TextStyle s;
    s.size = 40;
    TextLayout l = LayoutText("关卡 7 完成!", s, 0);
    EXPECT_TRUE(l.missing.empty());
    EXPECT_TRUE(FacesOf(l).count("NotoSansCJKsc-Regular"));
}

TEST(TextLayoutTest, CharactersNoFontHasAreReported) {
    TextStyle s;
    TextLayout l = LayoutText("a\U000F0000b", s, 0);
    // U+F0000 is a private-use code point, so no installed font is expected to have it. The
    // letters on either side must not be reported with it.
    EXPECT_EQ(l.missing, (std::vector<char32_t>{0xF0000}));
}

TEST(TextLayoutTest, WrapsAtSpacesAndBetweenIdeographs) {
    TextStyle s;
    s.size = 40;
    TextLayout one = LayoutText("alpha beta gamma", s, 0);
    ASSERT_EQ(one.lines.size(), 1u);
    // The limit comes from the measured one-line width, so the test does not depend on the font's
    // exact metrics.
    TextLayout wrapped = LayoutText("alpha beta gamma", s, one.size.x * 0.7f);
    EXPECT_EQ(wrapped.lines.size(), 2u);
    for (auto& line : wrapped.lines) EXPECT_LE(line.width, one.size.x * 0.7f);
    EXPECT_GT(wrapped.size.y, one.size.y);

    // There are no spaces here, so the breaks have to fall between ideographs. Fifteen full-width
    // characters at size 40 need about 600 units, which is three lines of 200.
    TextLayout cjk = LayoutText("这是一个很长的中文句子没有空格", s, 200);
    EXPECT_GE(cjk.lines.size(), 3u);
    for (auto& line : cjk.lines) EXPECT_LE(line.width, 200.5f);

    // The empty line between the two newlines counts too: "a", "b", "" and "c" make four.
    TextLayout lines = LayoutText("a\nb\n\nc", s, 0);
    EXPECT_EQ(lines.lines.size(), 4u);
}

TEST(TextLayoutTest, AutoSizePicksTheLargestSizeThatFits) {
    TextStyle s;
    Vector2 box{300, 60};
    TextLayout l = LayoutTextToFit("Level completed", s, box, 10, 80);
    EXPECT_TRUE(LayoutFits(l, box, true));
    EXPECT_LT(l.fontSize, 80);
    EXPECT_GT(l.fontSize, 10);
    // A size that fits could still be too small, so the text is laid out again one size up, at the
    // box's width, and must fail there.
    s.size = l.fontSize + 1;
    TextLayout bigger = LayoutText("Level completed", s, box.x);
    EXPECT_FALSE(LayoutFits(bigger, box, true)) << "one size up must not fit";

    // The range clamps at both ends: ample room gives the maximum of 80, and a box too small for
    // the text gives the minimum of 12 even though it overflows.
    EXPECT_EQ(LayoutTextToFit("Hi", s, {1000, 1000}, 10, 80).fontSize, 80);
    EXPECT_EQ(LayoutTextToFit("far too long a text for this", s, {20, 10}, 12, 80).fontSize, 12);
}

// Sizes whose lines alone are too tall are skipped without a layout; the size found must
// still fit with the next one up not fitting.
TEST(TextLayoutTest, AutoSizeLandsOnTheLastSizeThatFitsWhenLinesAreTooTall) {
    struct Case {
        const char* text;
        bool bold, wrap;
        float lineSpacing;
        Vector2 box;
        int minSize, maxSize;
    };
    const Case cases[] = {
        {"No connection", true, false, 0, {540, 50}, 24, 38},
        {"Two\nlines", false, false, 0, {400, 100}, 10, 80},
        {"Two\nspaced lines", false, true, 50, {300, 120}, 10, 80},
        {"Three\ntight\nlines", false, false, -30, {300, 90}, 10, 80},
        {"Nothing fits\nat all", false, false, 0, {300, 20}, 24, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle s;
        s.bold = c.bold;
        s.wrap = c.wrap;
        s.lineSpacing = c.lineSpacing;
        TextLayout l = LayoutTextToFit(c.text, s, c.box, c.minSize, c.maxSize);
        // Lays the text out afresh at one size, independently of the search being tested. Cases
        // without wrapping pass width 0. It changes the captured style, so s.size keeps the last
        // size tried.
        auto fitsAt = [&](int size) {
            s.size = size;
            return LayoutFits(LayoutText(c.text, s, c.wrap ? c.box.x : 0), c.box, c.wrap);
        };
        // The minimum can come back without fitting, and then there is no boundary to check. The
        // last case ends here: two lines at size 24 or more cannot go into a height of 20.
        if (l.fontSize == c.minSize && !fitsAt(c.minSize)) continue;
        EXPECT_TRUE(fitsAt(l.fontSize));
        if (l.fontSize < c.maxSize) {
            EXPECT_FALSE(fitsAt(l.fontSize + 1));
        }
    }
}

TEST(TextLayoutTest, BoldUsesTheBoldFaceAndLineSpacingAddsSpace) {
    TextStyle s;
    s.size = 40;
    s.bold = true;
    TextLayout b = LayoutText("Bold", s, 0);
    EXPECT_EQ(b.runs.at(0).face->name, "NotoSans-Bold");
    EXPECT_FALSE(b.runs[0].syntheticBold);
    s.bold = false;
    TextLayout tight = LayoutText("a\nb", s, 0);
    s.lineSpacing = 50;
    TextLayout loose = LayoutText("a\nb", s, 0);
    // Two lines have one gap between them, and a lineSpacing of 50 at size 40 widens it by half
    // the font size, 20 units.
    EXPECT_NEAR(loose.size.y - tight.size.y, 20, 0.5);
}

// Measures are kept by face, size, style and script: every variant laid out after all the
// others must come out as it did when it was measured alone.
TEST(TextLayoutTest, KeptMeasuresAreToldApartByFaceSizeStyleAndScript) {
    struct Variant {
        const char* text;
        const char* font;
        int size;
        bool bold, italic;
    };
    const Variant variants[] = {
        {"Level 12 passed", "NotoSans-Regular", 30, false, false},
        {"Level 12 passed", "NotoSans-Regular", 31, false, false},
        {"Level 12 passed", "NotoSans-Regular", 30, true, false},      // the bold face
        {"Level 12 passed", "NotoSans-Regular", 30, false, true},      // italic
        {"Level 12 passed", "NotoSansThai-Regular", 30, true, false},  // its Latin run in bold
        {"Level 12 passed", "NotoSans-Bold", 30, false, false},
        {"ระดับ 12", "NotoSansThai-Regular", 30, false, false},
        {"ระดับ 12", "NotoSansThai-Regular", 30, true, false},
    };
    auto layOut = [](const Variant& v) {
        TextStyle s;
        s.font = Font::Named(v.font);
        s.size = v.size;
        s.bold = v.bold;
        s.italic = v.italic;
        return LayoutText(v.text, s, 0);
    };
    std::vector<TextLayout> alone;
    for (const Variant& v : variants) {
        // Without this, a reference layout could reuse measures left by the variant before it and
        // would no longer be measured alone.
        TextMeasures::Get().Clear();
        alone.push_back(layOut(v));
    }
    // Nothing is cleared in this pass, so measures pile up until variant 0 is laid out last, with
    // those of the other seven kept. Testing before decrementing lets the unsigned index run from
    // 7 down to 0.
    for (size_t i = std::size(variants); i-- > 0;) {
        SCOPED_TRACE(i);
        TextLayout l = layOut(variants[i]);
        ASSERT_EQ(l.runs.size(), alone[i].runs.size());
        for (size_t r = 0; r < l.runs.size(); ++r) {
            // Compared exactly: a measure kept for the same face, size, style and script must be
            // the very same number, and one borrowed from size 31 for size 30 would differ.
            EXPECT_EQ(l.runs[r].width, alone[i].runs[r].width);
            EXPECT_EQ(l.runs[r].height, alone[i].runs[r].height);
            EXPECT_EQ(l.runs[r].yOffset, alone[i].runs[r].yOffset);
        }
        EXPECT_EQ(l.lineHeight, alone[i].lineHeight);
    }
}

}  // namespace
}  // namespace pp
