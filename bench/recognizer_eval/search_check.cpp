/*
 * Builds random levels of templates, recognises random drawings with the game's recogniser and
 * repeats each recognition by brute force over all tails and patterns. The two answers are
 * compared, and each finite distance is also held against its lower bound. From the same bounds
 * and distances it then replays a best-first search to count how many full comparisons are needed.
 * The prepared patterns, their bounds and the recogniser's own patterns share one index order,
 * which the comparison depends on.
 */
#include "search_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "platform/gesture/gesture_bound.h"
#include "platform/gesture/gesture_recognizer.h"

namespace pp::eval {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A stroke counts as closed when it has more than two points and its ends are nearer than `gap`
// times its length: at 0.1, a stroke 200 long closes if the ends are under 20 apart. A gap of 0
// closes none, because the test is strict.
std::vector<bool> ClosedByGap(const std::vector<std::vector<Vector2>>& strokes, float gap) {
    std::vector<bool> closed;
    for (const auto& s : strokes) {
        float length = 0;
        for (size_t i = 1; i < s.size(); ++i) length += Vector2::Distance(s[i - 1], s[i]);
        closed.push_back(s.size() > 2 && Vector2::Distance(s.front(), s.back()) < gap * length);
    }
    return closed;
}

}  // namespace

SearchCheck CheckSearch(const GestureSet& set, int inputs, unsigned seed) {
    SearchCheck out;

    // Every random choice draws from this one generator, so adding or reordering a draw changes
    // all the levels and inputs after it.
    std::mt19937 rng(seed);
    const int gestures = static_cast<int>(set.gestures.size());
    std::vector<std::vector<int>> byGesture(gestures);
    for (size_t i = 0; i < set.samples.size(); ++i)
        byGesture[set.samples[i].gesture].push_back(static_cast<int>(i));
    // The pool must not be empty, or size() - 1 wraps around; so each gesture needs at least one
    // sample. Draws are independent, so a drawing can also be one of the level's templates.
    auto pick = [&](const std::vector<int>& pool) {
        return pool[std::uniform_int_distribution<size_t>(0, pool.size() - 1)(rng)];
    };
    const float scores[] = {0.7f, 0.7f, 0.5f, 0.9f, 0.f};
    long long full = 0, pairs = 0;
    // Each level takes 50 drawings, so `inputs` is rounded down to a multiple of 50, but never
    // below 50: 120 gives two levels and 100 recognitions.
    int levels = std::max(1, inputs / 50);
    for (int level = 0; level < levels; ++level) {
        // The template count alternates every level and the gap every two, so four levels in a row
        // cover all four combinations.
        const int T = level % 2 ? 3 : 1;
        const float gap = level % 4 < 2 ? 0 : 0.1f;
        GestureRecognizer rec;
        std::vector<MatchGesture> prepared;
        std::vector<PatternBound> bounds;
        for (int g = 0; g < gestures; ++g)
            for (int t = 0; t < T; ++t) {
                const Sample& s = set.samples[pick(byGesture[g])];
                GesturePattern pattern;
                // The template number goes into the id so that the check below can tell which
                // template of a gesture won.
                pattern.id = set.gestures[g] + std::to_string(t);
                std::vector<bool> closed = ClosedByGap(s.strokes, gap);
                for (size_t l = 0; l < s.strokes.size(); ++l)
                    pattern.lines.push_back({s.strokes[l], closed[l]});
                // Must come before the move below, which gives the pattern's lines away.
                prepared.push_back(PreparePattern(pattern));
                rec.patterns.push_back(std::move(pattern));
            }
        // The bounds on one frame for all patterns, as the recogniser places them.
        const CloudFrame frame = FrameOf(prepared);
        for (const MatchGesture& p : prepared) bounds.push_back(PrepareBound(p, {}, &frame));
        const int maxLines = rec.MaxLineCount();
        for (int k = 0; k < 50; ++k) {
            const Sample& s = set.samples[pick(byGesture[rng() % gestures])];
            std::vector<std::vector<Vector2>> group = s.strokes;
            if (rng() % 3 == 0) {  // drawn after a stroke of some other drawing
                const Sample& before = set.samples[rng() % set.samples.size()];
                // Put in front, so the sample's own strokes remain the latest ones and a shorter
                // tail can still match them.
                group.insert(group.begin(), before.strokes.back());
            }
            const float score = scores[k % 5];
            int used = 0;
            RecognitionResult r = rec.RecognizeLatest(group, score, &used);

            // Every tail against every pattern in full; the nearest wins, ties to the shorter
            // tail, then to the earlier pattern.
            const float maxDistance = ScoreToDistance(score) * 1.001f + 1e-6f;
            int bestTail = -1, bestPattern = -1;
            float best = kInfinity;
            struct Pair {
                float bound, distance;
            };
            std::vector<Pair> all;
            // Tails with more strokes than the largest pattern are not tried.
            const int most = std::min(static_cast<int>(group.size()), maxLines);
            for (int n = 1; n <= most; ++n) {
                std::vector<std::vector<Vector2>> tail(group.end() - n, group.end());
                MatchGesture drawn = PrepareGesture(tail);
                for (size_t p = 0; p < prepared.size(); ++p) {
                    float d = GestureDistance(drawn, prepared[p]);
                    float b = DistanceLowerBound(drawn, prepared[p], bounds[p]);
                    // Pairs at infinite distance are left out, since no bound could exceed it.
                    if (std::isfinite(d)) {
                        ++out.pairs;
                        out.boundAbove += b > d ? 1 : 0;
                    }
                    all.push_back({b, d});
                    // The strict comparison keeps the first of equal distances, and the loops run
                    // from short tails and early patterns upwards.
                    if (d < kInfinity && d <= maxDistance && d < best)
                        best = d, bestTail = n, bestPattern = static_cast<int>(p);
                }
            }
            // The distance limit above is slightly widened against rounding, so the score itself
            // decides at the border.
            bool accepted = bestTail > 0 && DistanceToScore(best) >= score;
            // True when both searches found something or both found nothing.
            bool same = accepted != r.IsEmpty();
            if (same && accepted)
                same = r.gesture.id == rec.patterns[bestPattern].id && used == bestTail &&
                       std::fabs(r.score - DistanceToScore(best)) <= 1e-6f;
            out.differ += same ? 0 : 1;
            ++out.inputs;

            // How many pairs the search compares in full, at the shipped score.
            std::sort(all.begin(), all.end(),
                      [](const Pair& a, const Pair& b) { return a.bound < b.bound; });
            // Starts from the limit for 0.7 whatever score this input used, so the counts are
            // comparable across inputs.
            float found = ScoreToDistance(0.7f) * 1.001f + 1e-6f;
            for (const Pair& p : all) {
                // Bounds ascend, so no later pair can beat `found` either. With `found` at 0.5 and
                // pairs of bound and distance (0.1, 0.3), (0.2, 0.4) and (0.35, 0.36), the first
                // lowers it to 0.3, the second is still compared and the third ends the loop: two
                // in full.
                if (p.bound > found) break;
                ++full;
                found = std::min(found, p.distance);
            }
            pairs += static_cast<long long>(all.size());
        }
    }
    out.fullPerCall = static_cast<double>(full) / std::max(1LL, out.inputs);
    out.pairsPerCall = static_cast<double>(pairs) / std::max(1LL, out.inputs);
    return out;
}

}  // namespace pp::eval
