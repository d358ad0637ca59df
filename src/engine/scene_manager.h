// Scenes are prefab resources listed in build order. Loading a scene happens at the end of the
// frame in which it was asked for: every root object of the world except those marked to
// survive scene changes is destroyed, and the scene's prefab is built as a root object.
#pragma once

#include <string>
#include <vector>

namespace pp {

class GameObject;

class SceneManager {
  public:
    static void SetBuildScenes(std::vector<std::string> resourcePaths);
    static const std::vector<std::string>& BuildScenes();
    // Asks for a scene by build index; it is loaded when the current frame ends.
    static void LoadScene(int buildIndex);
    // Loads a scene at once (used at start-up, before the first frame).
    static GameObject* LoadSceneNow(int buildIndex);
    static int ActiveSceneIndex();
    static void DontDestroyOnLoad(GameObject* root);
};

}  // namespace pp
