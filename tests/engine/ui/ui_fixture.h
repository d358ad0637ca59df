// A world with a headless 1080 x 1920 render device attached, plus helpers to build
// interface objects and read pixels back.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/render/bitmap.h"
#include "engine/render/render_device.h"
#include "engine/ui/image.h"
#include "engine/world.h"

namespace pp {

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        device = RenderDevice::CreateHeadless(1080, 1920);
        device->Attach(world);
    }
    ~UiFixture() override { device->Detach(); }

    // An interface object centred at `pos` (world units) with the given size.
    GameObject* Rect(const std::string& name, Vector2 pos, Vector2 size,
                     GameObject* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent, true);
        go->transform().SetAnchoredPosition(pos);
        go->transform().SetSizeDelta(size);
        return go;
    }
    // A plain coloured image of that size.
    Image* Box(const std::string& name, Vector2 pos, Vector2 size, Color c,
               GameObject* parent = nullptr) {
        auto* img = Rect(name, pos, size, parent)->AddComponent<Image>();
        img->color = c;
        return img;
    }
    // Two whole frames drawn in a row and the second captured: a picture drawn at the same size
    // in both is drawn the second time from what the device kept of the first.
    std::shared_ptr<Bitmap> CaptureSecondFullFrame() {
        device->Invalidate();
        Frame();
        device->Invalidate();
        Frame();
        return device->CaptureFrame();
    }
    Color32 Pixel(Vector2 world) { return device->PixelAtWorld(world); }
    void Frame() { world.Step(1.f / 60); }

    World world;
    std::unique_ptr<RenderDevice> device;
};

// How many pixels of two captures of the same size differ in any channel.
inline int DifferingPixels(const Bitmap& a, const Bitmap& b) {
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Color32 p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            differ += p.r != q.r || p.g != q.g || p.b != q.b || p.a != q.a;
        }
    return differ;
}

inline bool IsColor(Color32 c, int r, int g, int b, int tol = 3) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
}

}  // namespace pp
