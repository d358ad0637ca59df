// The $P point-cloud recogniser (Vatavu, Anthony and Wobbrock, ICMI 2012), written from the
// paper as the baseline of the evaluation: every gesture becomes a cloud of 32 points
// (resampled along all strokes, scaled uniformly by its larger side, centred on its centroid),
// and two clouds are compared by greedy weighted point matching from several start points in
// both directions.
#pragma once

#include <vector>

#include "engine/math.h"

namespace pp::eval {

struct PointCloud {
    std::vector<Vector2> points;  // exactly kPointCloudSize
};

constexpr int kPointCloudSize = 32;

PointCloud MakePointCloud(const std::vector<std::vector<Vector2>>& strokes);
float GreedyCloudMatch(const PointCloud& candidate, const PointCloud& pattern);

}  // namespace pp::eval
