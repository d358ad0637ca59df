/*
 * Writes a data folder with one scene to the temp directory and checks that LoadScene swaps scenes
 * only at the end of a frame, destroying the old tree but sparing an object marked to survive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/component.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/world.h"

namespace pp {
namespace {

TEST(SceneTest, LoadingASceneAtFrameEndKeepsSurvivors) {
    auto dir = std::filesystem::temp_directory_path() / "pp_scene_test";
    std::filesystem::create_directories(dir / "Scenes");
    std::ofstream(dir / "Scenes" / "One.json")
        << R"({"name":"SceneOne","children":[{"name":"A"}]})";
    Resources::SetRoot(dir.string());
    {
        World w;
        SceneManager::SetBuildScenes({"Scenes/One"});
        GameObject* first = SceneManager::LoadSceneNow(0);
        ASSERT_NE(first, nullptr);
        // The Ref tests false once its object is gone, where the raw pointer would dangle.
        Ref<GameObject> firstRef = first;
        GameObject* keep = GameObject::Create("AudioSource");
        SceneManager::DontDestroyOnLoad(keep);
        SceneManager::LoadScene(0);
        EXPECT_TRUE(firstRef) << "the old scene stays until the frame ends";
        w.Step(0.016f);
        EXPECT_FALSE(firstRef);
        ASSERT_NE(w.FindRoot("SceneOne"), nullptr);
        EXPECT_NE(w.FindRoot("AudioSource"), nullptr);
        // The build list holds only index 0, so index 5 gives null.
        EXPECT_EQ(SceneManager::LoadSceneNow(5), nullptr);
    }
    // The root is shared by the whole process, so it is put back for the tests that follow.
    Resources::SetRoot(PP_ASSETS_DIR);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pp
