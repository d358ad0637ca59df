#include "platform/gesture/gesture_recognizer.h"

#include <algorithm>

#include "engine/log.h"

namespace pp {

void GestureRecognizer::refresh() {
    if (_ready && _preparedFrom == patterns) return;
    _preparedFrom = patterns;
    _prepared.clear();
    _maxLines = 1;
    for (const GesturePattern& p : patterns) {
        _prepared.push_back(PreparePattern(p));
        if (!_prepared.back().valid)
            Log::Warning("GesturePattern '" + p.id + "' has no drawable line; it never matches");
        _maxLines = std::max(_maxLines, static_cast<int>(p.lines.size()));
    }
    _ready = true;
}

std::vector<float> GestureRecognizer::Scores(const std::vector<std::vector<Vector2>>& strokes) {
    refresh();
    MatchGesture drawn = PrepareGesture(strokes);
    std::vector<float> scores;
    scores.reserve(_prepared.size());
    for (const MatchGesture& p : _prepared)
        scores.push_back(DistanceToScore(GestureDistance(drawn, p)));
    return scores;
}

RecognitionResult GestureRecognizer::Recognize(const std::vector<std::vector<Vector2>>& strokes,
                                               float scoreToAccept) {
    refresh();
    MatchGesture drawn = PrepareGesture(strokes);
    // Only patterns within the acceptance distance (with a little room for rounding; the score
    // itself decides) can be the result, and the nearest of them has the best score.
    float distance = 0;
    int best = NearestPattern(drawn, _prepared, ScoreToDistance(scoreToAccept) * 1.001f + 1e-6f, {},
                              &distance);
    if (best < 0) return RecognitionResult::Empty();
    float score = DistanceToScore(distance);
    if (score < scoreToAccept) return RecognitionResult::Empty();
    return RecognitionResult::Of(patterns[best], score);
}

RecognitionResult GestureRecognizer::RecognizeLatest(const std::vector<std::vector<Vector2>>& group,
                                                     float scoreToAccept, int* usedStrokes) {
    if (usedStrokes) *usedStrokes = 0;
    RecognitionResult best = RecognitionResult::Empty();
    int most = std::min(static_cast<int>(group.size()), MaxLineCount());
    for (int n = 1; n <= most; ++n) {
        std::vector<std::vector<Vector2>> tail(group.end() - n, group.end());
        RecognitionResult r = Recognize(tail, scoreToAccept);
        if (!r.IsEmpty() && (best.IsEmpty() || r.score > best.score)) {
            best = std::move(r);
            if (usedStrokes) *usedStrokes = n;
        }
    }
    return best;
}

int GestureRecognizer::MaxLineCount() {
    refresh();
    return _maxLines;
}

}  // namespace pp
