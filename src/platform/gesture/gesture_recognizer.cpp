#include "platform/gesture/gesture_recognizer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/log.h"

namespace pp {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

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

const GestureRecognizer::Prepared& GestureRecognizer::preparedFor(float aspect) {
    refresh();
    for (const Prepared& p : _prepared)
        if (p.aspect == aspect) return p;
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
        PrepareGesture(lines, closed, {}, aspect, made.gestures.emplace_back());
    }
    // One frame for every pattern's cloud grid, so that a drawn cloud is placed on it once.
    made.frame = FrameOf(made.gestures);
    made.bounds.reserve(made.gestures.size());
    for (const MatchGesture& g : made.gestures)
        made.bounds.push_back(PrepareBound(g, {}, &made.frame, false));
    made.cloudTable = PrepareCloudTable(made.gestures, made.frame);
    return made;
}

std::vector<float> GestureRecognizer::Scores(const std::vector<std::vector<Vector2>>& strokes,
                                             float aspect) {
    aspect = SaneAspect(aspect);
    const Prepared& prepared = preparedFor(aspect);
    MatchGesture drawn;
    PrepareGesture(strokes, {}, {}, aspect, drawn);
    std::vector<float> scores;
    scores.reserve(prepared.gestures.size());
    for (const MatchGesture& p : prepared.gestures)
        scores.push_back(DistanceToScore(GestureDistance(drawn, p)));
    return scores;
}

bool GestureRecognizer::nearest(int count, const Prepared& prepared, float scoreToAccept,
                                int* drawn, int* pattern, float* distance) {
    // Only pairs within the acceptance distance (with a little room for rounding; the score
    // itself decides) can be the result, and the nearest of them has the best score.
    const float maxDistance = ScoreToDistance(scoreToAccept) * 1.001f + 1e-6f;
    const int n = static_cast<int>(prepared.gestures.size());
    _candidates.clear();
    _cloudBounds.resize(n);
    if (static_cast<int>(_cells.size()) < count) _cells.resize(count);
    for (int d = 0; d < count; ++d) {
        if (!_drawn[d].valid) continue;
        const CloudCells& cells = _cells[d] = LocateCloud(_drawn[d], prepared.frame);
        CloudLowerBounds(_drawn[d], cells, prepared.cloudTable, _cloudBounds.data());
        for (int p = 0; p < n; ++p) {
            const float bound = _cloudBounds[p];
            if (bound <= maxDistance && bound < kInfinity) _candidates.push_back({bound, d, p});
        }
    }
    // In the order of the bounds, the first pairs compared are likely the nearest, and every
    // pair whose bound exceeds the best distance found cannot win. Only the first few are
    // ever reached, so they are taken from a heap rather than sorting all of them.
    auto later = [](const Candidate& a, const Candidate& b) { return a.bound > b.bound; };
    std::make_heap(_candidates.begin(), _candidates.end(), later);
    int bestDrawn = -1, bestPattern = -1;
    float best = maxDistance;
    for (auto end = _candidates.end(); end != _candidates.begin(); --end) {
        std::pop_heap(_candidates.begin(), end, later);
        const Candidate& c = end[-1];
        if (c.bound > best) break;
        const MatchGesture& drawn = _drawn[c.drawn];
        const MatchGesture& pattern = prepared.gestures[c.pattern];
        // The clouds' part of the distance, measured in full: for different line counts it is
        // the distance, else the paired distance only adds to it, so it is an exact lower
        // bound, and with the paired bound added it is the bound the paired stage must pass.
        // One line's paired bound costs less than the clouds' part and goes first; the paired
        // bound of k lines (k * k line pairs) costs more and goes after it. The paired bound
        // also gives the bounds that let warping stop early.
        const size_t k = drawn.lines.size();
        const bool sameCount = k == pattern.lines.size();
        const bool paired = sameCount && k <= kBoundMaxLines;
        if (paired && _warpBounds.size() < 2 * k * k) _warpBounds.resize(2 * k * k);
        WarpBound* warpBounds = paired ? _warpBounds.data() : nullptr;
        const PatternBound& bound = prepared.bounds[c.pattern];
        float pairedBound = -1;  // not measured yet
        if (sameCount && k == 1) {
            pairedBound = PairedLowerBound(drawn, pattern, bound, 0, {}, warpBounds);
            if (c.bound + pairedBound > best) continue;
        }
        // For different line counts, where it is the distance, it is given up (infinite) once
        // it is sure to exceed the best distance.
        float rowBounds[kCloudPoints];
        if (!sameCount) CloudRowBounds(_cells[c.drawn], prepared.cloudTable, c.pattern, rowBounds);
        const float part = CloudPart(drawn, pattern, {}, best, sameCount ? nullptr : rowBounds);
        float d = part / DistanceTolerance(drawn, pattern);
        if (d > best) continue;
        if (sameCount) {
            if (pairedBound < 0)
                pairedBound = PairedLowerBound(drawn, pattern, bound, 0, {}, warpBounds);
            if (std::max(c.bound, d) + pairedBound > best) continue;
            // Given up early, a pair's distance is infinite, so it never wins; the cutoff is
            // nudged up so that a pair exactly at the best distance is still found.
            d = GestureDistanceFrom(part, drawn, pattern, {}, std::nextafter(best, kInfinity),
                                    warpBounds);
        }
        if (!(d <= best) || d == kInfinity) continue;
        bool earlier = bestDrawn < 0 || c.drawn < bestDrawn ||
                       (c.drawn == bestDrawn && c.pattern < bestPattern);
        if (d < best || earlier) best = d, bestDrawn = c.drawn, bestPattern = c.pattern;
    }
    if (bestDrawn < 0) return false;
    *drawn = bestDrawn, *pattern = bestPattern, *distance = best;
    return true;
}

RecognitionResult GestureRecognizer::recognizeDrawn(int count, const Prepared& prepared,
                                                    float scoreToAccept, int* usedStrokes) {
    int drawn = -1, pattern = -1;
    float distance = 0;
    if (!nearest(count, prepared, scoreToAccept, &drawn, &pattern, &distance))
        return RecognitionResult::Empty();
    float score = DistanceToScore(distance);
    if (score < scoreToAccept) return RecognitionResult::Empty();
    if (usedStrokes) *usedStrokes = drawn + 1;
    return RecognitionResult::Of(patterns[pattern], score);
}

RecognitionResult GestureRecognizer::Recognize(const std::vector<std::vector<Vector2>>& strokes,
                                               float scoreToAccept, float aspect) {
    aspect = SaneAspect(aspect);
    const Prepared& prepared = preparedFor(aspect);
    if (_drawn.empty()) _drawn.resize(1);
    if (_sampled.size() < strokes.size()) _sampled.resize(strokes.size());
    for (size_t i = 0; i < strokes.size(); ++i) SampleLine(strokes[i], false, aspect, _sampled[i]);
    PrepareSampled(std::span(_sampled).first(strokes.size()), {}, _drawn[0]);
    return recognizeDrawn(1, prepared, scoreToAccept, nullptr);
}

RecognitionResult GestureRecognizer::RecognizeLatest(const std::vector<std::vector<Vector2>>& group,
                                                     float scoreToAccept, int* usedStrokes,
                                                     float aspect) {
    if (usedStrokes) *usedStrokes = 0;
    aspect = SaneAspect(aspect);
    const Prepared& prepared = preparedFor(aspect);
    // The last 1, 2, ... strokes of the group, each as one drawn gesture.
    int most = std::min(static_cast<int>(group.size()), _maxLines);
    if (static_cast<int>(_drawn.size()) < most) _drawn.resize(most);
    // Each of those strokes is measured and resampled once for all the gestures it is in.
    if (static_cast<int>(_sampled.size()) < most) _sampled.resize(most);
    for (int i = 0; i < most; ++i)
        SampleLine(group[group.size() - most + i], false, aspect, _sampled[i]);
    for (int n = 1; n <= most; ++n)
        PrepareSampled(std::span(_sampled).first(most).last(n), {}, _drawn[n - 1]);
    return recognizeDrawn(most, prepared, scoreToAccept, usedStrokes);
}

int GestureRecognizer::MaxLineCount() {
    refresh();
    return _maxLines;
}

}  // namespace pp
