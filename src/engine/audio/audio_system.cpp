/*
 * Owns the one mixer device and what plays on it. The device opens on the first need or on a
 * reset; clips register here so that they can be released before it closes and read again after it
 * opens. Channels and the music stream carry the id of the source that started them, and halts and
 * volume changes are ignored when that id no longer matches. The clip data's methods rely on the
 * same state, since mixer objects may be created and freed only while the device is open.
 */
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/audio_clip_data.h"
#include "engine/log.h"

namespace pp {
namespace {

// Failed is kept apart from Untried so that a missing device is not tried again for each sound; a
// reset or shutdown clears it.
enum class DeviceState { Untried, Open, Failed };

struct AudioState {
    AudioConfiguration config;
    AudioConfiguration openWith;  // the configuration the open device was opened with
    int opens = 0;
    DeviceState state = DeviceState::Untried;
    std::string error;
    // Indexed by mixer channel; 0 means no owner. A sound that ends by itself leaves its owner
    // here until the channel is used again.
    std::vector<uint64_t> channelOwner;
    uint64_t musicOwner = 0;
    AudioClipData* musicClip = nullptr;
    // Not owned: a clip's destructor removes its pointer from the list.
    std::vector<AudioClipData*> clips;
    std::deque<PlayedSound> history;
};

// Never destroyed: clips held by static caches may be freed after static destructors ran.
AudioState& S() {
    static AudioState* s = new AudioState;
    return *s;
}

// Values outside 0 to 1 are clamped: 0.5 gives 64 of the mixer's 128, and 1.7 gives 128.
int mixVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME));
}

bool openDevice() {
    auto& s = S();
    s.error.clear();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        s.error = SDL_GetError();
    } else {
        Uint16 channels = static_cast<Uint16>(std::clamp(s.config.speakerMode, 1, 8));
        if (Mix_OpenAudio(s.config.sampleRate, MIX_DEFAULT_FORMAT, channels,
                          std::max(16, s.config.dspBufferSize)) != 0) {
            s.error = Mix_GetError();
            // Balances the successful init above, as closeDevice does nothing to SDL after a
            // failure.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        }
    }
    if (!s.error.empty()) {
        s.state = DeviceState::Failed;
        Log::Warning("Audio device unavailable (" + s.error + "); the game runs without sound");
        return false;
    }
    // Must be set before the clips are decoded below, because Decode and EnsureChunk do not use
    // the mixer in any other state.
    s.state = DeviceState::Open;
    s.openWith = s.config;
    ++s.opens;
    int n = Mix_AllocateChannels(std::max(1, s.config.numRealVoices));
    s.channelOwner.assign(static_cast<size_t>(n), 0);
    // Clips read while the device was closed, or for the old format, are decoded again.
    for (AudioClipData* c : s.clips) {
        std::string err;
        // A clip that fails is logged and stays registered, and the rest are still read.
        if (!c->Decode(err)) Log::Error(c->file + ": " + err);
    }
    return true;
}

void closeDevice() {
    auto& s = S();
    if (s.state == DeviceState::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        // Clips let go of their chunks and music while the state is still Open; after that Release
        // would drop the pointers without freeing them.
        for (AudioClipData* c : s.clips) c->Release();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    s.channelOwner.clear();
    s.musicOwner = 0;
    s.musicClip = nullptr;
    // Untried, even after a failure, so the next sound may open the device again.
    s.state = DeviceState::Untried;
    s.error.clear();
}

bool ensureOpen() {
    auto& s = S();
    if (s.state == DeviceState::Untried) return openDevice();
    return s.state == DeviceState::Open;
}

}  // namespace

AudioConfiguration AudioSystem::GetConfiguration() {
    return S().config;
}

bool AudioSystem::Reset(const AudioConfiguration& config) {
    auto& s = S();
    s.config = config;
    // Compared with what the device was really opened with, since Configure may have changed the
    // stored configuration meanwhile. If they match, all sound stops but the device and the
    // decoded clips are kept.
    if (s.state == DeviceState::Open && s.openWith == config) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        std::fill(s.channelOwner.begin(), s.channelOwner.end(), 0);
        s.musicOwner = 0;
        s.musicClip = nullptr;
        return true;
    }
    closeDevice();
    return openDevice();
}

void AudioSystem::Configure(const AudioConfiguration& config) {
    // An open device is left as it is; the new values count at the next open or reset.
    S().config = config;
}

int AudioSystem::OpenCount() {
    return S().opens;
}

bool AudioSystem::IsAvailable() {
    // Asking may itself open the device, if that has not been tried yet.
    return ensureOpen();
}

void AudioSystem::Shutdown() {
    closeDevice();
}

std::vector<PlayedSound> AudioSystem::History() {
    return {S().history.begin(), S().history.end()};
}

void AudioSystem::ClearHistory() {
    S().history.clear();
}

void AudioSystem::record(PlayedSound sound) {
    auto& h = S().history;
    h.push_back(std::move(sound));
    while (h.size() > HistorySize) h.pop_front();
}

int AudioSystem::playChunk(AudioClipData& clip, bool loop, uint64_t owner, float volume) {
    if (!ensureOpen() || !clip.EnsureChunk()) return -1;
    auto& s = S();
    // The first -1 asks for any free channel. The last argument counts repeats: -1 is endless, 0
    // plays the sound once.
    int ch = Mix_PlayChannel(-1, static_cast<Mix_Chunk*>(clip.chunk), loop ? -1 : 0);
    if (ch < 0 || static_cast<size_t>(ch) >= s.channelOwner.size()) {
        // Every channel is busy: the sound is dropped, the source still counts as playing.
        return -1;
    }
    s.channelOwner[static_cast<size_t>(ch)] = owner;
    Mix_Volume(ch, mixVolume(volume));
    return ch;
}

// If source 7's sound ends on channel 3 and source 9 then gets that channel, a later stop from 7
// finds owner 9 and does nothing. A channel of -1 is owned by nobody.
bool AudioSystem::ownsChannel(int channel, uint64_t owner) {
    auto& s = S();
    return s.state == DeviceState::Open && channel >= 0 &&
           static_cast<size_t>(channel) < s.channelOwner.size() &&
           s.channelOwner[static_cast<size_t>(channel)] == owner;
}

void AudioSystem::haltChannel(int channel, uint64_t owner) {
    if (!ownsChannel(channel, owner)) return;
    Mix_HaltChannel(channel);
    S().channelOwner[static_cast<size_t>(channel)] = 0;
}

void AudioSystem::setChannelVolume(int channel, uint64_t owner, float volume) {
    if (ownsChannel(channel, owner)) Mix_Volume(channel, mixVolume(volume));
}

bool AudioSystem::playMusic(AudioClipData& clip, bool loop, uint64_t owner, float volume) {
    if (!ensureOpen()) return false;
    auto& s = S();
    if (!clip.music) {
        // Opened at the first play and kept until Release, so playing it again does not open the
        // file anew.
        clip.music = Mix_LoadMUS(clip.file.c_str());
        if (!clip.music) {
            Log::Error(clip.file + ": cannot be played as music: " + Mix_GetError());
            return false;
        }
    }
    Mix_VolumeMusic(mixVolume(volume));
    // Unlike for channels, the count here is of plays, so 1 plays the music once.
    if (Mix_PlayMusic(static_cast<Mix_Music*>(clip.music), loop ? -1 : 1) != 0) {
        Log::Error(clip.file + ": " + Mix_GetError());
        return false;
    }
    s.musicOwner = owner;
    s.musicClip = &clip;
    return true;
}

bool AudioSystem::ownsMusic(uint64_t owner) {
    // 0 marks music without an owner, so it must not match as an id.
    return S().state == DeviceState::Open && S().musicOwner == owner && owner != 0;
}

void AudioSystem::haltMusic(uint64_t owner) {
    if (!ownsMusic(owner)) return;
    Mix_HaltMusic();
    S().musicOwner = 0;
    S().musicClip = nullptr;
}

void AudioSystem::setMusicVolume(uint64_t owner, float volume) {
    if (ownsMusic(owner)) Mix_VolumeMusic(mixVolume(volume));
}

void AudioSystem::registerClip(AudioClipData* clip) {
    S().clips.push_back(clip);
}

void AudioSystem::unregisterClip(AudioClipData* clip) {
    auto& s = S();
    s.clips.erase(std::remove(s.clips.begin(), s.clips.end(), clip), s.clips.end());
    // The stream may still be reading this clip, so it is halted before the destructor goes on to
    // free the music.
    if (s.musicClip == clip) {
        if (s.state == DeviceState::Open) Mix_HaltMusic();
        s.musicClip = nullptr;
        s.musicOwner = 0;
    }
}

// ---------------------------------------------------------------- clip data

AudioClipData::~AudioClipData() {
    // Leaves the list first, so that no later device change reaches freed data.
    AudioSystem::unregisterClip(this);
    Release();
}

namespace {

// Builds the number from its lowest byte up, whatever the machine's byte order: 44 AC 00 00 in hex
// gives 44100.
uint32_t le32(const unsigned char* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The playing time of a WAV file from its header: the "fmt " chunk's rate, channels and sample
// size, and the size of the "data" chunk. False when the header is not one of a WAV file.
bool wavLength(const std::string& file, float& seconds) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    unsigned char head[12];
    bool ok = SDL_RWread(rw, head, 1, 12) == 12 && std::memcmp(head, "RIFF", 4) == 0 &&
              std::memcmp(head + 8, "WAVE", 4) == 0;
    uint32_t rate = 0, channels = 0, bits = 0;
    // Walks the chunks until "data" is found; a file that ends before that counts as a failure.
    while (ok) {
        unsigned char chunk[8];
        if (SDL_RWread(rw, chunk, 1, 8) != 8) {
            ok = false;
            break;
        }
        uint32_t size = le32(chunk + 4);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            unsigned char fmt[16];
            if (SDL_RWread(rw, fmt, 1, 16) != 16) {
                ok = false;
                break;
            }
            channels = uint32_t(fmt[2]) | uint32_t(fmt[3]) << 8;
            rate = le32(fmt + 4);
            bits = uint32_t(fmt[14]) | uint32_t(fmt[15]) << 8;
            // These 16 bytes are already read, so the seek below skips just the rest: 2 bytes for
            // a format chunk of 18.
            size -= 16;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Fails when no format chunk came before the data. At least 8 bits are needed, or bits
            // / 8 would be 0 and the division below with it.
            ok = rate > 0 && channels > 0 && bits >= 8;
            // 176400 bytes at 44100 Hz, 2 channels and 16 bits are 176400 / (44100 * 2 * 2) = 1
            // second.
            if (ok) seconds = float(double(size) / (double(rate) * channels * (bits / 8)));
            break;
        }
        // Chunks are padded to an even size, so one of 5 bytes takes up 6.
        if (SDL_RWseek(rw, size + (size & 1), RW_SEEK_CUR) < 0) ok = false;
    }
    SDL_RWclose(rw);
    return ok;
}

}  // namespace

bool AudioClipData::Decode(std::string& error) {
    Release();
    // The length is known from the header, with or without a device.
    if (file.size() > 4 && file.compare(file.size() - 4, 4, ".wav") == 0 && wavLength(file, length))
        return true;
    // With no device this still succeeds; the length of a clip without a readable WAV header stays
    // as it was, 0 for a new one.
    if (S().state != DeviceState::Open) return true;
    // Other files have to be decoded in full here, which is also how their length becomes known.
    if (!EnsureChunk()) {
        error = std::string("cannot decode sound: ") + Mix_GetError();
        return false;
    }
    return true;
}

bool AudioClipData::EnsureChunk() {
    if (chunk) return true;
    // One failure is remembered, so repeated plays neither read the file nor log again until
    // Release clears the flag.
    if (S().state != DeviceState::Open || chunkFailed) return false;
    Mix_Chunk* c = Mix_LoadWAV(file.c_str());
    if (!c) {
        chunkFailed = true;
        Log::Error(file + ": cannot decode sound: " + Mix_GetError());
        return false;
    }
    chunk = c;
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
        // The mixer converts samples to the device's format while loading, so the length follows
        // from the device's rate, channels and sample size, not the file's.
        int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        length = static_cast<float>(c->alen) / static_cast<float>(freq * channels * bytes);
    }
    return true;
}

void AudioClipData::Release() {
    // With the device closed there is nothing left to free: closeDevice released the registered
    // clips while it was still open.
    if (S().state == DeviceState::Open) {
        if (chunk) Mix_FreeChunk(static_cast<Mix_Chunk*>(chunk));
        if (music) {
            if (S().musicClip == this) {
                // Music that is playing is stopped, and its owner forgotten, before its memory
                // goes.
                Mix_HaltMusic();
                S().musicClip = nullptr;
                S().musicOwner = 0;
            }
            Mix_FreeMusic(static_cast<Mix_Music*>(music));
        }
    }
    chunk = nullptr;
    music = nullptr;
    chunkFailed = false;
}

}  // namespace pp
