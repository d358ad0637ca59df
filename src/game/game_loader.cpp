#include "game/game_loader.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/world.h"
#include "game/db/db_manager.h"
#include "game/db/user_db_manager.h"
#include "game/locale/locale_service.h"
#include "game/reminder_schedule.h"
#include "game/services/local_notification_service.h"
#include "platform/clock/clock.h"

namespace pp {

GameLoader* GameLoader::instance = nullptr;

AudioConfiguration GameLoader::BootAudioConfiguration() {
    AudioConfiguration config = AudioSystem::GetConfiguration();
    config.dspBufferSize = 64;
    return config;
}

void GameLoader::Awake() {
    // The scene's sources (the music) play as they are enabled, before the start sequence runs:
    // set the configuration first so the device opens once, already with it, and the reset
    // below keeps it instead of closing and opening it again.
    AudioSystem::Configure(BootAudioConfiguration());
}

void GameLoader::Start() {
    StartSequence(LoadSequence());
}

Sequence GameLoader::LoadSequence() {
    instance = this;
    Application::targetFrameRate = 60;
    AudioSystem::Reset(BootAudioConfiguration());
    if (AudioSource* m = music.get()) m->SetEnabled(false);

    DBManager::Init(this);
    while (!UserDBManager::WasInited()) co_await WaitFrame{};

    ScheduleReminders();
    if (AudioSource* m = music.get()) m->SetEnabled(UserDBManager::user->Current().isMusic);
    for (auto& o : activateOnLoad)
        if (GameObject* go = o.get()) go->SetActive(true);
    co_await WaitFrame{};
    for (auto& o : destroyOnLoad)
        if (GameObject* go = o.get()) Destroy(go);
}

void GameLoader::ScheduleReminders() {
    LocalNotificationService::CancelAllLocalNotification();
    for (const Reminder& r : ReminderSchedule(Clock::LocalNow().hour))
        LocalNotificationService::AddNotification(
            r.id, LocaleService::Instance().GetString(r.titleKey),
            LocaleService::Instance().GetString(r.textKey), r.delay, Color::white(), "");
}

void GameLoader::OnDestroy() {
    UserDBManager::Shutdown();
    if (instance == this) instance = nullptr;
}

}  // namespace pp
