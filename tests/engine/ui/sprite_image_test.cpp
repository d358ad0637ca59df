/*
 * Checks how pictures are loaded, sized and drawn, mostly by rendering a frame and reading pixels
 * back. Build turns a JSON component list into a one-object prefab, Frame steps the world so that
 * it is drawn, and ExpectQuadrants compares four points with the colours of the test picture,
 * which exposes a flip or a wrong scale. Other tests look at the loaders directly: rasters per
 * size, loading on a worker, errors for missing files, and the size read from an SVG's root
 * element.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/engine_types.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "ui_fixture.h"

namespace pp {
namespace {

// Pictures come from tests/data/render: quads.svg (100 x 50) and quads_png.png (40 x 20), both
// red top left, green top right, blue bottom left, white bottom right.
class SpriteImageTest : public UiFixture {
  protected:
    // The types are registered so that component names in the JSON can be resolved. The resource
    // root is shared by the whole process, which is why the destructor points it back at the
    // game's assets.
    SpriteImageTest() {
        RegisterEngineTypes();
        Resources::SetRoot(PP_TEST_DATA_DIR "/render");
    }
    ~SpriteImageTest() override { Resources::SetRoot(PP_ASSETS_DIR); }

    // Goes through the same Instantiate path as real content, so a bad field throws ContentError;
    // the file name set here is the one that error has to quote.
    GameObject* Build(json components, Vector2 size = {400, 200}) {
        Prefab p;
        p.path = "Test";
        p.file = "test.json";
        p.root = {
            {"name", "img"}, {"rect", {{"size", {size.x, size.y}}}}, {"components", components}};
        return Instantiate(p);
    }
    // Samples the middle of each quadrant, a quarter of the size from the centre, away from
    // blended edges. World y points up, so +dy is the top: a 400 x 200 picture at the origin is
    // read at (±100, ±50). The type is written ::pp::Rect because the fixture's Rect method hides
    // the plain name.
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
        // Both pictures are built at the same place, so the first has to be gone before the second
        // is checked.
        Destroy(go);
        Frame();
    }
}

TEST_F(SpriteImageTest, SvgIsRasterisedAtTheShownSize) {
    Sprite s = Sprite::Load("Sprites/quads");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s.isVector());
    EXPECT_EQ(s.size(), (Vector2{100, 50}));
    // A vector sprite is rasterised at the size asked for, here four times its own 100 x 50, while
    // the PNG below keeps its 40 pixels of width whatever size is requested.
    auto big = s.BitmapForSize(400, 200);
    EXPECT_EQ(big->width(), 400);
    EXPECT_EQ(big->height(), 200);
    // Compares pointers: the second request must return the same bitmap, not an equal new one.
    EXPECT_EQ(s.BitmapForSize(400, 200), big) << "kept for the next frame";
    Sprite png = Sprite::Load("Sprites/quads_png");
    EXPECT_EQ(png.BitmapForSize(400, 200)->width(), 40) << "raster pictures are decoded once";
}

// A sprite keeps rasters of its last few sizes only; a frame that shows it at more sizes than
// that still draws each one from its own raster (the frame holds them until it is drawn).
TEST_F(SpriteImageTest, OneSvgAtMoreSizesThanASpriteKeepsInOneFrame) {
    std::vector<GameObject*> shown;
    for (int i = 0; i < 7; ++i) {
        // Seven widths from 100 to 220, each half as high. The centres lie 260 apart, from -900 to
        // 660, so the pictures neither overlap nor leave the 1920-high frame.
        const float w = 100 + 20 * static_cast<float>(i);
        GameObject* go =
            Build(json::array({{{"type", "Image"}, {"sprite", "Sprites/quads"}}}), {w, w / 2});
        go->transform().SetAnchoredPosition({0, -900 + 260 * static_cast<float>(i)});
        shown.push_back(go);
    }
    // A single frame draws all seven; a frame for each would not put the sprite's limit to the
    // test.
    Frame();
    for (GameObject* go : shown) {
        SCOPED_TRACE(go->transform().size().x);
        ExpectQuadrants(go->transform().worldRect());
    }
}

TEST_F(SpriteImageTest, PreserveAspectAndNativeSize) {
    GameObject* go = Build(
        json::array({{{"type", "Image"}, {"sprite", "Sprites/quads"}, {"preserveAspect", true}}}),
        {400, 400});
    auto* img = go->GetComponent<Image>();
    // The 100 x 50 picture fits a 400 x 400 square at scale min(4, 8) = 4, giving 400 x 200
    // centred, with 100 units left free above and below.
    EXPECT_EQ(img->drawRect(), (::pp::Rect{-200, -100, 400, 200}));
    Frame();
    ExpectQuadrants(img->drawRect());
    // y = 150 is inside the object's rectangle but above the drawn part, which ends at 100, so the
    // background shows.
    EXPECT_TRUE(IsColor(Pixel({0, 150}), 0, 0, 0)) << "outside the kept aspect";
    img->SetNativeSize();
    EXPECT_EQ(go->transform().size(), (Vector2{100, 50}));
}

TEST_F(SpriteImageTest, RawImageShowsATexture) {
    GameObject* go = Build(json::array({{{"type", "RawImage"}, {"texture", "Sprites/quads_png"}}}));
    Frame();
    ExpectQuadrants(go->transform().worldRect());
}

// Texture::LoadAsync reads on a worker: the request is done some frames later with the
// picture, or at once when something holds the picture already; a missing one ends with none
// and an error naming it.
TEST_F(SpriteImageTest, TexturesLoadOffTheMainThread) {
    // Polls for at most 5000 sleeps of 1 ms, so a stuck request fails the test instead of hanging
    // it. The world is not stepped meanwhile: the request has to finish without a frame.
    auto wait = [](TextureLoadRequest& r) {
        for (int i = 0; i < 5000 && !r.isDone(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return r.isDone();
    };
    auto request = Texture::LoadAsync("Sprites/quads_png");
    ASSERT_TRUE(wait(*request));
    Texture t = request->texture();
    ASSERT_TRUE(t);
    EXPECT_EQ(t.size(), (Vector2{40, 20}));
    EXPECT_EQ(t.resourcePath(), "Sprites/quads_png");
    auto again = Texture::LoadAsync("Sprites/quads_png");
    // There is no wait before this check; because t keeps the picture alive, the request must be
    // complete as soon as it is returned.
    EXPECT_TRUE(again->isDone()) << "held by t";
    EXPECT_EQ(again->texture(), t);
    EXPECT_EQ(Texture::Load("Sprites/quads_png"), t) << "one picture in memory";

    GameObject* go = Build(json::array({{{"type", "RawImage"}}}));
    // Sets the texture from code after the object is built, the other way in besides the JSON
    // field.
    go->GetComponent<RawImage>()->texture = t;
    Frame();
    ExpectQuadrants(go->transform().worldRect());

    Log::SetEcho(false);
    // Empties the log first so that the later search can only match the error of this request; the
    // echo is off because that error is expected.
    Log::ClearHistory();
    auto missing = Texture::LoadAsync("Sprites/nothing");
    ASSERT_TRUE(wait(*missing));
    EXPECT_FALSE(missing->texture());
    EXPECT_TRUE(Log::Contains("Sprites/nothing"));
    Log::SetEcho(true);
}

// The message must lead an author to the fault, so it has to hold the file, the field and the
// picture's path together.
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

// An SVG's own size is read from its root element without rasterising it; it must agree with
// what the rasteriser makes of the file, and forms it does not handle fall back to rasterising.
TEST_F(SpriteImageTest, DeclaredSvgSizeAgreesWithTheRasteriser) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(PP_ASSETS_DIR))
        if (e.path().extension() == ".svg") files.push_back(e.path());
    // Without this, a wrong asset folder would let the loop below pass with nothing checked.
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        int w = 0, h = 0;
        ASSERT_TRUE(Bitmap::ReadSvgSize(f.string(), w, h)) << f;
        // A size of 0 x 0 yields the picture at its own size, which serves as the reference for
        // the size read from the text.
        auto native = Bitmap::LoadSvg(f.string(), 0, 0);
        ASSERT_TRUE(native) << f;
        EXPECT_EQ(w, native->width()) << f;
        EXPECT_EQ(h, native->height()) << f;
    }

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pp_svg_size";
    std::filesystem::create_directories(dir);
    // Either quote style, either attribute order and a px suffix are accepted. Other units,
    // percentages, fractions and a missing size are refused, and so is data-width, which only ends
    // in the name looked for.
    struct Case {
        const char* root;
        int w, h;  // 0: the size is not read
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)", 120, 80},
        {R"(<svg height='30px' width='40px' viewBox="0 0 4 3">)", 40, 30},
        {R"(<svg width="10mm" height="10mm">)", 0, 0},
        {R"(<svg width="50%" height="100">)", 0, 0},
        {R"(<svg width="10.5" height="20">)", 0, 0},
        {R"(<svg viewBox="0 0 10 10">)", 0, 0},
        {R"(<svg data-width="10" height="10">)", 0, 0},
    };
    for (const Case& c : cases) {
        auto file = dir / "case.svg";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is read. Each case overwrites the last one.
        std::ofstream(file) << "<?xml version=\"1.0\"?>\n"
                            << c.root << "<rect width=\"1\" height=\"1\"/></svg>";
        // Reset for each case: a refused size must return false and leave both values at 0.
        int w = 0, h = 0;
        EXPECT_EQ(Bitmap::ReadSvgSize(file.string(), w, h), c.w > 0) << c.root;
        EXPECT_EQ(w, c.w) << c.root;
        EXPECT_EQ(h, c.h) << c.root;
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pp
