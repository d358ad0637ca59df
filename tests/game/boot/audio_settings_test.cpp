/*
 * Checks how game sounds are played: which audio source is used, when a sound is skipped, and what
 * is logged when the settings file is faulty. PlaySound first consults the isSoundOn hook, then
 * finds the setting for the sound, and plays it on the caller's source or on the next of 15 shared
 * ones. The audio history, the log and the source index show what happened. The hook, the log and
 * the resource root are shared state, so the fixtures reset or restore them around each test.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/audio_system.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "game/boot/audio_settings.h"
#include "game/db/user_db_manager.h"
#include "game/db/user_table.h"
#include "game/game_types.h"
#include "support/dummy_audio.h"
#include "support/temp_data_dir.h"

namespace pp {
namespace {

class AudioSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        RegisterGameTypes();
        UseDummyAudioDriver();
        Log::SetEcho(false);
        Log::ClearHistory();
        AudioSystem::ClearHistory();
    }
    void TearDown() override { AudioSettings::isSoundOn = boundSoundOn; }
    // Saved while the fixture is constructed, before a test can replace the hook. TearDown has to
    // put it back, because a test's lambda may refer to a local variable that no longer exists.
    std::function<bool()> boundSoundOn = AudioSettings::isSoundOn;
    World world;
};

TEST_F(AudioSettingsTest, SixteenthSoundReusesTheSourceOfTheFirst) {
    auto& settings = AudioSettings::Instance();
    ASSERT_EQ(settings.universalAudioSource.size(), 15u);
    std::vector<AudioSource*> used;
    // Plays 0 to 14 take sources 0 to 14; the sixteenth wraps round to source 0 and leaves the
    // index at 16 % 15 = 1.
    for (int i = 0; i < 16; ++i) {
        AudioSettings::PlaySound(SoundTypes::TapButton);
        used.push_back(AudioSettings::currentAudioSource.get());
    }
    EXPECT_EQ(used[15], used[0]);
    for (int i = 1; i < 15; ++i) EXPECT_NE(used[i], used[0]) << i;
    EXPECT_EQ(settings.currentAudioSourceIndex(), 16 % 15);
    EXPECT_TRUE(used[0]->isPlaying());
    EXPECT_EQ(AudioSystem::History().size(), 16u);
}

TEST_F(AudioSettingsTest, SoundOffNeitherPlaysNorAdvances) {
    auto& settings = AudioSettings::Instance();
    bool soundOn = false;
    // Captures by reference, so changing the local switches the sound without binding the hook
    // again.
    AudioSettings::isSoundOn = [&] { return soundOn; };
    AudioSettings::PlaySound(SoundTypes::Victory);
    EXPECT_EQ(settings.currentAudioSourceIndex(), 0);
    EXPECT_TRUE(AudioSystem::History().empty());
    // The skipped sound must not even be logged: the switch is tested before anything else has a
    // visible effect.
    EXPECT_FALSE(Log::Contains("Play sound ="));

    soundOn = true;
    AudioSettings::PlaySound(SoundTypes::Victory);
    EXPECT_EQ(settings.currentAudioSourceIndex(), 1);
    EXPECT_EQ(AudioSystem::History().size(), 1u);
}

// The hook is left as it was bound, and it follows isSound in the current player's record. The
// flag is read at each play, so a change takes effect with the next sound.
TEST_F(AudioSettingsTest, PlayerRecordSwitchesSoundOnceTheDatabaseIsReady) {
    TempDataDir dir;
    ASSERT_TRUE(UserDBManager::InitForTests(dir.path)) << UserDBManager::openError;
    UserDBManager::user->Current().isSound = false;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    EXPECT_EQ(AudioSettings::Instance().currentAudioSourceIndex(), 0);
    UserDBManager::user->Current().isSound = true;
    AudioSettings::PlaySound(SoundTypes::TapButton);
    EXPECT_EQ(AudioSystem::History().size(), 1u);
}

TEST_F(AudioSettingsTest, GivenSourcePlaysTheSoundButTheIndexStillAdvances) {
    auto* own = GameObject::Create("Own")->AddComponent<AudioSource>();
    AudioSettings::PlaySound(SoundTypes::ErrorElement, own);
    EXPECT_EQ(AudioSettings::currentAudioSource.get(), own);
    // The shared index moves from 0 to 1 even though none of the shared sources was used.
    EXPECT_EQ(AudioSettings::Instance().currentAudioSourceIndex(), 1);
    EXPECT_TRUE(own->isPlaying());
    EXPECT_EQ(own->clip.resourcePath(), "Sounds/error");
    EXPECT_TRUE(Log::Contains("Play sound = ErrorElement volume = 0.9"));
}

TEST_F(AudioSettingsTest, ShippedAssetCoversEverySoundTheGamePlays) {
    auto& settings = AudioSettings::Instance();
    // The types are listed by hand, so a further sound is covered only once it is added here.
    for (SoundTypes t : {SoundTypes::TapButton, SoundTypes::ErrorElement, SoundTypes::Victory,
                         SoundTypes::SwipeWindow, SoundTypes::PreComplete}) {
        const SoundSetting* s = settings.Find(t);
        ASSERT_NE(s, nullptr) << SoundTypesName(t);
        ASSERT_FALSE(s->clips.empty()) << SoundTypesName(t);
        // A minimum length keeps a clip without audio from passing.
        for (auto& c : s->clips) EXPECT_GT(c.length(), 0.01f) << c.resourcePath();
    }
}

// Content faults are logged with the file and the field; the game goes on without the sound.
class AudioSettingsContentTest : public AudioSettingsTest {
  protected:
    // Points the resource root at a private folder whose name contains the process id, so that
    // test processes running side by side do not share files. The cache is cleared as well, or
    // settings loaded earlier could be served in place of the test's own.
    void SetUp() override {
        AudioSettingsTest::SetUp();
        _oldRoot = Resources::Root();
        _dir = std::filesystem::temp_directory_path() /
               ("pp_audio_settings_" + std::to_string(::getpid()));
        std::filesystem::create_directories(_dir / "Settings");
        Resources::SetRoot(_dir.string());
        Resources::ClearCache();
    }
    // Undoes SetUp in reverse: the root and cache go back before the folder is deleted, and the
    // base class restores the hook last.
    void TearDown() override {
        Resources::SetRoot(_oldRoot);
        Resources::ClearCache();
        std::filesystem::remove_all(_dir);
        AudioSettingsTest::TearDown();
    }
    // Must run before the settings are first used; a later rewrite needs the cache cleared and
    // Init called again.
    void writeAsset(const std::string& text) {
        std::ofstream(_dir / "Settings" / "AudioSettings.json") << text;
    }
    std::string _oldRoot;
    std::filesystem::path _dir;
};

TEST_F(AudioSettingsContentTest, DuplicateTypeEmptyClipsAndMissingTypeAreReported) {
    // The second entry, index 1, is the duplicate; the first has no clips to play, and Victory has
    // no entry at all. All three faults are logged and nothing is played.
    writeAsset(R"({"soundSettings": [{"soundTypes": "TapButton", "clips": []},
                                     {"soundTypes": "TapButton", "clips": []}]})");
    AudioSettings::PlaySound(SoundTypes::TapButton);
    AudioSettings::PlaySound(SoundTypes::Victory);
    EXPECT_TRUE(Log::Contains("soundSettings[1]: a second setting for TapButton"));
    EXPECT_TRUE(Log::Contains("the sound setting TapButton has no clips"));
    EXPECT_TRUE(Log::Contains("no sound setting for Victory"));
    EXPECT_TRUE(AudioSystem::History().empty());
}

TEST_F(AudioSettingsContentTest, UnknownTypeOrMissingClipNamesFileAndField) {
    for (const char* text :
         {R"({"soundSettings": [{"soundTypes": "Boom", "clips": []}]})",
          R"({"soundSettings": [{"soundTypes": "Victory", "clips": ["Sounds/none"]}]})"}) {
        // Otherwise the error from the first text could satisfy the check for the second.
        Log::ClearHistory();
        writeAsset(text);
        Resources::ClearCache();
        // The settings are already loaded on the second pass, so Init has to read the new file.
        AudioSettings::Init();
        AudioSettings::PlaySound(SoundTypes::Victory);
        bool named = false;
        // File and entry must appear in the same error line; two separate messages would not do.
        for (auto& l : Log::History())
            if (l.level == LogLevel::Error &&
                l.text.find("AudioSettings.json") != std::string::npos &&
                l.text.find("soundSettings[0]") != std::string::npos)
                named = true;
        EXPECT_TRUE(named) << text;
        // Even with a faulty file the shared sources are created, so later calls have something to
        // work with.
        EXPECT_EQ(AudioSettings::Instance().universalAudioSource.size(), 15u);
    }
}

}  // namespace
}  // namespace pp
