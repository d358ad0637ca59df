/*
 * Starts and stops the pencil's audio source from the pencil's movement, compared frame by frame
 * in LateUpdate. Muting is separate from playing: the sound setting only changes the mute state,
 * so the source goes on starting and stopping while the sound is off.
 */
#include "game/drawing/pencil_draw_sound.h"

#include "engine/audio/audio_source.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "game/boot/audio_settings.h"
#include "game/drawing/pencil_motion.h"

namespace pp {

BoolAction PencilDrawSound::onSoundSwitch;

void PencilDrawSound::OnSoundStateChange(bool state) {
    if (AudioSource* s = source.get()) s->SetMute(!state);
}

void PencilDrawSound::Start() {
    onSoundSwitch.Add(this, &PencilDrawSound::OnSoundStateChange);
    // OnDestroy also runs for a pencil that never reached Start; the flag keeps it from removing a
    // handler that was not added.
    _subscribed = true;
    if (AudioSource* s = source.get()) {
        s->playOnAwake = true;
        // isSoundOn is a hook that may be unset; the sound then counts as on.
        bool soundOn = !AudioSettings::isSoundOn || AudioSettings::isSoundOn();
        s->SetMute(!soundOn);
    }
    currentPosition = transform().position();
    previousPosition = currentPosition;
    // The timer starts full, so a visible pencil sounds for the grace time even before it first
    // moves.
    movingTime = minimalMoveTime;
}

// Runs after every Update, for the reason given in PencilDrawParticle::LateUpdate.
void PencilDrawSound::LateUpdate() {
    currentPosition = transform().position();
    AudioSource* s = source.get();
    if (pencilVisible()) {
        movingTime = PencilGraceTimer(movingTime, PencilIsStill(currentPosition, previousPosition),
                                      minimalMoveTime, Time::deltaTime());
        if (s) {
            if (movingTime <= 0 && s->isPlaying())
                s->Stop();
            else if (movingTime > 0 && !s->isPlaying())
                s->Play();
        }
    } else {
        // The timer is frozen while the pencil is hidden, but the position below is still
        // recorded, so a move made while hidden is not taken for movement when the pencil
        // reappears.
        stopSound();
    }
    previousPosition = currentPosition;
}

void PencilDrawSound::OnEnable() {
    stopSound();
}
void PencilDrawSound::OnDisable() {
    stopSound();
}

void PencilDrawSound::OnDestroy() {
    if (_subscribed) onSoundSwitch.Remove(this, &PencilDrawSound::OnSoundStateChange);
}

bool PencilDrawSound::pencilVisible() const {
    const Image* image = pensilImage.get();
    // Without an image the pencil counts as visible; only an alpha of exactly 0 hides it.
    return !image || image->color.a != 0;
}

void PencilDrawSound::stopSound() {
    if (AudioSource* s = source.get(); s && s->isPlaying()) s->Stop();
}

}  // namespace pp
