// The game's main tunable values, read from "Settings/GameSettings". The defaults below are
// what a new asset holds; the shipped values are content. Game code treats the asset as
// read-only; tests may change the cached instance, which is dropped when the world is torn down.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/resources.h"
#include "game/boot/game_font_setting.h"

namespace pp {

struct FreezeLevelPosition {
    int levelId = 0;
    int orderNum = 0;
};

class Text;

class GameSettings {
  public:
    static constexpr const char* ResourcePath = "Settings/GameSettings";

    // The cached asset, loaded on first use. A missing or malformed file logs an error naming
    // the file (and the field) and leaves the constructor defaults in place.
    static GameSettings& Instance();
    // Reads an asset from a resource path; raises ContentError naming the file and the field.
    static std::shared_ptr<GameSettings> Load(const std::string& path);

    // The index (from 0) of the first entry of levelOrders equal to levelNumber, or -1.
    int GetIndexByLevelNumber(int levelNumber) const;

    // Styles an interface text with the game's font style: the style of the current language
    // when customFontSettings has one, else mainGameFontSetting (font_style.cpp).
    static void ApplyFontStyle(Text& text, bool bold, bool keepFontSize);
    // The code of the current language ("EN", "TH", ...) that customFontSettings entries are
    // matched against; the composition root binds it to the locale service. Unbound: "EN".
    static std::function<std::string()> currentLanguage;

    int deltaSwipeForWindows = 20;
    int swipeWindowSpeed = 5000;
    float levelTitleY = -250;
    GameFontSetting mainGameFontSetting;
    std::vector<CustomFontSetting> customFontSettings;
    std::vector<std::string> printFontCharacterSet;
    std::int64_t vibrationDuration = 100;  // milliseconds
    int vibrationAmplitude = 1;
    std::string emailAddress;
    std::string emailSubject;
    std::string emailBody;
    std::string privacyUrl;
    std::string agreementUrl;
    int startHintCount = 3;
    float maxPointDist = 10;
    std::vector<std::string> availableLanguages;
    float interstitialDelay = 30;
    float firstInterstitialDelay = 120;
    int levelCountAdDelay = 3;
    int addKeyForReward = 1;
    float scoreToAccept = 0.7f;
    // The relaxed-drawing setting lowers the acceptance score by this step, never below
    // relaxedScoreFloor. The step is clamped to 0 .. 0.05 whatever the asset says: at 0.65
    // recognizer_eval measures 3.1% of undeclared drawings accepted ($1 set; 3.2% MMG), at
    // 0.6 already 5.3%.
    float relaxedScoreStep = 0.05f;
    float relaxedScoreFloor = 0.5f;
    static constexpr float MaxRelaxedScoreStep = 0.05f;
    // The acceptance score the drawing areas use, relaxed or not.
    float AcceptanceScore(bool relaxed) const;
    int startDiamonds = 10;
    int diamondsIncreaseValue = 10;
    Color lineColor = Color::clear();
    float lineThickness = 10;
    PrefabRef hintPrefab;  // may be empty
    int tutorialLevelCount = 2;
    float handSpeed = 600;  // the tutorial hand, canvas units per second
    std::vector<int> levelOrders;
    std::vector<FreezeLevelPosition> freezeLevelPositions;
    int skipCostInKeys = 2;
    int hintCostInKeys = 1;
    int keyCountOnStart = 2;
    std::vector<int> dailyRewards;
};

}  // namespace pp
