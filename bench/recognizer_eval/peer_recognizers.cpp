/*
 * Compares pen strokes with template strokes by four point-based gesture matchers: $P, $P+, $Q and
 * Jackknife. Strokes first go through a Prepare function, which resamples them to a fixed number
 * of points and stores normalised features; the distance functions then work on two prepared
 * inputs, and smaller means closer. Input without length is marked invalid, and the distance
 * functions answer infinity for it. The versions with a cutoff abandon work that can no longer
 * beat it, except $P+, while the Slow ones compute the full sums. No state is kept between calls,
 * so prepared data can be reused for many comparisons.
 */
#include "peer_recognizers.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pp::eval {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265358979f;

// Resamples the strokes to `n` points evenly spaced along their joined length. With `jumps`
// the pen-up moves between strokes count as part of the path (Jackknife); without, each stroke
// is walked on its own and the gaps are skipped ($P, $P+, $Q). `stroke` receives the stroke of
// every point. Returns false when the strokes have no length.
bool ResamplePath(const Strokes& strokes, int n, bool jumps, float* x, float* y, int* stroke) {
    float total = 0;
    const Vector2* last = nullptr;
    for (const auto& s : strokes) {
        if (s.empty()) continue;
        if (jumps && last) total += Vector2::Distance(*last, s[0]);
        for (size_t i = 1; i < s.size(); ++i) total += Vector2::Distance(s[i - 1], s[i]);
        last = &s.back();
    }
    // Written as !(total > 0) so that a NaN length is rejected along with zero. The outputs are
    // still untouched here. Past this check some stroke has a point, so `last` is non-null when
    // the final fill reads it.
    if (!(total > 0) || !std::isfinite(total)) return false;
    // n points span n - 1 gaps. For two strokes of length 4 and 6 without jumps and n = 5, step is
    // 2.5: samples 0 and 2.5 fall on the first stroke, and 5, 7.5 and 10 lie 1, 3.5 and 6 into the
    // second.
    const float step = total / (n - 1);
    int k = 0;
    float walked = 0;  // path length up to the start of the current segment
    auto segment = [&](Vector2 a, Vector2 b, int id) {
        float d = Vector2::Distance(a, b);
        // One long segment can hold several samples and a short one none, so k advances only when
        // its target length is reached. The k < n test keeps writes inside the caller's arrays.
        while (k < n && step * k <= walked + d) {
            // The clamp keeps rounding from placing a sample outside the segment, and a
            // zero-length segment uses its start instead of dividing by zero.
            float t = d > 0 ? std::clamp((step * k - walked) / d, 0.f, 1.f) : 0;
            x[k] = a.x + (b.x - a.x) * t;
            y[k] = a.y + (b.y - a.y) * t;
            stroke[k] = id;
            ++k;
        }
        walked += d;
    };
    last = nullptr;
    int id = 0;
    for (const auto& s : strokes) {
        if (s.empty()) continue;
        if (jumps && last) segment(*last, s[0], id);
        // segment() leaves step * k beyond `walked`, so this applies only before any length has
        // been covered: a leading dot takes sample 0.
        if (s.size() == 1 && k < n && step * k <= walked) {  // a dot where the walk stands
            x[k] = s[0].x, y[k] = s[0].y, stroke[k] = id, ++k;
        }
        for (size_t i = 1; i < s.size(); ++i) segment(s[i - 1], s[i], id);
        last = &s.back();
        // Empty strokes are skipped before this point, so ids number only the strokes that have
        // points.
        ++id;
    }
    // Summed segment lengths can end just short of step * (n - 1). The samples still due then take
    // the end point of the last non-empty stroke.
    for (; k < n; ++k) x[k] = last->x, y[k] = last->y, stroke[k] = id - 1;  // rounding
    return true;
}

// $P's normalisation: scale uniformly by the larger side of the bounding box, centroid at 0.
void ScaleAndCentre(float* x, float* y, int n) {
    // Using one scale for both axes keeps the aspect ratio: a 200 by 100 box becomes 1 by 0.5. As
    // no side exceeds 1 and the centroid lies inside the box, the centred coordinates stay within
    // -1..1, which Cell() relies on.
    float x0 = x[0], x1 = x[0], y0 = y[0], y1 = y[0];
    for (int i = 1; i < n; ++i) {
        x0 = std::min(x0, x[i]), x1 = std::max(x1, x[i]);
        y0 = std::min(y0, y[i]), y1 = std::max(y1, y[i]);
    }
    float size = std::max(x1 - x0, y1 - y0);
    // All samples can coincide even on a path with length; dividing by 1 then leaves them all at
    // the origin.
    if (size <= 0) size = 1;
    float cx = 0, cy = 0;
    for (int i = 0; i < n; ++i) {
        x[i] = (x[i] - x0) / size, y[i] = (y[i] - y0) / size;
        cx += x[i], cy += y[i];
    }
    cx /= n, cy /= n;
    for (int i = 0; i < n; ++i) x[i] -= cx, y[i] -= cy;
}

inline float Sq(float v) {
    return v * v;
}

// ---- $P -------------------------------------------------------------------------------------

// One greedy matching from `start`: each point of a in turn takes the nearest unmatched point
// of b; the k-th match weighs 1 - k / n. Unmatched points are kept in a list from which the
// taken one is swapped out, so every step scans only what is left.
float PCloud(const PeerCloud& a, const PeerCloud& b, int start, float cutoff) {
    constexpr int n = kPeerCloudPoints;
    uint8_t left[n];
    // Indices are stored as bytes, so kPeerCloudPoints must not exceed 256.
    for (int j = 0; j < n; ++j) left[j] = static_cast<uint8_t>(j);
    int count = n;
    float sum = 0;
    for (int k = 0; k < n; ++k) {
        const int i = (start + k) % n;
        int bestAt = 0;
        float best = kInf;
        for (int m = 0; m < count; ++m) {
            int j = left[m];
            float d = Sq(a.x[i] - b.x[j]) + Sq(a.y[i] - b.y[j]);
            if (d < best) best = d, bestAt = m;
        }
        // Order in the list does not matter, so the last live entry fills the hole and count
        // shrinks; each point of b is thus used at most once.
        left[bestAt] = left[--count];
        sum += (1 - static_cast<float>(k) / n) * std::sqrt(best);
        // Every term is non-negative, so the sum can only grow. A result at or above the cutoff
        // may be partial and means only "not better".
        if (sum >= cutoff) return sum;
    }
    return sum;
}

}  // namespace

// Fills the cloud used by $P, $P+ and, through PrepareQ, $Q. When `valid` comes out false the
// other fields are not computed, so readers must test it first.
void PrepareP(const Strokes& strokes, PeerCloud& out) {
    constexpr int n = kPeerCloudPoints;
    int stroke[n];
    out.valid = ResamplePath(strokes, n, false, out.x, out.y, stroke);
    if (!out.valid) return;
    ScaleAndCentre(out.x, out.y, n);
    for (int i = 0; i < n; ++i) {
        out.turn[i] = 0;
        // A turn needs both neighbours on the same stroke; the ends of each stroke keep 0. The
        // index tests come first so that stroke[i - 1] and stroke[i + 1] are never read out of
        // bounds.
        if (i == 0 || i == n - 1 || stroke[i - 1] != stroke[i] || stroke[i + 1] != stroke[i])
            continue;
        float ax = out.x[i] - out.x[i - 1], ay = out.y[i] - out.y[i - 1];
        float bx = out.x[i + 1] - out.x[i], by = out.y[i + 1] - out.y[i];
        float la = std::sqrt(ax * ax + ay * ay), lb = std::sqrt(bx * bx + by * by);
        if (la <= 0 || lb <= 0) continue;
        // Turning angle as a fraction of a half turn: 0 for straight on, 0.5 for a right angle, 1
        // for a reversal. Rounding can push the cosine past 1, where acos would give NaN, hence
        // the clamp.
        out.turn[i] = std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.f, 1.f)) / kPi;
    }
}

// Tries about sqrt(n) start points in both directions, because the greedy matching depends on
// where it starts and which cloud chooses. With 32 points the step is 5 and the starts are 0, 5,
// ..., 30. Returns `cutoff` itself when no matching beats it.
float PDistance(const PeerCloud& c, const PeerCloud& t, float cutoff) {
    if (!c.valid || !t.valid) return kInf;
    const int step = static_cast<int>(std::floor(std::sqrt(static_cast<float>(kPeerCloudPoints))));
    float best = cutoff;
    for (int i = 0; i < kPeerCloudPoints; i += step) {
        // Passing the best so far as the cutoff makes later matchings stop earlier.
        best = std::min(best, PCloud(c, t, i, best));
        best = std::min(best, PCloud(t, c, i, best));
    }
    return best;
}

// The same search as PDistance without a cutoff: a flag array replaces the shrinking list, and
// each matching runs to its end.
float PDistanceSlow(const PeerCloud& c, const PeerCloud& t) {
    if (!c.valid || !t.valid) return kInf;
    constexpr int n = kPeerCloudPoints;
    const float eps = 0.5f;
    const int step = static_cast<int>(std::floor(std::pow(n, 1 - eps)));
    auto cloudDistance = [&](const PeerCloud& a, const PeerCloud& b, int start) {
        bool matched[n] = {};
        float sum = 0;
        int i = start;
        do {
            float min = kInf;
            int index = -1;
            for (int j = 0; j < n; ++j)
                if (!matched[j]) {
                    float d = std::sqrt(Sq(a.x[i] - b.x[j]) + Sq(a.y[i] - b.y[j]));
                    if (d < min) min = d, index = j;
                }
            matched[index] = true;
            // Adding n before the modulo keeps the step count non-negative after wrapping: with n
            // = 32, start 30 and i = 1 it is 3, giving weight 1 - 3/32.
            float weight = 1 - static_cast<float>((i - start + n) % n) / n;
            sum += weight * min;
            i = (i + 1) % n;
        } while (i != start);
        return sum;
    };
    float min = kInf;
    for (int i = 0; i < n; i += step) {
        float d1 = cloudDistance(c, t, i), d2 = cloudDistance(t, c, i);
        min = std::min(min, std::min(d1, d2));
    }
    return min;
}

// ---- $P+ ------------------------------------------------------------------------------------

// Both one-way distances from one pass over the point pairs: a row's minimum is the nearest
// point of t to a point of c, a column's the nearest point of c to a point of t. Each way adds,
// for the points of the other cloud that no point chose, their own nearest distance.
float PPlusDistance(const PeerCloud& c, const PeerCloud& t, float cutoff) {
    if (!c.valid || !t.valid) return kInf;
    constexpr int n = kPeerCloudPoints;
    float rowMin[n], colMin[n];
    uint8_t rowArg[n], colArg[n];
    // Column minima build up across all rows, so they must start at infinity; row minima are
    // finished within one row.
    std::fill(colMin, colMin + n, kInf);
    for (int i = 0; i < n; ++i) {
        float best = kInf;
        int at = 0;
        for (int j = 0; j < n; ++j) {
            float d = Sq(c.x[i] - t.x[j]) + Sq(c.y[i] - t.y[j]) + Sq(c.turn[i] - t.turn[j]);
            if (d < best) best = d, at = j;
            if (d < colMin[j]) colMin[j] = d, colArg[j] = static_cast<uint8_t>(i);
        }
        rowMin[i] = best, rowArg[i] = static_cast<uint8_t>(at);
    }
    bool tTaken[n] = {}, cTaken[n] = {};
    float rows = 0, cols = 0;
    for (int i = 0; i < n; ++i) {
        // The minima were found on squared distances, which order the same way, so only 2n roots
        // are needed instead of one for each pair.
        rowMin[i] = std::sqrt(rowMin[i]), colMin[i] = std::sqrt(colMin[i]);
        tTaken[rowArg[i]] = true, cTaken[colArg[i]] = true;
    }
    for (int i = 0; i < n; ++i) rows += rowMin[i], cols += colMin[i];
    float ct = rows, tc = cols;
    for (int j = 0; j < n; ++j) {
        // j indexes t here and c on the next line. If every point of c chose t[0], ct gains
        // colMin[1] to colMin[n - 1].
        if (!tTaken[j]) ct += colMin[j];
        if (!cTaken[j]) tc += rowMin[j];
    }
    (void)cutoff;  // one pass costs less than checking partial sums
    return std::min(ct, tc);
}

// Computes each direction separately, with a second search for the points left unchosen. Unlike in
// $P, a point of b may be chosen repeatedly; `matched` only records whether it was chosen at all.
float PPlusDistanceSlow(const PeerCloud& c, const PeerCloud& t) {
    if (!c.valid || !t.valid) return kInf;
    constexpr int n = kPeerCloudPoints;
    auto dist = [](const PeerCloud& a, int i, const PeerCloud& b, int j) {
        return std::sqrt(Sq(a.x[i] - b.x[j]) + Sq(a.y[i] - b.y[j]) + Sq(a.turn[i] - b.turn[j]));
    };
    auto cloudDistance = [&](const PeerCloud& a, const PeerCloud& b) {
        bool matched[n] = {};
        float sum = 0;
        for (int i = 0; i < n; ++i) {
            float min = kInf;
            int index = -1;
            for (int j = 0; j < n; ++j) {
                float d = dist(a, i, b, j);
                if (d < min) min = d, index = j;
            }
            matched[index] = true;
            sum += min;
        }
        for (int j = 0; j < n; ++j)
            if (!matched[j]) {
                float min = kInf;
                for (int i = 0; i < n; ++i) min = std::min(min, dist(a, i, b, j));
                sum += min;
            }
        return sum;
    };
    return std::min(cloudDistance(c, t), cloudDistance(t, c));
}

// ---- $Q -------------------------------------------------------------------------------------

namespace {

// Grid cell of a normalised coordinate (the cloud lies within -1..1 after normalisation).
inline int Cell(float v) {
    // Maps -1..1 onto the grid. With 16 cells, 0 gives 8, and 1 gives 16, which the clamp brings
    // back to the last cell, 15.
    int g = static_cast<int>((v + 1) * 0.5f * kQLutSize);
    return std::clamp(g, 0, kQLutSize - 1);
}

// $Q's lower bounds of the matching from every start point (0, step, 2 step, ...): each point
// of a is charged its distance to the nearest point of b found in b's table, weighted as the
// matching from that start would weigh it.
void QLowerBounds(const QCloud& a, const QCloud& b, int step, float* lb) {
    constexpr int n = kPeerCloudPoints;
    float sat[n];
    lb[0] = 0;
    for (int i = 0; i < n; ++i) {
        int j = b.lut[Cell(a.cloud.y[i]) * kQLutSize + Cell(a.cloud.x[i])];
        float d = Sq(a.cloud.x[i] - b.cloud.x[j]) + Sq(a.cloud.y[i] - b.cloud.y[j]);
        // Running sums of the charges, so that the bounds for the other starts need no second pass
        // over the points.
        sat[i] = i == 0 ? d : sat[i - 1] + d;
        lb[0] += (n - i) * d;
    }
    // Starting at i raises each weight by i, but points before i wrap round and lose n. For n = 4
    // and start 2, the weights 4, 3, 2, 1 become 6, 5, 4, 3 and then 2, 1, 4, 3, as QCloudDistance
    // would weigh them.
    for (int i = step, k = 1; i < n; i += step, ++k)
        lb[k] = lb[0] + i * sat[n - 1] - n * sat[i - 1];
}

// The greedy matching of PCloud on squared distances with weights n down to 1. Its sums are on
// another scale than $P's, so cutoffs cannot be shared between the two.
float QCloudDistance(const PeerCloud& a, const PeerCloud& b, int start, float minSoFar) {
    constexpr int n = kPeerCloudPoints;
    uint8_t left[n];
    for (int j = 0; j < n; ++j) left[j] = static_cast<uint8_t>(j);
    int count = n;
    float sum = 0, weight = n;
    int i = start;
    do {
        int bestAt = 0;
        float best = kInf;
        for (int m = 0; m < count; ++m) {
            int j = left[m];
            float d = Sq(a.x[i] - b.x[j]) + Sq(a.y[i] - b.y[j]);
            if (d < best) best = d, bestAt = m;
        }
        left[bestAt] = left[--count];
        sum += weight * best;
        if (sum >= minSoFar) return sum;
        weight -= 1;
        i = (i + 1) % n;
    } while (i != start);
    return sum;
}

}  // namespace

// The table is built from normalised coordinates, so PrepareP has to run first. Each cell stores
// the index of the point nearest to its centre, which makes a lookup in QLowerBounds constant
// time.
void PrepareQ(const Strokes& strokes, QCloud& out) {
    PrepareP(strokes, out.cloud);
    if (!out.cloud.valid) return;
    constexpr int n = kPeerCloudPoints;
    for (int gy = 0; gy < kQLutSize; ++gy) {
        // Centre of the row in -1..1; with 16 rows the first is at -0.9375. The indexing, row by y
        // and column by x, must match the lookup in QLowerBounds.
        float cy = -1 + (gy + 0.5f) * 2.f / kQLutSize;
        float dy[n];
        for (int k = 0; k < n; ++k) dy[k] = Sq(out.cloud.y[k] - cy);
        for (int gx = 0; gx < kQLutSize; ++gx) {
            float cx = -1 + (gx + 0.5f) * 2.f / kQLutSize;
            float best = kInf;
            int at = 0;
            for (int k = 0; k < n; ++k) {
                float d = dy[k] + Sq(out.cloud.x[k] - cx);
                if (d < best) best = d, at = k;
            }
            out.lut[gy * kQLutSize + gx] = static_cast<uint8_t>(at);
        }
    }
}

float QDistance(const QCloud& c, const QCloud& t, float cutoff) {
    if (!c.cloud.valid || !t.cloud.valid) return kInf;
    constexpr int n = kPeerCloudPoints;
    const int step = static_cast<int>(std::floor(std::sqrt(static_cast<float>(n))));
    // Large enough for any step from 1 up; with 32 points and step 5 only entries 0 to 6 are used.
    float lb1[n / 1 + 1], lb2[n / 1 + 1];
    QLowerBounds(c, t, step, lb1);
    QLowerBounds(t, c, step, lb2);
    float min = cutoff;
    for (int i = 0, k = 0; i < n; i += step, ++k) {
        // k counts starts while i is the start itself, in step with how QLowerBounds filled the
        // arrays. A matching runs only if its bound is below the best so far.
        if (lb1[k] < min) min = std::min(min, QCloudDistance(c.cloud, t.cloud, i, min));
        if (lb2[k] < min) min = std::min(min, QCloudDistance(t.cloud, c.cloud, i, min));
    }
    return min;
}

// Runs the matchings from all the same starts in both directions, without bounds or cutoff, on the
// same squared scale as QDistance.
float QDistanceSlow(const QCloud& c, const QCloud& t) {
    if (!c.cloud.valid || !t.cloud.valid) return kInf;
    constexpr int n = kPeerCloudPoints;
    const int step = static_cast<int>(std::floor(std::sqrt(static_cast<float>(n))));
    auto cloudDistance = [&](const PeerCloud& a, const PeerCloud& b, int start) {
        bool matched[n] = {};
        float sum = 0;
        int i = start, weight = n;
        do {
            float min = kInf;
            int index = -1;
            for (int j = 0; j < n; ++j)
                if (!matched[j]) {
                    float d = Sq(a.x[i] - b.x[j]) + Sq(a.y[i] - b.y[j]);
                    if (d < min) min = d, index = j;
                }
            matched[index] = true;
            sum += weight * min;
            --weight;
            i = (i + 1) % n;
        } while (i != start);
        return sum;
    };
    float min = kInf;
    for (int i = 0; i < n; i += step)
        min =
            std::min({min, cloudDistance(c.cloud, t.cloud, i), cloudDistance(t.cloud, c.cloud, i)});
    return min;
}

// ---- Jackknife ------------------------------------------------------------------------------

void PrepareJackknife(const Strokes& strokes, JackknifeSeq& out) {
    // n points give m = n - 1 direction vectors, and it is these, not the positions, that get
    // warped.
    constexpr int n = kJackknifePoints, m = n - 1, r = kJackknifeBand;
    float x[n], y[n];
    int stroke[n];
    out.valid = ResamplePath(strokes, n, true, x, y, stroke);
    if (!out.valid) return;
    float ax = 0, ay = 0;
    for (int i = 0; i < m; ++i) {
        float dx = x[i + 1] - x[i], dy = y[i + 1] - y[i];
        ax += std::fabs(dx), ay += std::fabs(dy);
        float l = std::sqrt(dx * dx + dy * dy);
        // Repeated points give a zero vector instead of a division by zero; its cost against any
        // direction is then 1.
        out.vx[i] = l > 0 ? dx / l : 0;
        out.vy[i] = l > 0 ? dy / l : 0;
    }
    // Reduced to unit length, so only the ratio of horizontal to vertical travel remains, not the
    // size. The extents below are treated alike: a 30 by 40 box becomes 0.6, 0.8.
    float la = std::sqrt(ax * ax + ay * ay);
    out.absX = ax / la, out.absY = ay / la;
    float x0 = *std::min_element(x, x + n), x1 = *std::max_element(x, x + n);
    float y0 = *std::min_element(y, y + n), y1 = *std::max_element(y, y + n);
    float bw = x1 - x0, bh = y1 - y0, lb = std::sqrt(bw * bw + bh * bh);
    out.bbX = bw / lb, out.bbY = bh / lb;
    for (int i = 0; i < m; ++i) {
        // Upper and lower envelope over the band, cut off at the ends of the sequence. The radius
        // must be the one JackknifeWarp uses, or the lower bound no longer covers the cells a path
        // may visit.
        int a = std::max(0, i - r), b = std::min(m - 1, i + r);
        out.ux[i] = *std::max_element(out.vx + a, out.vx + b + 1);
        out.lx[i] = *std::min_element(out.vx + a, out.vx + b + 1);
        out.uy[i] = *std::max_element(out.vy + a, out.vy + b + 1);
        out.ly[i] = *std::min_element(out.vy + a, out.vy + b + 1);
    }
}

namespace {

// The two correction factors multiplied: 1 / (inner product of the candidate's and the
// template's unit vectors), for the absolute distances and for the extents.
float Correction(const JackknifeSeq& c, const JackknifeSeq& t) {
    // The components are non-negative, so equal proportions give a factor of 1 and differing ones
    // more. The floor caps each factor at 100 and avoids dividing by zero.
    constexpr float floor = 0.01f;
    float a = std::max(floor, c.absX * t.absX + c.absY * t.absY);
    float b = std::max(floor, c.bbX * t.bbX + c.bbY * t.bbY);
    return 1 / (a * b);
}

// Warping cost within the band, stopped once a whole row exceeds `cutoff`.
float JackknifeWarp(const JackknifeSeq& c, const JackknifeSeq& t, float cutoff) {
    constexpr int m = JackknifeSeq::n, r = kJackknifeBand;
    // Two rows suffice, as a cell needs only its own row and the one before. Column j + 1 holds
    // cell j, leaving column 0 as a border.
    float rows[2][m + 1];
    float* prev = rows[0];
    float* cur = rows[1];
    std::fill(prev, prev + m + 1, kInf);
    std::fill(cur, cur + m + 1, kInf);
    prev[0] = 0;  // the corner before the first cell
    for (int i = 0; i < m; ++i) {
        int lo = std::max(0, i - r), hi = std::min(m - 1, i + r);
        // `cur` still holds the row from two steps back; without this reset its old value would be
        // read as the left neighbour.
        cur[lo] = kInf;  // j = lo - 1
        float rowMin = kInf;
        for (int j = lo; j <= hi; ++j) {
            // 0 for the same direction, 1 for a right angle, 2 for opposite ones.
            float cost = 1 - (c.vx[i] * t.vx[j] + c.vy[i] * t.vy[j]);
            // Diagonal, upper and left neighbour, in that order.
            float before = std::min({prev[j], prev[j + 1], cur[j]});
            cur[j + 1] = cost + before;
            rowMin = std::min(rowMin, cur[j + 1]);
        }
        // The next row's band can reach one column further and reads this cell as its upper
        // neighbour, so it must be infinite.
        if (hi + 2 <= m) cur[hi + 2] = kInf;
        // Every warping path crosses every row and costs do not go below 0, rounding aside, so the
        // final cost cannot be less than this minimum.
        if (rowMin >= cutoff) return rowMin;
        std::swap(prev, cur);
        // Only the first row may start from the corner; a 0 left here would let a path begin
        // later.
        prev[0] = kInf;
    }
    return prev[m];
}

}  // namespace

// Bounds the warping cost in linear time: each vector of c must be matched with some vector of t
// inside the band, and the envelope gives the best dot product possible there. It is neither
// corrected nor checked for validity; callers do both.
float JackknifeLowerBound(const JackknifeSeq& c, const JackknifeSeq& t) {
    float lb = 0;
    for (int i = 0; i < JackknifeSeq::n; ++i) {
        // The sign of c's component decides whether the upper or lower envelope gives the larger
        // product. For c = (1, 0) and an upper x of 0.6 the bound is 0.6 and the charge 0.4.
        float bound = std::max(c.vx[i] * t.ux[i], c.vx[i] * t.lx[i]) +
                      std::max(c.vy[i] * t.uy[i], c.vy[i] * t.ly[i]);
        lb += 1 - std::min(1.f, bound);
    }
    return lb;
}

// Tries the cheap bound before the warping. A result at or above `cutoff` may be just a bound, not
// the distance.
float JackknifeDistance(const JackknifeSeq& c, const JackknifeSeq& t, float cutoff) {
    if (!c.valid || !t.valid) return kInf;
    const float f = Correction(c, t);
    const float lb = JackknifeLowerBound(c, t) * f;
    if (lb >= cutoff) return lb;
    // The warping works on uncorrected costs, so the cutoff is divided by the factor and the
    // result multiplied by it.
    return JackknifeWarp(c, t, cutoff / f) * f;
}

// Fills the whole table instead of two rows, with indices shifted by one for the border. Cells
// outside the band stay infinite, so no path can use them.
float JackknifeDistanceSlow(const JackknifeSeq& c, const JackknifeSeq& t) {
    if (!c.valid || !t.valid) return kInf;
    constexpr int m = JackknifeSeq::n, r = kJackknifeBand;
    float cost[m + 1][m + 1];
    for (auto& row : cost) std::fill(row, row + m + 1, kInf);
    cost[0][0] = 0;
    for (int i = 1; i <= m; ++i)
        for (int j = std::max(1, i - r); j <= std::min(m, i + r); ++j) {
            float d = 1 - (c.vx[i - 1] * t.vx[j - 1] + c.vy[i - 1] * t.vy[j - 1]);
            cost[i][j] = d + std::min({cost[i - 1][j], cost[i][j - 1], cost[i - 1][j - 1]});
        }
    float abs = c.absX * t.absX + c.absY * t.absY, bb = c.bbX * t.bbX + c.bbY * t.bbY;
    return cost[m][m] / std::max(0.01f, abs) / std::max(0.01f, bb);
}

// Returns the index of the closest pattern whose distance is strictly below `threshold`, or -1 if
// there is none.
int JackknifeNearest(const JackknifeSeq& c, const JackknifeSeq* patterns, int count,
                     float threshold) {
    if (!c.valid) return -1;
    // The local arrays hold 256 entries and `order` stores indices as bytes; patterns past that
    // number are not considered.
    count = std::min(count, 256);
    float bound[256], factor[256];
    uint8_t order[256];
    for (int k = 0; k < count; ++k) {
        factor[k] = patterns[k].valid ? Correction(c, patterns[k]) : kInf;
        // An infinite bound sorts invalid patterns to the end, where the loop stops before warping
        // them.
        bound[k] = patterns[k].valid ? JackknifeLowerBound(c, patterns[k]) * factor[k] : kInf;
        order[k] = static_cast<uint8_t>(k);
    }
    std::sort(order, order + count, [&](int a, int b) { return bound[a] < bound[b]; });
    int best = -1;
    float bestDistance = threshold;
    for (int o = 0; o < count; ++o) {
        int k = order[o];
        // Bounds are in ascending order, so once one reaches the best distance all later ones do
        // too, and the search can end instead of skipping.
        if (bound[k] >= bestDistance) break;
        float d = JackknifeWarp(c, patterns[k], bestDistance / factor[k]) * factor[k];
        if (d < bestDistance) bestDistance = d, best = k;
    }
    return best;
}

}  // namespace pp::eval
