// The behaviour of the first scene that brings the game up: frame rate and audio buffer, the
// databases, the return reminders, the music setting, then the scene's objects.
#pragma once

#include <vector>

#include "engine/component.h"

namespace pp {

class AudioSource;

class GameLoader : public Behaviour {
  public:
    static GameLoader* instance;

    Ref<AudioSource> music;
    std::vector<Ref<GameObject>> activateOnLoad;
    std::vector<Ref<GameObject>> destroyOnLoad;

    void Start() override;
    void OnDestroy() override;

    // Cancels every reminder and schedules the twelve of a start at the present moment.
    static void ScheduleReminders();

  private:
    Sequence LoadSequence();
};

}  // namespace pp
