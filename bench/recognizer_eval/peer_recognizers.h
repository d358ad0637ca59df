// Published recognisers the game's recogniser is measured against, written from their papers:
//  - $P (Vatavu, Anthony and Wobbrock, ICMI 2012): 32-point clouds, greedy one-to-one matching
//    from several start points, weighted Euclidean distances.
//  - $P+ (Vatavu, ICMI 2017): $P clouds with each point's turning angle as a third coordinate,
//    every point matched to its nearest point of the other cloud (many to one), both ways.
//  - $Q (Vatavu, Anthony and Wobbrock, MobileHCI 2018): $P with squared distances, lower bounds
//    from a nearest-point look-up table and early abandoning.
//  - Jackknife (Taranta, Samiei, Maghoumi, Khaloo, Pittman and LaViola, CHI 2017): 16 points
//    resampled along the whole path (pen-up jumps included), 15 unit direction vectors compared
//    by dynamic time warping in a Sakoe-Chiba band with the inner-product cost, an envelope
//    lower bound, and two correction factors (absolute distance travelled along each axis and
//    bounding-box extent, each a unit vector, compared by their inner product).
// Each has a fast form that allocates nothing (fixed arrays, early abandoning, lower bounds) and
// a slow form that follows the paper's pseudocode literally; the evaluation checks that both
// agree. Distances take a cutoff: once a distance is sure to reach it, the work stops and some
// value not below it is returned.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace pp::eval {

using Strokes = std::vector<std::vector<Vector2>>;

constexpr int kPeerCloudPoints = 32;
constexpr int kQLutSize = 64;
constexpr int kJackknifePoints = 16;
constexpr int kJackknifeBand = 2;  // ceil(10% of the points)

struct PeerCloud {
    float x[kPeerCloudPoints], y[kPeerCloudPoints];
    float turn[kPeerCloudPoints];  // $P+: turning angle / pi, 0 at the ends of a stroke
    bool valid = false;
};

struct QCloud {
    PeerCloud cloud;
    uint8_t lut[kQLutSize * kQLutSize];  // nearest point of the cloud to every grid cell
};

struct JackknifeSeq {
    static constexpr int n = kJackknifePoints - 1;
    float vx[n], vy[n];                // unit direction vectors
    float ux[n], uy[n], lx[n], ly[n];  // envelope of the vectors within the band (templates)
    float absX = 0, absY = 0;          // unit vector of absolute distance along each axis
    float bbX = 0, bbY = 0;            // unit vector of bounding-box extent
    bool valid = false;
};

void PrepareP(const Strokes& strokes, PeerCloud& out);  // also fills the $P+ turning angles
void PrepareQ(const Strokes& strokes, QCloud& out);
void PrepareJackknife(const Strokes& strokes, JackknifeSeq& out);

float PDistance(const PeerCloud& candidate, const PeerCloud& pattern, float cutoff);
float PPlusDistance(const PeerCloud& candidate, const PeerCloud& pattern, float cutoff);
float QDistance(const QCloud& candidate, const QCloud& pattern, float cutoff);
float JackknifeDistance(const JackknifeSeq& candidate, const JackknifeSeq& pattern, float cutoff);
// The envelope lower bound of the warping cost alone, before the correction factors.
float JackknifeLowerBound(const JackknifeSeq& candidate, const JackknifeSeq& pattern);

// The same distances, straight from the papers' pseudocode (no early exits, no bounds).
float PDistanceSlow(const PeerCloud& candidate, const PeerCloud& pattern);
float PPlusDistanceSlow(const PeerCloud& candidate, const PeerCloud& pattern);
float QDistanceSlow(const QCloud& candidate, const QCloud& pattern);
float JackknifeDistanceSlow(const JackknifeSeq& candidate, const JackknifeSeq& pattern);

// Jackknife's recognition of one candidate: lower bounds of every template first, then full
// warping in the order of the bounds until no bound can beat the best. Returns the index of
// the nearest template within `threshold`, or -1. At most 256 templates.
int JackknifeNearest(const JackknifeSeq& candidate, const JackknifeSeq* patterns, int count,
                     float threshold);

}  // namespace pp::eval
