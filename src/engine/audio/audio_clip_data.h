// The decoded state of a clip, shared by every AudioClip of the same path. Private to the
// audio folder; the mixer's types stay behind opaque pointers so SDL never reaches a header.
#pragma once

#include <string>

namespace pp {

struct AudioClipData {
    std::string path;       // resource path
    std::string file;       // file on disk
    float length = 0;       // seconds
    void* chunk = nullptr;  // Mix_Chunk, while the device is open
    void* music = nullptr;  // Mix_Music, opened the first time the clip plays as music

    AudioClipData() = default;
    AudioClipData(const AudioClipData&) = delete;
    AudioClipData& operator=(const AudioClipData&) = delete;
    ~AudioClipData();

    // Decodes the file for the open device (nothing when the device is closed).
    bool Decode(std::string& error);
    void Release();
};

}  // namespace pp
