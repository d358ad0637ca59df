/*
 * Turns the controller's present state into one analytics call. Level name, position, mistakes and
 * hint flag are read at that moment, so it must be called before the controller moves on to
 * another level.
 */
#include "game/game_ui/level_finish_report.h"

#include "game/level/game_controller.h"
#include "game/services/analytics_service.h"

namespace pp {

void SendLevelFinish(const GameController& controller, int progress, int time,
                     const std::string& result) {
    if (auto* analytics = Analytics::AnalyticsService::instance.get())
        analytics->LevelFinish("normal", progress, time, result, controller.errorCount,
                               "level_" + std::to_string(controller.LevelIndex()),
                               controller.CurrentLevelIndex(), controller.startType,
                               controller.hintUsed);
}

}  // namespace pp
