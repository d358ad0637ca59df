// The cost of drawing a level-like frame at 1080 x 1920 on the software renderer: a full-screen
// picture and 39 more sprites (SVG, rasterised at their shown size), 10 texts (Latin, Thai and
// Chinese), and a 200-point stroke whose end follows the pointer every frame. One iteration is
// one world frame (update and render). Compare with the 16.7 ms of a 60 fps frame; target 5 ms.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine_types.h"
#include "engine/fx/particle_system.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/render/render_device.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_line_renderer.h"
#include "engine/world.h"

namespace pp {
namespace {

GameObject* rectObject(const char* name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent, true);
    go->transform().SetAnchoredPosition(pos);
    go->transform().SetSizeDelta(size);
    return go;
}

struct Scene {
    UILineRenderer* line = nullptr;
};

// Parts of the scene: 1 the full-screen picture, 2 the other sprites, 4 the texts, 8 the stroke.
Scene buildLevel(int parts) {
    static const char* sprites[] = {"Sprites/Levels/bicycle", "Sprites/Levels/boat",
                                    "Sprites/Levels/house",   "Sprites/Levels/face",
                                    "Sprites/Levels/bridge",  "Sprites/UI/star",
                                    "Sprites/UI/key",         "Sprites/UI/button_round",
                                    "Sprites/UI/icon_hint",   "Sprites/UI/icon_restart"};
    Scene s;
    GameObject* root = rectObject("Level", {0, 0}, {1080, 1920});
    if (parts & 1)
        rectObject("Background", {0, 0}, {1080, 1920}, root)->AddComponent<Image>()->sprite =
            Sprite::Load("Sprites/UI/background");
    for (int i = 0; i < ((parts & 2) ? 39 : 0); ++i) {
        float size = 120.f + static_cast<float>(i % 5) * 40.f;
        Vector2 pos{-420.f + static_cast<float>(i % 6) * 170.f,
                    -800.f + static_cast<float>(i / 6) * 240.f};
        auto* img = rectObject("Sprite", pos, {size, size}, root)->AddComponent<Image>();
        img->sprite = Sprite::Load(sprites[i % 10]);
        img->preserveAspect = true;
    }
    static const char* texts[] = {"Level 12", "ระดับ 12", "关卡 12", "Hint",  "Skip level",
                                  "IQ 105",   "Keys: 3", "Next",    "สำเร็จ", "完成!"};
    for (int i = 0; i < ((parts & 4) ? 10 : 0); ++i) {
        auto* t = rectObject("Text",
                             {-270.f + static_cast<float>(i % 2) * 540.f,
                              900.f - static_cast<float>(i / 2) * 90.f},
                             {500, 80}, root)
                      ->AddComponent<Text>();
        t->text = texts[i];
        t->fontSize = 48;
        t->color = {0.1f, 0.1f, 0.1f, 1};
        t->alignment = TextAlignment::Center;
        if (i % 3 == 1) t->font = Font::Named("NotoSansThai-Regular");
    }
    s.line = rectObject("Line", {0, 0}, {1080, 1920}, root)->AddComponent<UILineRenderer>();
    s.line->lineThickness = 10;
    s.line->color = {0.1f, 0.1f, 0.1f, 1};
    for (int i = 0; i < ((parts & 8) ? 200 : 2); ++i) {
        float t = static_cast<float>(i) / 199.f;
        s.line->points.push_back({0.1f + 0.8f * t, 0.5f + 0.3f * std::sin(t * 12.f)});
    }
    return s;
}

void levelFrame(benchmark::State& state, bool particles, int parts) {
    Log::SetEcho(false);
    RegisterEngineTypes();
    World w;
    auto device = RenderDevice::CreateHeadless(1080, 1920);
    device->Attach(w);
    Scene s = buildLevel(parts);
    if (particles) {
        auto* ps = rectObject("Fx", {0, 0}, {10, 10})->AddComponent<ParticleSystem>();
        ps->randomSeed = 1;
        ps->rateOverTime = 100;
        ps->startLifetime = FloatRange(0.5f, 1.5f);
        ps->startSpeed = FloatRange(100, 300);
        ps->startSize = FloatRange(10, 30);
    }
    w.StepFrames(3);  // rasterise and lay out once
    int frame = 0;
    for (auto _ : state) {
        // The stroke's end follows the pointer, as while drawing.
        s.line->points.back() = {0.9f, 0.5f + 0.2f * std::sin(static_cast<float>(++frame) * 0.1f)};
        w.Step(1.f / 60);
    }
    device->Detach();
}

void BM_LevelFrame(benchmark::State& state) {
    levelFrame(state, false, 15);
}
void BM_LevelFrameWithParticles(benchmark::State& state) {
    levelFrame(state, true, 15);
}
// One part at a time (the argument is the parts mask), to see where the time goes.
void BM_LevelFramePart(benchmark::State& state) {
    levelFrame(state, false, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelFrameWithParticles)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LevelFramePart)->Arg(0)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pp
