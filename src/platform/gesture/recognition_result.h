// What a drawing area reports for a finished stroke: the accepted pattern and its score, or
// the empty result when no pattern reached the acceptance score.
#pragma once

#include "platform/gesture/gesture_pattern.h"

namespace pp {

struct RecognitionResult {
    GesturePattern gesture;  // a copy of the accepted pattern; empty for the empty result
    float score = 0;         // 0..1; the acceptance score is compared against it

    static RecognitionResult Empty() { return {}; }
    static RecognitionResult Of(const GesturePattern& pattern, float score) {
        RecognitionResult r;
        r.gesture = pattern;
        r.score = score;
        r._accepted = true;
        return r;
    }
    bool IsEmpty() const { return !_accepted; }

  private:
    bool _accepted = false;
};

}  // namespace pp
