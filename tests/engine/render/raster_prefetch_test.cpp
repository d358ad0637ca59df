// Rasters made by the prefab preload: the preload of a prefab that names an SVG picture
// leaves its raster ready, and the sprite's first draw at the picture's own size takes that
// raster instead of rasterising in the frame.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/render/bitmap.h"
#include "engine/render/raster_prefetch.h"
#include "engine/render/sprite.h"
#include "engine/resources.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

class RasterPrefetchTest : public ::testing::Test {
  protected:
    RasterPrefetchTest() {
        RasterPrefetch::Clear();
        Resources::SetRoot(PP_TEST_DATA_DIR "/render");
    }
    ~RasterPrefetchTest() override {
        RasterPrefetch::Clear();
        Resources::SetRoot(PP_ASSETS_DIR);
    }
};

TEST_F(RasterPrefetchTest, PreparedRastersAreTakenOnceAtTheirOwnSize) {
    json content = {
        {"children", json::array({{{"sprite", "Sprites/quads"}}, {{"note", "not/a/picture"}}})}};
    RasterPrefetch::PrepareFor(content);
    std::string file = Resources::FindFile("Sprites/quads", {".svg"});
    auto prepared = RasterPrefetch::Take(file);
    ASSERT_TRUE(prepared);
    EXPECT_FALSE(RasterPrefetch::Take(file)) << "handed over once";

    // Only what shows once built: nothing under an object built hidden.
    json hidden = {{"children", json::array({{{"name", "Later"},
                                              {"active", false},
                                              {"components", json::array()},
                                              {"children", content["children"]}}})}};
    RasterPrefetch::PrepareFor(hidden, true);
    EXPECT_FALSE(RasterPrefetch::Take(file)) << "the picture under a hidden object is left";
    RasterPrefetch::PrepareFor(hidden);
    EXPECT_TRUE(RasterPrefetch::Take(file));
    // For a show: the raster is also handed to the render device to be made ready to draw.
    RasterPrefetch::ShowReady ready;
    while (RasterPrefetch::TakeShowReady(ready)) {
    }
    RasterPrefetch::PrepareFor(content, true, true);
    ASSERT_TRUE(RasterPrefetch::TakeShowReady(ready));
    auto shown = ready.raster.lock();
    EXPECT_TRUE(shown && shown == RasterPrefetch::Take(file)) << "the raster the draw takes";

    RasterPrefetch::Prepare(file);
    Sprite s = Sprite::Load("Sprites/quads");
    ASSERT_TRUE(s);
    auto drawn = s.BitmapForSize(static_cast<int>(s.size().x), static_cast<int>(s.size().y));
    ASSERT_TRUE(drawn);
    EXPECT_FALSE(RasterPrefetch::Take(file)) << "the sprite took the prepared raster";
    auto fresh = Bitmap::LoadSvg(file, 0, 0);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(drawn->width(), fresh->width());
    EXPECT_EQ(drawn->PixelAt(drawn->width() / 4, drawn->height() / 4),
              fresh->PixelAt(fresh->width() / 4, fresh->height() / 4));
}

// A raster nobody takes is let go after ten seconds' worth of shown frames, however fast they
// came (a headless game runs faster than real time), not before.
TEST_F(RasterPrefetchTest, RastersNobodyTakesAreLetGoAfterTenSecondsOfFrames) {
    Sprite s = Sprite::Load("Sprites/quads");
    ASSERT_TRUE(s && s.isVector());
    auto prepare = [&](int w) {
        RasterPrefetch::PrepareInBackground(
            {{Resources::FindFile("Sprites/quads", {".svg"}), w, w}});
        RasterPrefetch::WaitForBackground();
    };
    prepare(40);
    for (int i = 0; i < 590; ++i) RasterPrefetch::FrameShown();
    prepare(41);  // the worker lets old rasters go as it works
    EXPECT_EQ(RasterPrefetch::Held().count, 2u);
    for (int i = 0; i < 20; ++i) RasterPrefetch::FrameShown();
    prepare(42);
    EXPECT_EQ(RasterPrefetch::Held().count, 2u) << "the first raster went, the second stays";
    EXPECT_FALSE(RasterPrefetch::Take(Resources::FindFile("Sprites/quads", {".svg"}), 40, 40));
    EXPECT_TRUE(RasterPrefetch::Take(Resources::FindFile("Sprites/quads", {".svg"}), 41, 41));
}

TEST_F(RasterPrefetchTest, ThePrefabPreloadPreparesThePicturesItNames) {
    TempDataDir dir;
    std::filesystem::create_directories(dir.file("Levels"));
    std::filesystem::create_directories(dir.file("Sprites"));
    std::filesystem::copy_file(Resources::FindFile("Sprites/quads", {".svg"}),
                               dir.file("Sprites/quads.svg"));
    std::ofstream(dir.file("Levels/Pic.json"))
        << R"({"name": "Pic", "components": [], "children": [{"name": "A", "sprite": "Sprites/quads"}]})";
    Resources::SetRoot(dir.path);
    auto request = Resources::LoadPrefabAsync("Levels/Pic");
    while (!request->isDone()) {
    }
    ASSERT_TRUE(request->prefab());
    EXPECT_TRUE(RasterPrefetch::Take(dir.file("Sprites/quads.svg")));
}

// The background worker makes a raster at the size a picture will be drawn; the sprite's first
// draw at that size takes it (waiting for it if it is still being made), and only once.
TEST_F(RasterPrefetchTest, BackgroundRastersAtADrawnSizeAreTakenByTheFirstDraw) {
    Sprite s = Sprite::Load("Sprites/quads");
    ASSERT_TRUE(s && s.isVector());
    const int w = static_cast<int>(s.size().x) / 2 + 3, h = static_cast<int>(s.size().y) / 3;
    RasterPrefetch::Job job;
    ASSERT_TRUE(s.RasterJobForSize(w, h, job));
    RasterPrefetch::PrepareInBackground({job});
    RasterPrefetch::WaitForBackground();
    auto prepared = RasterPrefetch::Take(job.file, job.width, job.height);
    ASSERT_TRUE(prepared);
    auto fresh = Bitmap::LoadSvg(job.file, w, h);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(prepared->width(), fresh->width());
    EXPECT_EQ(prepared->height(), fresh->height());

    RasterPrefetch::PrepareInBackground({job});
    auto drawn = s.BitmapForSize(w, h);  // taken, or waited for
    ASSERT_TRUE(drawn);
    EXPECT_EQ(drawn->width(), fresh->width());
    EXPECT_FALSE(RasterPrefetch::Take(job.file, job.width, job.height)) << "handed over once";
    EXPECT_FALSE(s.RasterJobForSize(w, h, job)) << "the sprite keeps the raster it drew";
}

}  // namespace
}  // namespace pp
