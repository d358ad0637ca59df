/*
 * Binds the members of the boot settings structs to string names in the type registry, with one
 * Record call per struct and one Field call per member. The audio types go first, then the small
 * font and level records, then GameSettings, which holds those records directly or in vectors. A
 * registered name is a string of its own, so renaming a member does not rename it here. A member
 * added to one of these structs stays unknown to the registry until it gets its own Field call.
 */
#include "game/boot/boot_types.h"

#include "engine/audio/audio_source.h"
#include "engine/type_registry.h"
#include "engine/ui/text.h"
#include "game/boot/application_settings.h"
#include "game/boot/audio_settings_types.h"
#include "game/boot/game_settings.h"

namespace pp {

void RegisterBootTypes() {
    auto& reg = TypeRegistry::Get();
    // The audio types are registered from here, so a caller of RegisterBootTypes needs no second
    // call for them.
    RegisterAudioSettingsTypes();
    // The `bold` field is the style flag that ApplyFontStyle hands to a text. It does not choose
    // between the regular and bold assets and sizes; that method's own bold argument does.
    reg.Record<GameFontSetting>("GameFontSetting")
        .Field("fontAsset", &GameFontSetting::fontAsset)
        .Field("material", &GameFontSetting::material)
        .Field("fontBoldAsset", &GameFontSetting::fontBoldAsset)
        .Field("materialBold", &GameFontSetting::materialBold)
        .Field("bold", &GameFontSetting::bold)
        .Field("size", &GameFontSetting::size)
        .Field("boldSize", &GameFontSetting::boldSize)
        .Field("autoSize", &GameFontSetting::autoSize)
        .Field("autoSizeMin", &GameFontSetting::autoSizeMin);
    // An entry nests a complete GameFontSetting. ApplyFontStyle takes a matching entry as a whole
    // and does not fall back to mainGameFontSetting for single fields, so each entry has to carry
    // its own fonts, materials and sizes.
    reg.Record<CustomFontSetting>("CustomFontSetting")
        .Field("lang", &CustomFontSetting::lang)
        .Field("gameFontSetting", &CustomFontSetting::gameFontSetting);
    reg.Record<FreezeLevelPosition>("FreezeLevelPosition")
        .Field("levelId", &FreezeLevelPosition::levelId)
        .Field("orderNum", &FreezeLevelPosition::orderNum);
    // The static members stay out of the record. MaxRelaxedScoreStep is therefore fixed in code: a
    // relaxedScoreStep of 0.2 in the asset still lowers the acceptance score by 0.05 at most.
    reg.Record<GameSettings>("GameSettings")
        .Field("deltaSwipeForWindows", &GameSettings::deltaSwipeForWindows)
        .Field("swipeWindowSpeed", &GameSettings::swipeWindowSpeed)
        .Field("levelTitleY", &GameSettings::levelTitleY)
        .Field("mainGameFontSetting", &GameSettings::mainGameFontSetting)
        .Field("customFontSettings", &GameSettings::customFontSettings)
        .Field("printFontCharacterSet", &GameSettings::printFontCharacterSet)
        .Field("vibrationDuration", &GameSettings::vibrationDuration)
        .Field("vibrationAmplitude", &GameSettings::vibrationAmplitude)
        .Field("emailAddress", &GameSettings::emailAddress)
        .Field("emailSubject", &GameSettings::emailSubject)
        .Field("emailBody", &GameSettings::emailBody)
        .Field("privacyUrl", &GameSettings::privacyUrl)
        .Field("agreementUrl", &GameSettings::agreementUrl)
        .Field("startHintCount", &GameSettings::startHintCount)
        .Field("maxPointDist", &GameSettings::maxPointDist)
        .Field("availableLanguages", &GameSettings::availableLanguages)
        .Field("interstitialDelay", &GameSettings::interstitialDelay)
        .Field("firstInterstitialDelay", &GameSettings::firstInterstitialDelay)
        .Field("levelCountAdDelay", &GameSettings::levelCountAdDelay)
        .Field("addKeyForReward", &GameSettings::addKeyForReward)
        .Field("scoreToAccept", &GameSettings::scoreToAccept)
        .Field("relaxedScoreStep", &GameSettings::relaxedScoreStep)
        .Field("relaxedScoreFloor", &GameSettings::relaxedScoreFloor)
        .Field("startDiamonds", &GameSettings::startDiamonds)
        .Field("diamondsIncreaseValue", &GameSettings::diamondsIncreaseValue)
        .Field("lineColor", &GameSettings::lineColor)
        .Field("lineThickness", &GameSettings::lineThickness)
        .Field("hintPrefab", &GameSettings::hintPrefab)
        .Field("tutorialLevelCount", &GameSettings::tutorialLevelCount)
        .Field("handSpeed", &GameSettings::handSpeed)
        .Field("levelOrders", &GameSettings::levelOrders)
        .Field("freezeLevelPositions", &GameSettings::freezeLevelPositions)
        .Field("skipCostInKeys", &GameSettings::skipCostInKeys)
        .Field("hintCostInKeys", &GameSettings::hintCostInKeys)
        .Field("keyCountOnStart", &GameSettings::keyCountOnStart)
        .Field("dailyRewards", &GameSettings::dailyRewards);
    // This record stands apart from GameSettings: supportEmail here and emailAddress there are
    // separate values, and changing one leaves the other as it is.
    reg.Record<ApplicationSettings>("ApplicationSettings")
        .Field("appVersion", &ApplicationSettings::appVersion)
        .Field("appVersionCode", &ApplicationSettings::appVersionCode)
        .Field("appName", &ApplicationSettings::appName)
        .Field("supportEmail", &ApplicationSettings::supportEmail)
        .Field("applicationIdentifier", &ApplicationSettings::applicationIdentifier)
        .Field("storeAddress", &ApplicationSettings::storeAddress);
}

}  // namespace pp
