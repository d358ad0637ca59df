/*
 * Tells the type registry which level components exist, under which string name, and which of
 * their members are bound to a field name. A type lists just the fields it adds and names its
 * parent through Base, so the trigger types share one description of activeState and
 * disableTopPanelOnComplete.
 */
#include "game/level/level_types.h"

#include "engine/type_registry.h"
#include "game/level/base_control.h"
#include "game/level/base_level.h"
#include "game/level/base_trigger.h"
#include "game/level/changer.h"
#include "game/level/drawn_trigger.h"
#include "game/level/game_controller.h"
#include "game/level/multy_trigger_counter.h"
#include "game/windows/base_window.h"
#include "platform/gesture/gesture_recognizer.h"

namespace pp {

void RegisterLevelTypes() {
    auto& reg = TypeRegistry::Get();
    reg.Component<BaseControl>("BaseControl").Field("activeState", &BaseControl::activeState);
    reg.Component<BaseTrigger>("BaseTrigger")
        .Base<BaseControl>()
        .Field("disableTopPanelOnComplete", &BaseTrigger::disableTopPanelOnComplete);
    reg.Component<Changer>("Changer")
        .Base<BaseTrigger>()
        .Field("showInMyPosition", &Changer::showInMyPosition)
        .Field("showWithMyScale", &Changer::showWithMyScale)
        .Field("waitForTriggers", &Changer::waitForTriggers)
        .Field("invert", &Changer::invert)
        .Field("needToHide", &Changer::needToHide)
        .Field("needToShow", &Changer::needToShow)
        .Field("delay", &Changer::delay)
        .Field("completeDelay", &Changer::completeDelay)
        .Field("resetOnDisable", &Changer::resetOnDisable)
        .Field("resetOnTargetReset", &Changer::resetOnTargetReset);
    // The result of the last count is not a field here, because Count() works it out again from
    // targets and counter.
    reg.Component<MultyTriggerCounter>("MultyTriggerCounter")
        .Base<BaseTrigger>()
        .Field("targets", &MultyTriggerCounter::targets)
        .Field("counter", &MultyTriggerCounter::counter);
    reg.Component<DrawnTrigger>("DrawnTrigger").Base<BaseTrigger>();
    // The names are tied to plain numbers, so renumbering BaseLevel::CompleteTypes means changing
    // this list as well.
    reg.Enum<BaseLevel::CompleteTypes>("CompleteTypes", {{"All", 0}, {"Any", 1}});
    reg.Component<BaseLevel>("BaseLevel")
        .Field("gesturePatterns", &BaseLevel::gesturePatterns)
        .Field("completeType", &BaseLevel::completeType);
    // Two references are registered; run state such as gameTime and errorCount starts from its
    // in-class initialisers.
    reg.Component<GameController>("GameController")
        .Field("recognizer", &GameController::recognizer)
        .Field("gameWindow", &GameController::gameWindow);
}

}  // namespace pp
