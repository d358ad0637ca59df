/*
 * Renders levels in their solved look, crops them to a square and saves them as PNG files.
 * RenderLevelIcons builds a canvas and a controller in the world and then steps frames, while the
 * controller's sequence works through the levels, resuming after each WaitFrame. The two meet in
 * the done flag and the failure count, which the loop reads to stop and to judge the result. A
 * level that fails is logged and counted, and the sequence goes on to the next.
 */
#include "game/tools/snapshot_controller.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/render/bitmap_scale.h"
#include "engine/render/render_device.h"
#include "engine/ui/image.h"
#include "engine/world.h"
#include "game/boot/game_settings.h"
#include "game/drawing/gesture_trigger.h"
#include "game/drawing/line_draw.h"
#include "game/level/base_level.h"
#include "game/level/game_controller.h"

namespace pp {

void SnapshotController::Start() {
    StartSequence(TakeSnapshots());
}

// Joins the world rectangles of the enabled images and widens the shorter side about the centre.
// Pictures spanning x 0 to 200 and y 0 to 100 give side 200 and the square from (0, -50) to (200,
// 150). With no usable image it returns the level root's own rectangle, which need not be square.
Rect SnapshotController::PictureBounds(GameObject* level) {
    // The square around the level's pictures (its root and stroke line usually span the screen).
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (Image* g : level->GetComponentsInChildren<Image>()) {
        if (!g->isActiveAndEnabled()) continue;
        Rect r = g->transform().worldRect();
        // A rectangle without area draws nothing, yet its position would still stretch the bounds.
        if (r.width <= 0 || r.height <= 0) continue;
        if (!any) {
            // The first rectangle sets the bounds; joining it to the initial zeros would pull the
            // world origin into the picture.
            x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
            any = true;
        } else {
            x0 = std::min(x0, r.xMin()), y0 = std::min(y0, r.yMin());
            x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
        }
    }
    if (!any) return level->transform().worldRect();
    float side = std::max(x1 - x0, y1 - y0);
    Vector2 c{(x0 + x1) / 2, (y0 + y1) / 2};
    return {c.x - side / 2, c.y - side / 2, side, side};
}

void SnapshotController::PrepareLevel(GameObject* level) {
    if (auto* l = level->GetComponent<BaseLevel>()) {
        // The centre is computed by hand because the level component is switched off right after,
        // before a frame is drawn.
        l->CalcLevelCenter();
        l->SetEnabled(false);
    }
    if (auto* line = level->GetComponent<LineDraw>()) line->SetEnabled(false);
    // Passing true includes triggers on inactive objects, such as those that other triggers
    // reveal, since the solved picture needs the effect of all of them.
    for (GestureTrigger* t : level->GetComponentsInChildren<GestureTrigger>(true)) {
        t->SetEnabled(false);
        // Hiding comes before showing, so an object in both lists of a trigger ends up shown.
        // Across triggers the later one wins: an object shown by the first and hidden by the
        // second stays hidden.
        for (auto& o : t->hideObjects)
            if (GameObject* g = o.get()) g->SetActive(false);
        for (auto& o : t->showObjects)
            if (GameObject* g = o.get()) g->SetActive(true);
    }
}

Sequence SnapshotController::TakeSnapshots() {
    co_await WaitFrame{};
    std::error_code ec;
    // With an error code this call does not throw on a file system error; a folder that cannot be
    // made shows up as a failed save for each level.
    std::filesystem::create_directories(outputDir, ec);
    const std::vector<int>& order = levels.empty() ? GameSettings::Instance().levelOrders : levels;
    RenderDevice* device = RenderDevice::Current();
    int n = 0;
    for (int number : order) {
        ++n;
        std::string name = GameController::LevelName(number);
        std::string progress =
            "Snapshot " + std::to_string(n) + "/" + std::to_string(order.size()) + " " + name;
        std::shared_ptr<const Prefab> prefab;
        try {
            prefab = Resources::LoadPrefab("Levels/" + name);
        } catch (const ContentError& e) {
            Log::Error(progress + ": cannot load: " + e.what());
            ++_failed;
            continue;
        }
        if (!prefab) {
            Log::Error(progress + ": no level resource Levels/" + name);
            ++_failed;
            continue;
        }
        GameObject* copy = nullptr;
        try {
            copy = Instantiate(*prefab, canvas.get());
        } catch (const ContentError& e) {
            Log::Error(progress + ": cannot build: " + e.what());
            ++_failed;
            continue;
        }
        copy->name = name;
        Vector3 s = copy->transform().localScale();
        // Multiplies the level's own scale instead of replacing it: 0.5 with a factor of 2 gives
        // 1.
        copy->transform().SetLocalScale(s * scale);
        PrepareLevel(copy);
        co_await WaitFrame{};  // one frame so the solved picture is drawn
        std::string file = (std::filesystem::path(outputDir) / (name + ".png")).string();
        bool ok = false;
        // A missing device, a failed capture, a failed scaling and a failed save all leave ok
        // false and count as one failure for the level.
        if (device) {
            auto frame = device->CaptureRect(PictureBounds(copy));
            auto icon = frame ? ScaleBitmap(*frame, ImageSize, ImageSize) : nullptr;
            ok = icon && RenderDevice::SavePng(*icon, file);
        }
        if (ok) {
            ++_written;
            Log::Info(progress + " -> " + file);
        } else {
            ++_failed;
            Log::Error(progress + ": could not write " + file);
        }
        // Hidden and destroyed, then given a frame, so that this level does not appear in the next
        // one's picture.
        copy->SetActive(false);
        Destroy(copy);
        co_await WaitFrame{};
    }
    Log::Info("Screenshots done!");
    _done = true;
}

bool RenderLevelIcons(World& world, const std::string& outputDir, const std::vector<int>& levels,
                      std::string& error) {
    auto device = RenderDevice::CreateHeadless(static_cast<int>(world.canvasSize.x),
                                               static_cast<int>(world.canvasSize.y));
    if (!device) {
        error = "no renderer to draw the level icons with";
        return false;
    }
    device->Attach(world);
    device->backgroundColor = {1, 1, 1, 1};
    GameObject* canvas = GameObject::Create("Canvas", nullptr, true);
    canvas->transform().SetAnchorMin({0, 0});
    canvas->transform().SetAnchorMax({1, 1});
    canvas->transform().SetSizeDelta({0, 0});
    auto* ctl = GameObject::Create("Snapshot")->AddComponent<SnapshotController>();
    // Set before the first Step below, because the sequence reads these fields once it resumes
    // from its first WaitFrame.
    ctl->canvas = canvas;
    ctl->outputDir = outputDir;
    ctl->levels = levels;
    // The cap ends the loop should the sequence never finish. A rendered level waits two frames,
    // so it leaves room for nearly 50000 levels.
    for (int frames = 0; !ctl->done() && frames < 100000; ++frames) world.Step(1.f / 60);
    // done() is required as well, since a run cut off by the cap may have no failures yet.
    return ctl->failed() == 0 && ctl->done();
}

int RunSnapshotTool(World& world, const std::string& outputDir) {
    std::string error;
    if (RenderLevelIcons(world, outputDir, {}, error)) return 0;
    // The error text is filled only when there is no renderer; failed levels have already been
    // logged one by one.
    if (!error.empty()) std::fprintf(stderr, "pencilpuzzle: %s\n", error.c_str());
    return 1;
}

}  // namespace pp
