// The shipped sounds: every sound type the game plays has a clip on disk, the music loop is a
// minute or more of 44.1 kHz stereo, and the pencil makes its drawing sound.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_source.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/boot/audio_settings.h"
#include "game/drawing/pencil_draw_sound.h"
#include "game/game_types.h"
#include "support/dummy_audio.h"

namespace pp {
namespace {

// The World member is built before SetUp runs, so the types are registered and the dummy audio
// driver is chosen after it, but before a test loads settings or a prefab.
class ShippedSounds : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        UseDummyAudioDriver();
        Log::SetEcho(false);
    }
    World world;
};

TEST_F(ShippedSounds, EverySoundTypeHasAClipOnDisk) {
    const auto& settings = AudioSettings::Instance().soundSettings;
    for (const auto& [name, value] : SoundTypesNames()) {
        const SoundSetting* found = nullptr;
        // The loop has no break, so if a type were listed twice the last entry would be checked.
        for (const SoundSetting& s : settings)
            if (static_cast<int>(s.soundTypes) == value) found = &s;
        // This is an ASSERT because the lines after it go through the pointer.
        ASSERT_TRUE(found) << name << " has no sound";
        ASSERT_FALSE(found->clips.empty()) << name << " has no clip";
        for (const AudioClip& clip : found->clips) {
            ASSERT_TRUE(clip) << name;
            EXPECT_TRUE(std::filesystem::exists(clip.file())) << name << ": " << clip.file();
        }
    }
}

TEST_F(ShippedSounds, TheMusicLoopIsAMinuteOfStereoAtCdRate) {
    std::string file = Resources::FindFile("Sounds/music", {".wav"});
    ASSERT_FALSE(file.empty());
    std::ifstream in(file, std::ios::binary);
    // The offsets used below belong to the plain 44-byte WAV header, with the samples directly
    // behind it.
    char header[44];
    ASSERT_TRUE(in.read(header, sizeof header));
    ASSERT_EQ(std::string(header, 4), "RIFF");
    // WAV numbers are little-endian. The cast to uint8_t keeps a byte such as 0xAC from turning
    // negative where char is signed.
    auto u16 = [&](int at) {
        return static_cast<uint8_t>(header[at]) | static_cast<uint8_t>(header[at + 1]) << 8;
    };
    // Joins two 16-bit halves, low half first: the bytes 44 AC 00 00 give 0xAC44, which is 44100.
    auto u32 = [&](int at) {
        return static_cast<uint32_t>(u16(at)) | static_cast<uint32_t>(u16(at + 2)) << 16;
    };
    EXPECT_EQ(u16(22), 2) << "channels";
    EXPECT_EQ(u32(24), 44100u) << "sample rate";
    // Playing time is the sample bytes divided by the bytes per second. With 16-bit samples that
    // is 44100 * 2 * 2 = 176400, so 60 seconds take 10584000 bytes after the header.
    const double seconds = static_cast<double>(std::filesystem::file_size(file) - 44) /
                           (static_cast<double>(u32(24)) * u16(22) * (u16(34) / 8));
    EXPECT_GE(seconds, 60.0);
}

TEST_F(ShippedSounds, ThePencilMakesItsDrawingSound) {
    auto prefab = Resources::LoadPrefab("Prefabs/GameWindow");
    ASSERT_TRUE(prefab);
    GameObject* window = Instantiate(*prefab, nullptr);
    auto sounds = window->GetComponentsInChildren<PencilDrawSound>(true);
    // The window must hold exactly one drawing sound; stopping here also guards the index below.
    ASSERT_EQ(sounds.size(), 1u);
    AudioSource* source = sounds[0]->source.get();
    ASSERT_TRUE(source);
    ASSERT_TRUE(source->clip);
    EXPECT_EQ(source->clip.resourcePath(), "Sounds/pencil_draw");
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(sounds[0]->pensilImage);
}

}  // namespace
}  // namespace pp
