// The game's sound player, read from "Settings/AudioSettings": a list of sound settings, one
// per sound type, and a pool of MaxAudioSourceCount sources on a root object "AudioSource"
// that the sounds take in turn, so up to fifteen sounds overlap before the oldest is cut.
//
// Every sound is silent while the player has switched sound off: `isSoundOn` asks the player
// record (the composition root binds it; unbound, sound is on).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/game_object.h"
#include "engine/object.h"

namespace pp {

enum class SoundTypes {
    TapButton = 0,
    FillElement = 1,
    WarningElement = 2,
    LineFill = 3,
    ErrorElement = 4,
    HintFillElement = 5,
    Victory = 6,
    ZeroLife = 7,
    SwipeWindow = 8,
    HintPopup = 9,
    PreComplete = 10,
};

// The name a sound type has in content and in the console ("TapButton").
std::string SoundTypesName(SoundTypes type);
const std::vector<std::pair<std::string, int>>& SoundTypesNames();

struct SoundSetting {
    SoundTypes soundTypes = SoundTypes::TapButton;
    std::vector<AudioClip> clips;
    float volume = 1;

    // Plays one of the clips, picked at random, on AudioSettings::currentAudioSource.
    void Play();
};

class AudioSettings {
  public:
    static constexpr const char* ResourcePath = "Settings/AudioSettings";
    static constexpr int MaxAudioSourceCount = 15;

    std::vector<SoundSetting> soundSettings;
    std::vector<Ref<AudioSource>> universalAudioSource;

    // The source chosen for the sound being played.
    static Ref<AudioSource> currentAudioSource;
    // The player's sound setting; bound by the composition root.
    static std::function<bool()> isSoundOn;

    // The cached asset, loaded and prepared by Init on first use.
    static AudioSettings& Instance();
    // Loads the asset (constructor defaults, with an error logged, when it is missing or
    // malformed), creates the pool of sources and indexes the settings by sound type.
    static void Init();
    // Plays a sound of the type on `source`, or on the next source of the pool.
    static void PlaySound(SoundTypes soundType, AudioSource* source = nullptr);

    // The setting of a sound type, or null when the content has none.
    const SoundSetting* Find(SoundTypes soundType) const;
    int currentAudioSourceIndex() const { return _currentAudioSourceIndex; }

  private:
    void playSound(SoundTypes soundType, AudioSource* source);

    int _currentAudioSourceIndex = 0;
    Ref<GameObject> _holder;
    std::map<SoundTypes, SoundSetting*> _soundSettingsDict;
};

}  // namespace pp
