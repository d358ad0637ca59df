// A component that plays one clip at a time. With playOnAwake it starts each time it becomes
// enabled on an active object, and it stops when it is disabled or destroyed. A source marked
// `music` plays through the mixer's single streamed music channel (one music source sounds at
// a time; starting another cuts the first); every other source takes a free mixing channel.
//
// Whether a source is playing follows the world's unscaled clock (a clip that is not looped
// plays for its length), so the state is the same with or without an audio device.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace pp {

class AudioSource : public Behaviour {
  public:
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    bool music = false;

    ~AudioSource() override;

    // Starts the clip from the beginning (restarting it when it plays already). A disabled
    // source or one without a clip does not play.
    void Play();
    void Stop();
    bool isPlaying() const;

    // Change the volume or the mute flag of a sound that is playing, at once.
    void SetVolume(float value);
    void SetMute(bool value);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    float effectiveVolume() const { return mute ? 0.f : volume; }
    void applyVolume();

    bool _playing = false;
    double _endTime = 0;
    int _channel = -1;
    bool _onMusic = false;
    float _appliedVolume = -1;
};

}  // namespace pp
