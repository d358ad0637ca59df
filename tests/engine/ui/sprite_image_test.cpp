#include <gtest/gtest.h>

#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/engine_types.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

namespace pp {
namespace {

// Pictures come from tests/data/render: quads.svg (100 x 50) and quads_png.png (40 x 20), both
// red top left, green top right, blue bottom left, white bottom right.
class SpriteImageTest : public UiFixture {
protected:
    SpriteImageTest() {
        RegisterEngineTypes();
        Resources::SetRoot(PP_TEST_DATA_DIR "/render");
    }
    ~SpriteImageTest() override { Resources::SetRoot(PP_ASSETS_DIR); }

    GameObject* Build(json components, Vector2 size = {400, 200}) {
        Prefab p;
        p.path = "Test";
        p.file = "test.json";
        p.root = {{"name", "img"}, {"rect", {{"size", {size.x, size.y}}}}, {"components", components}};
        return Instantiate(p);
    }
    void ExpectQuadrants(::pp::Rect r) {
        Vector2 c = r.center();
        float dx = r.width / 4, dy = r.height / 4;
        EXPECT_TRUE(IsColor(Pixel({c.x - dx, c.y + dy}), 255, 0, 0, 8)) << "top left";
        EXPECT_TRUE(IsColor(Pixel({c.x + dx, c.y + dy}), 0, 255, 0, 8)) << "top right";
        EXPECT_TRUE(IsColor(Pixel({c.x - dx, c.y - dy}), 0, 0, 255, 8)) << "bottom left";
        EXPECT_TRUE(IsColor(Pixel({c.x + dx, c.y - dy}), 255, 255, 255, 8)) << "bottom right";
    }
};

TEST_F(SpriteImageTest, SvgAndPngSpritesDrawTheRightWayUp) {
    for (const char* path : {"Sprites/quads", "Sprites/quads_png"}) {
        SCOPED_TRACE(path);
        GameObject* go = Build(json::array({{{"type", "Image"}, {"sprite", path}}}));
        ASSERT_TRUE(go);
        Frame();
        ExpectQuadrants(go->transform().worldRect());
        Destroy(go);
        Frame();
    }
}

TEST_F(SpriteImageTest, SvgIsRasterisedAtTheShownSize) {
    Sprite s = Sprite::Load("Sprites/quads");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s.isVector());
    EXPECT_EQ(s.size(), (Vector2{100, 50}));
    auto big = s.BitmapForSize(400, 200);
    EXPECT_EQ(big->width(), 400);
    EXPECT_EQ(big->height(), 200);
    EXPECT_EQ(s.BitmapForSize(400, 200), big) << "kept for the next frame";
    Sprite png = Sprite::Load("Sprites/quads_png");
    EXPECT_EQ(png.BitmapForSize(400, 200)->width(), 40) << "raster pictures are decoded once";
}

TEST_F(SpriteImageTest, PreserveAspectAndNativeSize) {
    GameObject* go = Build(json::array({{{"type", "Image"}, {"sprite", "Sprites/quads"}, {"preserveAspect", true}}}),
                           {400, 400});
    auto* img = go->GetComponent<Image>();
    EXPECT_EQ(img->drawRect(), (::pp::Rect{-200, -100, 400, 200}));
    Frame();
    ExpectQuadrants(img->drawRect());
    EXPECT_TRUE(IsColor(Pixel({0, 150}), 0, 0, 0)) << "outside the kept aspect";
    img->SetNativeSize();
    EXPECT_EQ(go->transform().size(), (Vector2{100, 50}));
}

TEST_F(SpriteImageTest, RawImageShowsATexture) {
    GameObject* go = Build(json::array({{{"type", "RawImage"}, {"texture", "Sprites/quads_png"}}}));
    Frame();
    ExpectQuadrants(go->transform().worldRect());
}

TEST_F(SpriteImageTest, MissingPictureFailsTheContentNamingTheField) {
    Log::SetEcho(false);
    try {
        Build(json::array({{{"type", "Image"}, {"sprite", "Sprites/nothing"}}}));
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("test.json"), std::string::npos) << m;
        EXPECT_NE(m.find("sprite"), std::string::npos) << m;
        EXPECT_NE(m.find("Sprites/nothing"), std::string::npos) << m;
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace pp
