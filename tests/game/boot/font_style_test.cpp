/*
 * Checks which font, material, sizes and style flag ApplyFontStyle writes to a text. The fixture
 * overwrites the shared settings with a main style and two entries for the same language, and
 * replaces the language hook with one that reads a member. Each test picks a language, calls
 * ApplyFontStyle with a bold flag and a keep-size flag, and inspects the text.
 */
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/game_types.h"

namespace pp {
namespace {

class FontStyleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        GameSettings& s = GameSettings::Instance();
        // The sizes differ on purpose: 60 regular, 64 bold and 30 as the minimum, so the source of
        // each value is clear.
        s.mainGameFontSetting = {
            "NotoSans-Regular", "Main", "NotoSans-Bold", "MainBold", false, 60, 64, false, 30};
        CustomFontSetting thai{
            "TH", {"NotoSansThai-Regular", "Thai", "", "ThaiBold", true, 50, 54, false, 20}};
        // A second entry for TH, whose sizes of 1 would stand out if it were chosen.
        CustomFontSetting other{"TH",
                                {"NotoSansCJKsc-Regular", "Other", "", "", false, 1, 1, false, 1}};
        s.customFontSettings = {thai, other};
        text = GameObject::Create("t", nullptr, true)->AddComponent<Text>();
        // Starts at a value other than 0, so the tests can see that applying a style resets it.
        text->lineSpacing = 40;
        text->fontSize = 10;
        // Reads lang at each call, so a test changes language by assigning it. The lambda holds
        // the fixture's address, hence the restore in TearDown.
        GameSettings::currentLanguage = [this] { return lang; };
    }
    void TearDown() override { GameSettings::currentLanguage = saved; }

    World w;
    Text* text = nullptr;
    std::string lang = "EN";
    std::function<std::string()> saved = GameSettings::currentLanguage;
};

TEST_F(FontStyleTest, MainStyleRegularAndBold) {
    // EN has no entry of its own and falls back to the main style. The maximum follows the chosen
    // size, 60, while the minimum is the setting's 30.
    GameSettings::ApplyFontStyle(*text, false, false);
    EXPECT_EQ(text->font.name(), "NotoSans-Regular");
    EXPECT_EQ(text->material, "Main");
    EXPECT_EQ(text->fontSize, 60);
    EXPECT_EQ(text->fontSizeMax, 60);
    EXPECT_EQ(text->fontSizeMin, 30);
    EXPECT_EQ(text->fontStyle, FontStyles::Normal);
    EXPECT_EQ(text->lineSpacing, 0);

    GameSettings::ApplyFontStyle(*text, true, false);
    EXPECT_EQ(text->font.name(), "NotoSans-Bold");
    EXPECT_EQ(text->material, "MainBold");
    EXPECT_EQ(text->fontSize, 64);
    EXPECT_EQ(text->fontStyle, FontStyles::Normal)
        << "the style flag comes from the setting, not the request";
}

TEST_F(FontStyleTest, LanguageStyleWithoutBoldFontKeepsTheRegularFontButTakesBoldSizes) {
    lang = "TH";
    // The sizes and the material come from the bold half of the entry, 54 and ThaiBold, although
    // the font stays the regular one.
    GameSettings::ApplyFontStyle(*text, true, false);
    EXPECT_EQ(text->font.name(), "NotoSansThai-Regular") << "the first matching entry wins";
    EXPECT_EQ(text->material, "ThaiBold");
    EXPECT_EQ(text->fontSize, 54);
    EXPECT_EQ(text->fontSizeMin, 20);
    EXPECT_EQ(text->fontStyle, FontStyles::Bold);
}

TEST_F(FontStyleTest, KeepFontSizeLeavesTheSizes) {
    // 7, 9 and the fixture's 10 match no setting, so any overwrite would show; font and line
    // spacing still change.
    text->fontSizeMin = 7;
    text->fontSizeMax = 9;
    GameSettings::ApplyFontStyle(*text, true, true);
    EXPECT_EQ(text->fontSize, 10);
    EXPECT_EQ(text->fontSizeMin, 7);
    EXPECT_EQ(text->fontSizeMax, 9);
    EXPECT_EQ(text->font.name(), "NotoSans-Bold");
    EXPECT_EQ(text->lineSpacing, 0);
}

}  // namespace
}  // namespace pp
