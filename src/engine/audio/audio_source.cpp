/*
 * Keeps a source's own playing state, based on the world clock, beside the mixer channel or music
 * stream it may hold. Its instance id is passed along as the owner, so a late stop or volume
 * change cannot touch a sound another source has since started there.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_clip_data.h"
#include "engine/audio/audio_system.h"
#include "engine/log.h"
#include "engine/world.h"

namespace pp {
namespace {

// Without a current world the time stands at 0.
double clockNow() {
    World* w = World::Current();
    return w ? w->time().unscaledTime : 0.0;
}

}  // namespace

AudioSource::~AudioSource() {
    // The mixer must not go on playing for a source that is gone.
    if (_onMusic)
        AudioSystem::haltMusic(GetInstanceID());
    else
        AudioSystem::haltChannel(_channel, GetInstanceID());
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Log::Warning("Can not play a disabled audio source" +
                     (gameObject() ? " ('" + gameObject()->Path() + "')" : std::string()));
        return;
    }
    if (!clip) return;
    // Gives up the channel or music held so far before the fields below are overwritten.
    Stop();
    AudioClipData& data = *clip.data();
    _playing = true;
    // A 2 second clip started at time 10 counts as playing until the clock reaches 12.
    _endTime = clockNow() + data.length;
    _appliedVolume = effectiveVolume();
    if (music) {
        // A failed start leaves false here, or -1 in _channel below; _playing stays true either
        // way.
        _onMusic = AudioSystem::playMusic(data, loop, GetInstanceID(), _appliedVolume);
    } else {
        _channel = AudioSystem::playChunk(data, loop, GetInstanceID(), _appliedVolume);
    }
    AudioSystem::record({data.path, volume, mute, clockNow(), loop, music});
}

void AudioSource::Stop() {
    if (_onMusic)
        AudioSystem::haltMusic(GetInstanceID());
    else
        AudioSystem::haltChannel(_channel, GetInstanceID());
    _onMusic = false;
    _channel = -1;
    _playing = false;
}

bool AudioSource::isPlaying() const {
    if (!_playing) return false;
    return loop || clockNow() < _endTime;
}

void AudioSource::SetVolume(float value) {
    volume = value;
    applyVolume();
}

void AudioSource::SetMute(bool value) {
    mute = value;
    applyVolume();
}

void AudioSource::applyVolume() {
    float v = effectiveVolume();
    // Update comes here every frame while playing, so an unchanged volume must cost no mixer call.
    if (v == _appliedVolume) return;
    _appliedVolume = v;
    if (_onMusic)
        AudioSystem::setMusicVolume(GetInstanceID(), v);
    else
        AudioSystem::setChannelVolume(_channel, GetInstanceID(), v);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    // Fields written directly (by content or code) take effect the next frame.
    if (_playing) applyVolume();
}

}  // namespace pp
