/*
 * Loads the sound settings once per world and plays sounds from them. PlaySound gets the instance,
 * which Init builds on first use; playSound then chooses a source, stores it in currentAudioSource
 * and calls Play on the matching setting, which reads the source from there. A reset hook drops
 * the cached settings when the world is torn down, so the next world builds its own pool.
 */
#include "game/boot/audio_settings.h"

#include <fmt/format.h>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/scene_manager.h"
#include "engine/world.h"
#include "game/boot/u_random.h"

namespace pp {
namespace {

std::shared_ptr<AudioSettings>& cached() {
    static std::shared_ptr<AudioSettings> instance;
    // Hooks persist from world to world, so this one is added a single time.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        World::AddResetHook([] {
            instance.reset();
            AudioSettings::currentAudioSource = nullptr;
        });
    }
    return instance;
}

// The player's sound setting, as the composition root binds it; unbound, sound is on.
bool soundSettingOn() {
    // The empty check must come first, as calling an unbound std::function throws.
    return !AudioSettings::isSoundOn || AudioSettings::isSoundOn();
}

}  // namespace

Ref<AudioSource> AudioSettings::currentAudioSource;
std::function<bool()> AudioSettings::isSoundOn;

const std::vector<std::pair<std::string, int>>& SoundTypesNames() {
    // The numbers must match the SoundTypes values, because SoundTypesName looks names up by them.
    static const std::vector<std::pair<std::string, int>> names = {
        {"TapButton", 0},    {"FillElement", 1},     {"WarningElement", 2}, {"LineFill", 3},
        {"ErrorElement", 4}, {"HintFillElement", 5}, {"Victory", 6},        {"ZeroLife", 7},
        {"SwipeWindow", 8},  {"HintPopup", 9},       {"PreComplete", 10},
    };
    return names;
}

std::string SoundTypesName(SoundTypes type) {
    for (auto& [name, value] : SoundTypesNames())
        if (value == static_cast<int>(type)) return name;
    // A value outside the table is shown as its number, for example "11".
    return std::to_string(static_cast<int>(type));
}

// Expects currentAudioSource to have been chosen already, and does nothing when it is null.
void SoundSetting::Play() {
    AudioSource* source = AudioSettings::currentAudioSource.get();
    if (!source) return;
    if (clips.empty()) {
        Log::Error(std::string(AudioSettings::ResourcePath) + ": the sound setting " +
                   SoundTypesName(soundTypes) + " has no clips");
        return;
    }
    // Each sound that gets this far takes one number from the gameplay generator, even with a
    // single clip.
    int index = URandom::gameplay().Range(0, static_cast<int>(clips.size()));
    source->clip = clips[static_cast<size_t>(index)];
    source->SetVolume(volume);
    source->Play();
    Log::Info("Play sound = " + SoundTypesName(soundTypes) +
              " volume = " + fmt::format("{}", volume));
}

AudioSettings& AudioSettings::Instance() {
    if (!cached()) Init();
    return *cached();
}

void AudioSettings::Init() {
    std::shared_ptr<AudioSettings> settings;
    try {
        settings = Resources::LoadAsset<AudioSettings>(ResourcePath);
        if (!settings) Log::Error(std::string("Settings asset ") + ResourcePath + " not found");
    } catch (const ContentError& e) {
        Log::Error(e.what());
    }
    // Reached with null both when the asset is missing and when it is malformed; the defaults keep
    // Instance from returning nothing.
    if (!settings) settings = std::make_shared<AudioSettings>();

    // A second Init replaces the pool of the first.
    if (cached() && cached()->_holder) Destroy(cached()->_holder.get());
    GameObject* holder = GameObject::Create("AudioSource");
    // The pool has to outlive scene changes, since the cached settings keep referring to its
    // sources.
    SceneManager::DontDestroyOnLoad(holder);
    settings->_holder = holder;
    settings->universalAudioSource.clear();
    for (int i = 0; i < MaxAudioSourceCount; ++i) {
        auto* source = holder->AddComponent<AudioSource>();
        source->loop = false;
        source->playOnAwake = false;
        settings->universalAudioSource.emplace_back(source);
    }

    settings->_soundSettingsDict.clear();
    for (size_t i = 0; i < settings->soundSettings.size(); ++i) {
        SoundSetting& s = settings->soundSettings[i];
        // The map points into soundSettings, so that vector must not be resized or reordered after
        // Init. emplace leaves an existing entry alone, which is why the first of two duplicates
        // wins.
        if (!settings->_soundSettingsDict.emplace(s.soundTypes, &s).second)
            Log::Error(std::string(ResourcePath) + ": soundSettings[" + std::to_string(i) +
                       "]: a second setting for " + SoundTypesName(s.soundTypes) +
                       " (the first one is used)");
    }
    // Moving the pointer leaves the settings object where it is, so the addresses in the map stay
    // valid.
    cached() = std::move(settings);
}

void AudioSettings::PlaySound(SoundTypes soundType, AudioSource* source) {
    Instance().playSound(soundType, source);
}

const SoundSetting* AudioSettings::Find(SoundTypes soundType) const {
    auto it = _soundSettingsDict.find(soundType);
    return it == _soundSettingsDict.end() ? nullptr : it->second;
}

void AudioSettings::playSound(SoundTypes soundType, AudioSource* source) {
    if (!soundSettingOn()) return;
    // Advances before use, also when the caller gives a source: the first sound takes index 1, and
    // 14 is followed by 15 % 15 = 0.
    _currentAudioSourceIndex = (_currentAudioSourceIndex + 1) % MaxAudioSourceCount;
    currentAudioSource =
        source ? source : universalAudioSource[static_cast<size_t>(_currentAudioSourceIndex)].get();
    // Handles read null once their object is freed, so a destroyed pool ends here with a message.
    if (!currentAudioSource) {
        Log::Error("The sound pool's object \"AudioSource\" is gone; sound " +
                   SoundTypesName(soundType) + " is not played");
        return;
    }
    auto it = _soundSettingsDict.find(soundType);
    // Content may lack a setting for a type; that is logged and the sound is skipped.
    if (it == _soundSettingsDict.end()) {
        Log::Error(std::string(ResourcePath) + ": no sound setting for " +
                   SoundTypesName(soundType));
        return;
    }
    it->second->Play();
}

}  // namespace pp
