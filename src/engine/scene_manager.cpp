/*
 * Keeps the list of scene paths and swaps the world's root objects when a scene is loaded.
 * LoadScene only records an index in the world, while LoadSceneNow destroys the old roots and
 * builds the new one. Indices are positions in the list, so SetBuildScenes has to come first.
 */
#include "engine/scene_manager.h"

#include <algorithm>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/ui/prefetch_rasters.h"
#include "engine/world.h"

namespace pp {
namespace {
std::vector<std::string>& scenes() {
    static std::vector<std::string> s;
    return s;
}
}  // namespace

void SceneManager::SetBuildScenes(std::vector<std::string> paths) {
    scenes() = std::move(paths);
}
const std::vector<std::string>& SceneManager::BuildScenes() {
    return scenes();
}

void SceneManager::LoadScene(int buildIndex) {
    // The index is not checked here, and a later request replaces an earlier one.
    World::Current()->_pendingScene = buildIndex;
}

int SceneManager::ActiveSceneIndex() {
    return World::Current()->_activeScene;
}

void SceneManager::DontDestroyOnLoad(GameObject* root) {
    if (!root) return;
    if (root->transform().parentObject()) {
        Log::Warning("DontDestroyOnLoad only works for root objects: '" + root->name + "'");
        return;
    }
    World::Current()->_keepOnLoad.emplace_back(root);
}

GameObject* SceneManager::LoadSceneNow(int buildIndex) {
    World* w = World::Current();
    // A bad index returns before anything is destroyed, so the current scene stays.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes().size())) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build");
        return nullptr;
    }
    for (GameObject* r : w->roots()) {
        bool keep = std::any_of(w->_keepOnLoad.begin(), w->_keepOnLoad.end(),
                                [r](const Ref<GameObject>& k) { return k.get() == r; });
        if (!keep) Destroy(r);
    }
    w->flushDestroys();
    // Set before building, so code that runs during Instantiate already sees the new index.
    w->_activeScene = buildIndex;
    GameObject* root = Instantiate(scenes()[buildIndex]);
    if (root) PrefetchRasters(*w, *root);
    return root;
}

}  // namespace pp
