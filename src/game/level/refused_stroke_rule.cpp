/*
 * Gathers stroke verdicts in two flags and turns them into at most one mistake per EndFrame call,
 * at once or after a wait.
 */
#include "game/level/refused_stroke_rule.h"

namespace pp {

void RefusedStrokeRule::OnVerdict(bool accepted, float strokeLength, bool beganOverInterface) {
    if (accepted) {
        _accepted = true;
        return;
    }
    if (strokeLength < MinStrokeLength || beganOverInterface) return;
    _refused = true;
}

bool RefusedStrokeRule::EndFrame(double now, bool multiLine, float continueDelay, bool drawing) {
    // Taken and cleared together, so a verdict weighs in one EndFrame only.
    const bool accepted = _accepted, refused = _refused;
    _accepted = _refused = false;
    if (accepted) {
        _pending = false;
        return false;
    }
    if (refused) {
        if (!multiLine) return true;
        _pending = true;
        // Refused at 10.0 with a delay of 0.5, the mistake falls due at 10.5; another refusal
        // restarts the wait.
        _dueAt = now + continueDelay;
        return false;
    }
    if (!_pending) return false;
    if (drawing) {
        _pending = false;  // the gesture goes on; its next verdict decides
        return false;
    }
    if (now < _dueAt) return false;
    _pending = false;
    return true;
}

}  // namespace pp
