/*
 * Checks audio sources from creation to playback, running on a dummy driver so that no sound
 * hardware is needed. Tests create a source on a game object, play it, step the world to let time
 * pass, and then read the source's state or the history of plays kept by AudioSystem. That
 * history, the log and the device are static state shared by the whole process, so the fixture
 * clears the records before each test. Tests that change the device compare open counts or put the
 * driver setting back.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/engine_types.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/prefab.h"
#include "engine/world.h"
#include "support/dummy_audio.h"

namespace pp {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterEngineTypes();
        UseDummyAudioDriver();
        Log::SetEcho(false);
        // Entries from earlier tests would otherwise upset the exact counts below.
        Log::ClearHistory();
        AudioSystem::ClearHistory();
    }
    // The returned pointer is not the caller's to delete. Creating a source must record no play,
    // since tests count only their own Play() calls.
    AudioSource* makeSource(const char* clipPath, bool loop = false) {
        auto* go = GameObject::Create("Speaker");
        auto* s = go->AddComponent<AudioSource>();
        s->clip = AudioClip::Load(clipPath);
        s->loop = loop;
        return s;
    }
    World world;
};

TEST_F(AudioSourceTest, ClipPlaysForItsLengthAndALoopGoesOn) {
    AudioSource* once = makeSource("Sounds/tap");
    AudioSource* looped = makeSource("Sounds/tap", true);
    ASSERT_TRUE(once->clip);
    ASSERT_GT(once->clip.length(), 0.01f);
    EXPECT_LT(once->clip.length(), 1.f);
    once->Play();
    looped->Play();
    EXPECT_TRUE(once->isPlaying());
    // The extra 0.05 seconds carries the step past the clip's end: a clip of 0.2 seconds is
    // stepped by 0.25.
    world.StepSeconds(once->clip.length() + 0.05f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());

    auto h = AudioSystem::History();
    // One entry per Play() call, in call order; Stop() adds none.
    ASSERT_EQ(h.size(), 2u);
    EXPECT_EQ(h[0].clip, "Sounds/tap");
    EXPECT_TRUE(h[1].loop);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
    AudioSource* music = makeSource("Sounds/music", true);
    music->music = true;
    // Switched off first, so that enabling it is a real change that triggers the play.
    music->SetEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    music->SetEnabled(true);  // playOnAwake is on by default
    EXPECT_TRUE(music->isPlaying());
    music->gameObject()->SetActive(false);
    EXPECT_FALSE(music->isPlaying());

    // A disabled source refuses to play, with a warning naming it.
    music->Play();
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(Log::Contains("Can not play a disabled audio source ('Speaker')"));
}

TEST_F(AudioSourceTest, MutedSourcePlaysSilentlyAndRecordsTheMute) {
    AudioSource* s = makeSource("Sounds/tap");
    s->SetMute(true);
    s->SetVolume(0.25f);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    auto h = AudioSystem::History();
    ASSERT_EQ(h.size(), 1u);
    EXPECT_TRUE(h[0].mute);
    // The mute is recorded beside the volume, which keeps its 0.25 instead of dropping to 0.
    EXPECT_FLOAT_EQ(h[0].volume, 0.25f);
}

TEST_F(AudioSourceTest, PrefabBindsClipByPathAndNamesAMissingOne) {
    Prefab good{"Test/Speaker", "Test/Speaker.json",
                json::parse(R"({"name": "S", "components": [{"type": "AudioSource",
                    "clip": "Sounds/victory", "volume": 0.5, "loop": true, "playOnAwake": false}]})")};
    GameObject* go = Instantiate(good);
    auto* s = go->GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->clip.resourcePath(), "Sounds/victory");
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FALSE(s->isPlaying());

    // The error must name the prefab file, the field and the missing path, so that a content
    // author can find the mistake from the message alone.
    Prefab bad{
        "Test/Bad", "Test/Bad.json",
        json::parse(
            R"({"name": "S", "components": [{"type": "AudioSource", "clip": "Sounds/none"}]})")};
    try {
        Instantiate(bad);
        FAIL() << "a missing clip must fail the prefab";
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("Test/Bad.json"), std::string::npos) << m;
        EXPECT_NE(m.find("clip"), std::string::npos) << m;
        EXPECT_NE(m.find("Sounds/none"), std::string::npos) << m;
    }
}

TEST_F(AudioSourceTest, ResetAppliesTheBufferSizeAndClipsStillPlay) {
    AudioSource* s = makeSource("Sounds/tap");
    AudioConfiguration config = AudioSystem::GetConfiguration();
    config.dspBufferSize = 64;
    EXPECT_TRUE(AudioSystem::Reset(config));
    EXPECT_EQ(AudioSystem::GetConfiguration().dspBufferSize, 64);
    EXPECT_EQ(AudioSystem::GetConfiguration().sampleRate, config.sampleRate);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    EXPECT_GT(s->clip.length(), 0.01f);
    // The same configuration again keeps the open device; a configuration set before the
    // device opens is the one it opens with.
    int opens = AudioSystem::OpenCount();
    EXPECT_TRUE(AudioSystem::Reset(config));
    EXPECT_EQ(AudioSystem::OpenCount(), opens);
    AudioSystem::Shutdown();
    // Configure() opens nothing by itself; the Play() below does.
    AudioSystem::Configure(config);
    s->Play();
    EXPECT_EQ(AudioSystem::OpenCount(), opens + 1);
    EXPECT_TRUE(AudioSystem::Reset(config));
    EXPECT_EQ(AudioSystem::OpenCount(), opens + 1);
    AudioSystem::Reset(AudioConfiguration{});
    EXPECT_EQ(AudioSystem::OpenCount(), opens + 2);
}

TEST_F(AudioSourceTest, DeviceThatCannotOpenLeavesTheGameRunningSilently) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer returned by getenv.
    std::string saved = before ? before : "";
    // The device is closed first, so that the next use has to open it again and meets the bad
    // driver name.
    AudioSystem::Shutdown();
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);

    EXPECT_FALSE(AudioSystem::IsAvailable());
    AudioSource* s = makeSource("Sounds/tap");
    ASSERT_TRUE(s->clip);  // the clip is still known, with its length from the file
    EXPECT_GT(s->clip.length(), 0.01f);
    // Two plays give two history entries but only one warning in the log.
    s->Play();
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    world.StepFrames(3);
    EXPECT_EQ(AudioSystem::History().size(), 2u);
    int lines = 0;
    for (auto& l : Log::History())
        if (l.text.find("Audio device unavailable") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1);

    if (saved.empty())
        unsetenv("SDL_AUDIODRIVER");
    else
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    // Drops the failed state, so the next query tries again with the restored driver.
    AudioSystem::Shutdown();
    EXPECT_TRUE(AudioSystem::IsAvailable());
}

}  // namespace
}  // namespace pp
