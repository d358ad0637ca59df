// Pencil skins in the shipped game: a skin paid by a video is equipped, draws, and is still
// owned and equipped after a restart; tapping an owned skin equips it.
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/session.h"

namespace pp {
namespace {

using json = nlohmann::json;

const std::string Panel = "Game/Canvas/Windows/GameWindow/PencilSkinsPanel/Window/Content/";

TEST(PencilSkinsPlaythrough, AVideoOpensASkinThatDrawsAndSurvivesARestart) {
    GameSession game;
    json first = json::array({
        {{"seconds", 2.5}},  // the advert network has a video loaded by now
        {{"dump", game.File("new.json")}},
        {{"tap", "PencilSkinsWIdget.openButton"}},
        {{"seconds", 0.3}},
        {{"tap", Panel + "Skin4"}},
        {{"seconds", 6}},
        {{"tap", "AdvertVideo/Close"}},
        {{"seconds", 0.5}},
        {{"dump", game.File("opened.json")}},
        {{"tap", "PencilSkinsWIdget.closeButton"}},
        {{"seconds", 0.3}},
        {{"hold", {{300, 900}, {360, 960}, {420, 1020}, {480, 1080}}}},
        {{"screenshot", game.File("drawing.png")}},
        {{"release", true}},
        {{"quit", true}},
    });
    ASSERT_EQ(game.Play("first", first), 0) << game.log();
    json fresh = game.Dump("new.json");
    EXPECT_EQ(fresh["skins"], (json{{"opened", {0}}, {"equipped", 0}}));
    json opened = game.Dump("opened.json");
    EXPECT_EQ(opened["skins"], (json{{"opened", {0, 4}}, {"equipped", 4}}));
    EXPECT_TRUE(std::filesystem::exists(game.File("drawing.png")));

    json second = json::array({
        {{"seconds", 1}},
        {{"dump", game.File("restart.json")}},
        {{"tap", "PencilSkinsWIdget.openButton"}},
        {{"seconds", 0.3}},
        {{"tap", Panel + "Skin0"}},
        {{"dump", game.File("equipped0.json")}},
        {{"quit", true}},
    });
    ASSERT_EQ(game.Play("second", second), 0) << game.log();
    EXPECT_EQ(game.Dump("restart.json")["skins"], opened["skins"]);
    EXPECT_EQ(game.Dump("equipped0.json")["skins"], (json{{"opened", {0, 4}}, {"equipped", 0}}));
}

}  // namespace
}  // namespace pp
