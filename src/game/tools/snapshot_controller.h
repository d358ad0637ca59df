// The level snapshot tool: renders every level of the level order in its solved state and
// writes one 256 x 256 PNG per level, named after the level's resource ("Level0001.png"),
// into an output folder. The level list's icons (LevelIcons/Level0001, ...) are made with it.
#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace pp {

class World;

class SnapshotController : public Behaviour {
  public:
    static constexpr int ImageSize = 256;

    // The interface root under which levels are created for rendering.
    Ref<GameObject> canvas;
    // Uniform scale applied to each level before rendering.
    float scale = 1;
    // The level numbers to render; empty: every level of the level order.
    std::vector<int> levels;
    // Where the images go.
    std::string outputDir = ".";

    bool done() const { return _done; }
    int written() const { return _written; }
    int failed() const { return _failed; }

    void Start() override;

    // Puts a level in its solved appearance without running its set-up.
    static void PrepareLevel(GameObject* level);
    // The world square that frames what the level draws.
    static Rect PictureBounds(GameObject* level);

  private:
    Sequence TakeSnapshots();
    bool _done = false;
    int _written = 0;
    int _failed = 0;
};

// Builds the snapshot scene in `world` and renders `levels` (every level of the order when
// empty) into `outputDir`. Returns true when every level was written; without a renderer it
// returns false with the reason in `error` (a level that fails is logged by the controller).
bool RenderLevelIcons(World& world, const std::string& outputDir, const std::vector<int>& levels,
                      std::string& error);

// The snapshot tool: renders every level of the order and returns the exit code (0 when every
// level was written, 1 otherwise).
int RunSnapshotTool(World& world, const std::string& outputDir);

}  // namespace pp
