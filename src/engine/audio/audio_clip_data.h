// The decoded state of a clip, shared by every AudioClip of the same path. Private to the
// audio folder; the mixer's types stay behind opaque pointers so SDL never reaches a header.
#pragma once

#include <string>

namespace pp {

struct AudioClipData {
    std::string path;          // resource path
    std::string file;          // file on disk
    float length = 0;          // seconds
    void* chunk = nullptr;     // Mix_Chunk, while the device is open
    void* music = nullptr;     // Mix_Music, opened the first time the clip plays as music
    bool chunkFailed = false;  // decoding was tried for this device and failed (logged once)

    AudioClipData() = default;
    AudioClipData(const AudioClipData&) = delete;
    AudioClipData& operator=(const AudioClipData&) = delete;
    ~AudioClipData();

    // Reads the clip for the open device (nothing when the device is closed). A WAV file only
    // has its header read here (its length); its samples are decoded when it first plays as a
    // sound (music streams from the file, so the game's long music is never decoded whole).
    bool Decode(std::string& error);
    // The decoded samples for playing as a sound; false (with a logged error) when they cannot
    // be decoded.
    bool EnsureChunk();
    void Release();
};

}  // namespace pp
