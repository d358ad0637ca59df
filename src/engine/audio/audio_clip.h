// A sound clip named by resource path: "Sounds/tap" is assets/Sounds/tap.wav or .ogg. Clips
// are decoded once, when the content that names them is read, and shared by every holder of
// the same path. Without an audio device a clip still knows its path and (for WAV) its length,
// so the game behaves the same, only silently.
#pragma once

#include <memory>
#include <string>

namespace pp {

struct ReadContext;
struct AudioClipData;

class AudioClip {
  public:
    AudioClip() = default;

    // The clip of a resource path; a missing file fails the content read.
    static AudioClip FromResource(const std::string& path, ReadContext& ctx);
    // The clip of a resource path, or an empty clip (with an error logged) when it is missing
    // or cannot be decoded.
    static AudioClip Load(const std::string& path);

    const std::string& resourcePath() const;
    // Length in seconds (0 when unknown).
    float length() const;
    // The file the clip was read from.
    const std::string& file() const;
    explicit operator bool() const { return _data != nullptr; }
    bool operator==(const AudioClip& o) const { return _data == o._data; }

    const std::shared_ptr<AudioClipData>& data() const { return _data; }

  private:
    static AudioClip load(const std::string& path, std::string& error);
    std::shared_ptr<AudioClipData> _data;
};

}  // namespace pp
