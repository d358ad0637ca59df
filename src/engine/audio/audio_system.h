// The audio device and its configuration, on SDL2_mixer.
//
// The device opens on first use (the first sound played) with the current configuration. Reset
// applies a new configuration: a device open with a different one is closed and opened again
// (joining SDL's audio thread, tens of milliseconds), converting the clips already loaded to the
// new format; a device already open with the same one is kept. Configure sets the
// configuration without opening anything, so a game that configures audio before its first
// sound plays opens the device once. Loading a clip does not open the device: clips read
// while it is closed are decoded when it opens. A device that cannot be opened (no sound card, an
// unknown SDL_AUDIODRIVER) is reported with one log line and the game runs silently: sources keep
// their playing state by the clock, only nothing is heard. Every sound started is also recorded in
// a short history (clip, volume, time) that tests and tools read back.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace pp {

struct AudioClipData;

struct AudioConfiguration {
    int sampleRate = 44100;
    int dspBufferSize = 1024;  // samples per mixing buffer
    int speakerMode = 2;       // output channels: 1 mono, 2 stereo
    int numRealVoices = 32;    // mixing channels, one per playing source
    int numVirtualVoices =
        512;  // kept for callers that read it back; the mixer has no virtual voices
    bool operator==(const AudioConfiguration&) const = default;
};

struct PlayedSound {
    std::string clip;  // resource path
    float volume = 1;  // the source's volume
    bool mute = false;
    double time = 0;  // the world's unscaled time when it started
    bool loop = false;
    bool music = false;
};

class AudioSystem {
  public:
    static AudioConfiguration GetConfiguration();
    // Applies a configuration (see above). Returns whether the device is open afterwards.
    // Playing sounds are stopped.
    static bool Reset(const AudioConfiguration& config);
    // Sets the configuration the device opens with; a device already open keeps its own until
    // Reset.
    static void Configure(const AudioConfiguration& config);
    // Opens the device if that has not been tried yet; true when sound can be heard.
    static bool IsAvailable();
    // How many times the device has been opened in this process.
    static int OpenCount();
    // Closes the device; the next use tries to open it again (tests use this).
    static void Shutdown();

    static std::vector<PlayedSound> History();
    static void ClearHistory();
    static constexpr size_t HistorySize = 256;

  private:
    friend class AudioSource;
    friend class AudioClip;
    friend struct AudioClipData;

    static void record(PlayedSound sound);
    // Channels: a source owns the channel it started on until another source takes it.
    static int playChunk(AudioClipData& clip, bool loop, uint64_t owner, float volume);
    static bool ownsChannel(int channel, uint64_t owner);
    static void haltChannel(int channel, uint64_t owner);
    static void setChannelVolume(int channel, uint64_t owner, float volume);
    static bool playMusic(AudioClipData& clip, bool loop, uint64_t owner, float volume);
    static bool ownsMusic(uint64_t owner);
    static void haltMusic(uint64_t owner);
    static void setMusicVolume(uint64_t owner, float volume);
    static void registerClip(AudioClipData* clip);
    static void unregisterClip(AudioClipData* clip);
};

}  // namespace pp
