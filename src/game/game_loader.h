// The behaviour of the first scene that brings the game up: frame rate and audio buffer, the
// databases, the return reminders, the music setting, then the scene's objects.
#pragma once

#include <vector>

#include "engine/component.h"

namespace pp {

class AudioSource;
struct AudioConfiguration;

class GameLoader : public Behaviour {
  public:
    static GameLoader* instance;

    Ref<AudioSource> music;
    std::vector<Ref<GameObject>> activateOnLoad;
    std::vector<Ref<GameObject>> destroyOnLoad;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Cancels every reminder and schedules the twelve of a start at the present moment.
    static void ScheduleReminders();

  private:
    Sequence LoadSequence();
    // The engine's current audio configuration with the game's short DSP buffer.
    static AudioConfiguration BootAudioConfiguration();
};

}  // namespace pp
