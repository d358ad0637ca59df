// The recogniser: holds the patterns that drawn strokes are compared with. A level replaces
// `patterns` when it starts; the prepared form of the patterns is rebuilt on the next
// recognition whenever the list differs from the one prepared last.
#pragma once

#include <vector>

#include "engine/component.h"
#include "platform/gesture/gesture_matcher.h"
#include "platform/gesture/gesture_pattern.h"
#include "platform/gesture/recognition_result.h"

namespace pp {

class GestureRecognizer : public Component {
  public:
    std::vector<GesturePattern> patterns;

    // Compares strokes (points in pattern space: 0..1 across the drawing rectangle, y up) with
    // every pattern, as one gesture. Returns the best pattern whose score reaches
    // `scoreToAccept`, or the empty result.
    RecognitionResult Recognize(const std::vector<std::vector<Vector2>>& strokes,
                                float scoreToAccept);

    // For strokes drawn one after another as a group: tries the last 1, 2, ... strokes of the
    // group (up to the most lines any pattern has) and returns the best accepted match.
    // `usedStrokes` receives how many of the last strokes the result was made of (0 if empty).
    RecognitionResult RecognizeLatest(const std::vector<std::vector<Vector2>>& group,
                                      float scoreToAccept, int* usedStrokes = nullptr);

    // The score of every pattern for the strokes, in pattern order.
    std::vector<float> Scores(const std::vector<std::vector<Vector2>>& strokes);

    // The most lines any pattern has (at least 1).
    int MaxLineCount();

  private:
    void refresh();

    std::vector<GesturePattern> _preparedFrom;
    std::vector<MatchGesture> _prepared;
    int _maxLines = 1;
    bool _ready = false;
};

}  // namespace pp
