#include "platform/gesture/gesture_recognizer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/log.h"

namespace pp {
namespace {

std::string PatternName(const GesturePattern& p, size_t index) {
    return p.id.empty() ? "GesturePattern #" + std::to_string(index) + " (no id)"
                        : "GesturePattern '" + p.id + "'";
}

// Where a pattern holds a point that is not a finite number, as "line L point P", or "".
std::string FirstBadPoint(const GesturePattern& p) {
    for (size_t l = 0; l < p.lines.size(); ++l)
        for (size_t i = 0; i < p.lines[l].points.size(); ++i) {
            Vector2 q = p.lines[l].points[i];
            if (!std::isfinite(q.x) || !std::isfinite(q.y))
                return "line " + std::to_string(l) + " point " + std::to_string(i);
        }
    return "";
}

// Strokes stretched across x by `aspect` (a copy only when there is something to stretch).
std::vector<std::vector<Vector2>> Stretched(std::vector<std::vector<Vector2>> lines, float aspect) {
    if (aspect != 1)
        for (auto& line : lines)
            for (Vector2& p : line) p.x *= aspect;
    return lines;
}

// The drawn strokes prepared in the rectangle's shape.
MatchGesture PrepareDrawn(const std::vector<std::vector<Vector2>>& strokes, float aspect) {
    return aspect == 1 ? PrepareGesture(strokes) : PrepareGesture(Stretched(strokes, aspect));
}

// A usable aspect: positive and finite, else 1.
float SaneAspect(float aspect) {
    return std::isfinite(aspect) && aspect > 0 ? aspect : 1;
}

}  // namespace

void GestureRecognizer::refresh() {
    if (_ready && _preparedRevision == patterns.revision()) return;
    _preparedRevision = patterns.revision();
    _prepared.clear();
    _maxLines = 1;
    for (size_t i = 0; i < patterns.size(); ++i) {
        const GesturePattern& p = patterns[i];
        std::string bad = FirstBadPoint(p);
        if (!bad.empty())
            Log::Error(PatternName(p, i) + ": " + bad +
                       " is not a number; the pattern never matches");
        else if (!PreparePattern(p).valid)
            Log::Error(PatternName(p, i) + " has no drawable line; it never matches");
        _maxLines = std::max(_maxLines, static_cast<int>(p.lines.size()));
    }
    _ready = true;
}

const std::vector<MatchGesture>& GestureRecognizer::preparedFor(float aspect) {
    refresh();
    for (const Prepared& p : _prepared)
        if (p.aspect == aspect) return p.gestures;
    // A level has a few drawing areas at most; keep the list from growing without end when
    // rectangles change size.
    if (_prepared.size() >= 8) _prepared.erase(_prepared.begin());
    Prepared& made = _prepared.emplace_back();
    made.aspect = aspect;
    made.gestures.reserve(patterns.size());
    for (const GesturePattern& p : patterns) {
        if (!FirstBadPoint(p).empty()) {
            made.gestures.emplace_back();  // not valid: never matches
            continue;
        }
        std::vector<std::vector<Vector2>> lines;
        std::vector<bool> closed;
        for (const GestureLine& l : p.lines) {
            lines.push_back(l.points);
            closed.push_back(l.closed);
        }
        made.gestures.push_back(PrepareGesture(Stretched(std::move(lines), aspect), closed));
    }
    return made.gestures;
}

std::vector<float> GestureRecognizer::Scores(const std::vector<std::vector<Vector2>>& strokes,
                                             float aspect) {
    aspect = SaneAspect(aspect);
    const std::vector<MatchGesture>& prepared = preparedFor(aspect);
    MatchGesture drawn = PrepareDrawn(strokes, aspect);
    std::vector<float> scores;
    scores.reserve(prepared.size());
    for (const MatchGesture& p : prepared)
        scores.push_back(DistanceToScore(GestureDistance(drawn, p)));
    return scores;
}

int GestureRecognizer::nearest(const MatchGesture& drawn, const std::vector<MatchGesture>& prepared,
                               float scoreToAccept, float* distance) {
    if (!drawn.valid) return -1;
    // Only patterns within the acceptance distance (with a little room for rounding; the score
    // itself decides) can be the result, and the nearest of them has the best score.
    return NearestPattern(drawn, prepared, ScoreToDistance(scoreToAccept) * 1.001f + 1e-6f, {},
                          distance);
}

RecognitionResult GestureRecognizer::Recognize(const std::vector<std::vector<Vector2>>& strokes,
                                               float scoreToAccept, float aspect) {
    aspect = SaneAspect(aspect);
    const std::vector<MatchGesture>& prepared = preparedFor(aspect);
    float distance = 0;
    int best = nearest(PrepareDrawn(strokes, aspect), prepared, scoreToAccept, &distance);
    if (best < 0) return RecognitionResult::Empty();
    float score = DistanceToScore(distance);
    if (score < scoreToAccept) return RecognitionResult::Empty();
    return RecognitionResult::Of(patterns[best], score);
}

RecognitionResult GestureRecognizer::RecognizeLatest(const std::vector<std::vector<Vector2>>& group,
                                                     float scoreToAccept, int* usedStrokes,
                                                     float aspect) {
    if (usedStrokes) *usedStrokes = 0;
    aspect = SaneAspect(aspect);
    const std::vector<MatchGesture>& prepared = preparedFor(aspect);
    int most = std::min(static_cast<int>(group.size()), _maxLines);
    int best = -1, bestStrokes = 0;
    float bestScore = 0;
    std::vector<std::vector<Vector2>> tail;
    for (int n = 1; n <= most; ++n) {
        tail.assign(group.end() - n, group.end());
        float distance = 0;
        int found = nearest(PrepareDrawn(tail, aspect), prepared, scoreToAccept, &distance);
        if (found < 0) continue;
        float score = DistanceToScore(distance);
        if (score >= scoreToAccept && (best < 0 || score > bestScore))
            best = found, bestScore = score, bestStrokes = n;
    }
    if (best < 0) return RecognitionResult::Empty();
    if (usedStrokes) *usedStrokes = bestStrokes;
    return RecognitionResult::Of(patterns[best], bestScore);
}

int GestureRecognizer::MaxLineCount() {
    refresh();
    return _maxLines;
}

}  // namespace pp
